#pragma once
// Test support for RhythmHammer: the scene opened as from the home list, its manager,
// controller and actors, roles set for a test, taps in each half and nails put on the
// lane where a test needs them.
#include <string>
#include <vector>

#include "engine/time.h"
#include "framework/pooling_system.h"
#include "games/common/testing/two_player_app.h"
#include "games/common/turn_display.h"
#include "games/reflex/rhythmhammer/actors.h"
#include "games/reflex/rhythmhammer/game_manager.h"
#include "games/reflex/rhythmhammer/scene.h"

namespace games::testing {

class RhythmHammerApp : public TwoPlayerGameApp {
  public:
    explicit RhythmHammerApp(uint64_t seed = 1, int width = 1080, int height = 1920)
        : TwoPlayerGameApp(kRhythmHammerScene, RegisterRhythmHammerScene, seed, width, height) {}

    RhythmHammer_GameManager* Gm() const { return RhythmHammer_GameManager::Instance(); }
    RhythmHammer_GameController* Controller() const {
        return Find<RhythmHammer_GameController>("RhythmHammer_Board/RhythmHammer_GameController");
    }
    RhythmHammer_Player* Red() const { return Find<RhythmHammer_Player>("RhythmHammer_Board/RedActor"); }
    RhythmHammer_Bot* Blue() const { return Find<RhythmHammer_Bot>("RhythmHammer_Board/BlueActor"); }

    // The first turn's roles, as the set-up's draw would give them (moveUp: red places).
    void SetRoles(bool moveUp) {
        Step();  // the scene's objects start: the set-up has drawn its roles
        Gm()->IsMoveUp = moveUp;
        Gm()->SpeedMove = moveUp ? 10.0f : -10.0f;
        ShowSideOnTurn(Gm()->TurnDisplayRed, Gm()->TurnDisplayBlue, moveUp);
        Gm()->OnNewGame.Raise();
    }
    // Menu, then the first turn's banner gone: the players may act.
    bool StartPvpPlaying(bool moveUp) {
        SetRoles(moveUp);
        return StartPvp() && StepUntil([this] { return Gm()->IsNewGame; }, 1);
    }
    bool StartBotPlaying(framework::BotLevel level, bool moveUp) {
        SetRoles(moveUp);
        return StartBot(level) && StepUntil([this] { return Gm()->IsNewGame; }, 1);
    }

    // A tap in a side's half; the finger lifts with the next step.
    void TapSide(bool red) {
        const int finger = red ? 1 : 2;
        Touch(finger).DownWorld({1.5f, red ? -1.5f : 1.5f});
        Step();
        Touch(finger).Up();
        Step();
    }

    // A nail on the lane at world y, as the controller spawns one.
    RhythmHammer_Nail* PutNail(float worldY) {
        Controller()->OnSpawnNail();
        RhythmHammer_Nail* n = Controller()->NailList.back();
        n->transform()->SetPosition({0, worldY, 0});
        return n;
    }
    float HeadY(bool red) const {
        return (red ? static_cast<RhythmHammer_Player*>(Red()) : Blue())
            ->HammerTransform->Position()
            .y;
    }
    // Active nails on the lane, hit or not.
    int NailsOnScreen() const {
        int n = 0;
        for (engine::Transform* t : Controller()->transform()->Children())
            if (t->gameObject()->ActiveSelf() && t->gameObject()->GetComponent<RhythmHammer_Nail>()) ++n;
        return n;
    }
};

}  // namespace games::testing
