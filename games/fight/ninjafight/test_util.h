#pragma once
// Test support for NinjaFight: the scene opened as from the home list, the menu pressed
// as a player would, and thumbs on the four sticks.
#include <string>

#include "engine/math.h"
#include "engine/scene.h"
#include "framework/custom_event_manager.h"
#include "framework/game_config.h"
#include "framework/testing/game_test_app.h"
#include "games/fight/ninjafight/fighters.h"
#include "games/fight/ninjafight/match.h"
#include "games/fight/ninjafight/scene.h"

namespace games::testing {

class NinjaFightApp : public framework::testing::GameTestApp {
  public:
    // World points inside each quarter, where players put their thumbs.
    static constexpr engine::Vector2 kRedMove{-1.6f, -4.15f};
    static constexpr engine::Vector2 kRedAim{1.6f, -4.15f};
    static constexpr engine::Vector2 kBlueMove{1.6f, 4.15f};
    static constexpr engine::Vector2 kBlueAim{-1.6f, 4.15f};
    enum Finger { RedMoveFinger = 1, RedAimFinger = 2, BlueMoveFinger = 3, BlueAimFinger = 4 };

    explicit NinjaFightApp(uint64_t seed = 1) : GameTestApp(Options(seed)) {
        RegisterNinjaFightScene();
        OpenGame(kNinjaFightScene);
    }
    static engine::testing::TestOptions Options(uint64_t seed) {
        engine::testing::TestOptions o;
        o.Seed = seed;
        return o;
    }

    bool StartPvp() { return ClickButton("GameShell/MainMenu/PVPButton") && WaitForPlay(); }
    bool StartBot(framework::BotLevel level) {
        const std::string name = framework::ToString(level);
        return ClickButton("GameShell/MainMenu/PVEButton") &&
               ClickButton("GameShell/HardModeSelection/SelfPopup/" + name + "Button") &&
               ClickButton("GameShell/HardModeSelection/SelfPopup/PlayButton") && WaitForPlay();
    }
    bool WaitForPlay() {
        return StepUntil([this] { return Hub().Count("OnNewGame") > 0; }, 6);
    }

    NinjaFight_GameManager* Gm() const { return NinjaFight_GameManager::Instance(); }
    NinjaFight_Red* Red() const { return Find<NinjaFight_Red>("Red"); }
    NinjaFight_Blue* Blue() const { return Find<NinjaFight_Blue>("Blue"); }
    engine::Vector2 At(const std::string& path) const {
        const engine::Vector3 p = Find(path)->transform()->Position();
        return {p.x, p.y};
    }

    // A thumb lands at `from` and drags by `drag` (world units); it stays down.
    void Hold(int finger, engine::Vector2 from, engine::Vector2 drag) {
        Touch(finger).DownWorld(from);
        Step();
        Touch(finger).MoveToWorld(from + drag);
        Step();
    }
    void Lift(int finger) {
        Touch(finger).Up();
        Step();
    }
    int GameOvers() { return Hub().Count("OnGameOver"); }
};

}  // namespace games::testing
