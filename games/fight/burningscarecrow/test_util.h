#pragma once
// Test support for BurningScareCrow: the scene opened as from the home list, the menu
// pressed as a player would, and swipes in either half.
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scene.h"
#include "framework/custom_event_manager.h"
#include "framework/game_config.h"
#include "framework/testing/game_test_app.h"
#include "games/fight/burningscarecrow/match.h"
#include "games/fight/burningscarecrow/scene.h"
#include "games/fight/burningscarecrow/torches.h"

namespace games::testing {

class BurningScareCrowApp : public framework::testing::GameTestApp {
  public:
    enum Finger { RedFinger = 1, BlueFinger = 2 };

    explicit BurningScareCrowApp(uint64_t seed = 1, int width = 1080, int height = 1920)
        : GameTestApp(Options(seed, width, height)) {
        RegisterBurningScareCrowScene();
        OpenGame(kBurningScareCrowScene);
    }
    static engine::testing::TestOptions Options(uint64_t seed, int width, int height) {
        engine::testing::TestOptions o;
        o.Seed = seed;
        o.Width = width;
        o.Height = height;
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

    BurningScareCrow_GameManagerScript* Gm() const { return BurningScareCrow_GameManagerScript::Instance(); }
    BurningScareCrow_PlayerScript* RedTorch() const {
        return Find<BurningScareCrow_PlayerScript>("BurningScareCrow/RedTorch");
    }
    BurningScareCrow_BossScript* BlueTorch() const {
        return Find<BurningScareCrow_BossScript>("BurningScareCrow/BlueTorch");
    }
    BurningScareCrow_CheckTorchScript* Referee() const {
        return Find<BurningScareCrow_CheckTorchScript>("BurningScareCrow_CheckTorchScript");
    }
    // The i-th scarecrow of a row: 0 is "Crow", then "Crow_1" and on.
    BurningScareCrow_CrowScript* Crow(bool red, int i) const {
        const std::string row = red ? "BurningScareCrow/RedCrowRow/" : "BurningScareCrow/BlueCrowRow/";
        return Find<BurningScareCrow_CrowScript>(row + (i == 0 ? "Crow" : "Crow_" + std::to_string(i)));
    }
    engine::Vector2 At(engine::Component* c) const {
        const engine::Vector3 p = c->transform()->Position();
        return {p.x, p.y};
    }

    // A swipe in a half: the finger lands at `from` and moves `length` world units along
    // `dir` over `frames` frames, then lifts.
    void Swipe(int finger, engine::Vector2 from, engine::Vector2 dir, float length = 1.5f, int frames = 8) {
        const engine::Vector2 d = dir.Normalized();
        Touch(finger).DownWorld(from);
        Step();
        for (int i = 1; i <= frames; ++i) {
            Touch(finger).MoveToWorld(from + d * (length * static_cast<float>(i) / static_cast<float>(frames)));
            Step();
        }
        Touch(finger).Up();
        Step();
    }
    // Red swipes its torch at a blue scarecrow (or blue at a red one).
    void ThrowAt(bool red, BurningScareCrow_CrowScript* crow) {
        BurningScareCrow_ControllerScript* torch =
            red ? static_cast<BurningScareCrow_ControllerScript*>(RedTorch()) : BlueTorch();
        const engine::Vector2 from = red ? engine::Vector2(0, -3.2f) : engine::Vector2(0, 3.2f);
        Swipe(red ? RedFinger : BlueFinger, from, At(crow) - At(torch));
    }
    int GameOvers() { return Hub().Count("OnGameOver"); }
    std::vector<std::string> Scores() {
        std::vector<std::string> out;
        for (const auto& e : Hub().Events)
            if (e.Name == "OnSetScore") out.push_back(e.Args);
        return out;
    }
};

}  // namespace games::testing
