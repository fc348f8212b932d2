#pragma once
// Test support for the magnet placing game: the scene opened as from the home list and
// started through its menu, board units turned into the world points a finger lands on,
// and placements pressed, dragged and released as a player would.
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/object.h"
#include "games/board/klustermagnetic/board.h"
#include "games/board/klustermagnetic/game_manager.h"
#include "games/board/klustermagnetic/rules.h"
#include "games/board/klustermagnetic/scene.h"
#include "games/common/testing/two_player_app.h"

namespace games::testing {

class KlusterMagneticApp : public TwoPlayerGameApp {
  public:
    explicit KlusterMagneticApp(uint64_t seed = 1)
        : TwoPlayerGameApp(kKlusterMagneticScene, RegisterKlusterMagneticScene, seed) {}

    KlusterMagnetic_GameManager* Gm() const { return KlusterMagnetic_GameManager::Instance(); }
    KlusterMagnetic_BoardController* Board() const {
        return engine::FindObjectOfType<KlusterMagnetic_BoardController>();
    }
    // A board point (canvas units from the board's centre) in world units.
    engine::Vector2 World(engine::Vector2 board) const {
        const engine::Vector3 w = Board()->transform()->TransformPoint({board.x, board.y, 0});
        return {w.x, w.y};
    }
    // Lands a finger at `from`, drags it to `to` in a few steps and lifts it (board units).
    void Place(engine::Vector2 from, engine::Vector2 to, int finger = 5) {
        Touch(finger).DownWorld(World(from));
        Step();
        for (int i = 1; i <= 4; ++i) {
            Touch(finger).MoveToWorld(World(from + (to - from) * (static_cast<float>(i) / 4)));
            Step();
        }
        Touch(finger).Up();
        Step();
    }
    // A press and release without a drag.
    void Tap(engine::Vector2 at, int finger = 5) { Place(at, at, finger); }
    // Steps until the next turn starts (the check of a placement takes a second).
    bool UntilTurn(bool red, double seconds = 3) {
        return StepUntil([&] { return Board()->CanTouch && Board()->IsRedTurn == red; }, seconds);
    }
    std::vector<engine::Vector2> OnBoard() const {
        std::vector<engine::Vector2> out;
        for (auto* m : Board()->MagnetList) out.push_back(m->BoardPosition());
        return out;
    }
    // The active magnet objects (those still shown, sliding ones included).
    int Shown() const {
        int n = 0;
        for (auto* m : engine::FindObjectsOfType<KlusterMagnetic_Magnet>())
            n += m->gameObject()->ActiveInHierarchy();
        return n;
    }
    bool RedBannerShown() const { return Find("KlusterMagneticCanvas/RedPanel")->ActiveSelf(); }
    bool BlueBannerShown() const { return Find("KlusterMagneticCanvas/BluePanel")->ActiveSelf(); }
    std::string LastScore() {
        auto* e = Hub().Last("OnSetScore");
        return e ? e->Args : "";
    }
    // Two players with red (true) or blue on turn: the drawn first turn is put right.
    bool StartTwoPlayersWith(bool red) {
        if (!StartPvp()) return false;
        Step();
        if (Board()->IsRedTurn != red) Gm()->OnChangeTurn.Raise(red);
        return Board()->IsRedTurn == red && Board()->CanTouch;
    }
};

}  // namespace games::testing
