#pragma once
// Test support for WhackAMole: the scene opened as from the home list, its columns,
// holes and hammers found by name, presses on hammers and buttons as a player makes
// them, and a field whose moles come up only where a test puts them.
#include <string>
#include <utility>
#include <vector>

#include "engine/time.h"
#include "games/common/testing/two_player_app.h"
#include "games/reflex/whackamole/bot.h"
#include "games/reflex/whackamole/field.h"
#include "games/reflex/whackamole/game_manager.h"
#include "games/reflex/whackamole/hammers.h"
#include "games/reflex/whackamole/scene.h"

namespace games::testing {

class WhackAMoleApp : public TwoPlayerGameApp {
  public:
    explicit WhackAMoleApp(uint64_t seed = 1, int width = 1080, int height = 1920)
        : TwoPlayerGameApp(kWhackAMoleScene, RegisterWhackAMoleScene, seed, width, height) {}

    WhackAMole_GameManager* Gm() const { return WhackAMole_GameManager::Instance(); }
    WhackAMole_Column* Column(int i) const {
        return Find<WhackAMole_Column>("Column" + std::to_string(i));
    }
    WhackAMole_Hole* Hole(int column, int row) const {
        return Column(column)->HoleList[static_cast<size_t>(row)];
    }
    static std::string HammerName(bool red, int column) {
        return std::string(red ? "Red" : "Blue") + "Hammer" + std::to_string(column);
    }
    static std::string ButtonPath(bool red, int column) {
        return std::string("WhackAMole_Buttons/") + (red ? "Red" : "Blue") + "Button" +
               std::to_string(column);
    }
    WhackAMole_Hammer* Hammer(bool red, int column) const {
        return Find<WhackAMole_Hammer>(HammerName(red, column));
    }
    float HammerY(bool red, int column) const {
        return Hammer(red, column)->transform()->Position().y;
    }

    // The columns' own timers stopped: moles come up only where the test puts them.
    void StillField() {
        for (int i = 0; i < 4; ++i) {
            Column(i)->CanShowMole = false;
            Column(i)->StopAllCoroutines();
        }
    }
    // A mole up in (column, row), as a column's timer brings one up.
    void Pop(int column, int row) {
        Hole(column, row)->ShowMole();
        Gm()->ShowMole(column, row);
    }

    // Several presses in one frame, each with a finger of its own: hammers (by name) or
    // buttons (by path).
    void PressTogether(const std::vector<std::string>& paths) {
        int finger = 1;
        for (const std::string& p : paths) {
            engine::Vector2 at;
            ASSERT_TRUE(ScreenPointOf(p, at)) << p;
            Touch(finger++).Down(at.x, at.y);
        }
        Step();
        for (int f = 1; f < finger; ++f) Touch(f).Up();
        Step();
    }

    // Blue's swing requests (column, game seconds since play started).
    void RecordBlueSwings() {
        start_ = engine::Time::NowPrecise();
        Gm()->OnHammerBlueDown.Add(Gm(), [this](bool, int column) {
            BlueSwings.push_back({column, engine::Time::NowPrecise() - start_});
        });
    }
    std::vector<std::pair<int, double>> BlueSwings;

  private:
    double start_ = 0;
};

}  // namespace games::testing
