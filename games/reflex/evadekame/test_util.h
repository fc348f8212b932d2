#pragma once
// Test support for EvadeKame: the scene opened as from the home list, the characters,
// buttons and bolts found by name, presses on the dodge buttons as a player makes
// them, and the attacks of each side recorded with their times.
#include <string>
#include <utility>
#include <vector>

#include "engine/time.h"
#include "games/common/testing/two_player_app.h"
#include "games/reflex/evadekame/bot.h"
#include "games/reflex/evadekame/game_manager.h"
#include "games/reflex/evadekame/players.h"
#include "games/reflex/evadekame/scene.h"

namespace games::testing {

class EvadeKameApp : public TwoPlayerGameApp {
  public:
    explicit EvadeKameApp(uint64_t seed = 1, int width = 1080, int height = 1920)
        : TwoPlayerGameApp(kEvadeKameScene, RegisterEvadeKameScene, seed, width, height) {}

    EvadeKame_GameManager* Gm() const { return EvadeKame_GameManager::Instance(); }
    static std::string SideName(bool red) { return red ? "Red" : "Blue"; }
    static std::string ButtonPath(bool red, int slot) {
        return "EvadeKame/" + SideName(red) + "Side/" + SideName(red) + "Button" +
               std::to_string(slot);
    }
    EvadeKame_Player* Player(bool red) const {
        return Find<EvadeKame_Player>("EvadeKame/" + SideName(red) + "Side/" + SideName(red) +
                                      "Player");
    }
    EvadeKame_Button* Button(bool red, int slot) const {
        return Find<EvadeKame_Button>(ButtonPath(red, slot));
    }
    int Slot(bool red) const { return Player(red)->CurrentSLotPosIndex; }
    // Bolts in flight.
    int Bolts() const {
        int n = 0;
        for (engine::Transform* t : Find("EvadeKame/Bolts")->transform()->Children())
            if (t->gameObject()->ActiveSelf()) ++n;
        return n;
    }

    // A press on a dodge button, as a finger makes it (down one frame, up the next).
    void Press(bool red, int slot) {
        engine::Vector2 at;
        ASSERT_TRUE(ScreenPointOf(ButtonPath(red, slot), at));
        const int finger = red ? 1 : 2;
        Touch(finger).Down(at.x, at.y);
        Step();
        Touch(finger).Up();
        Step();
    }

    // Each side's attacks: (slot, game seconds since recording began).
    struct Attack {
        bool Red;
        int Slot;
        double At;
    };
    void RecordAttacks() {
        start_ = engine::Time::NowPrecise();
        for (bool red : {true, false})
            Player(red)->OnAttack.Add(Player(red), [this, red](int slot) {
                Attacks.push_back({red, slot, engine::Time::NowPrecise() - start_});
            });
    }
    std::vector<Attack> Attacks;

  private:
    double start_ = 0;
};

}  // namespace games::testing
