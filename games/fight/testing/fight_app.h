#pragma once
// Test support shared by the arena fights' tests: a game scene opened as from the home
// list, its menu pressed as a player presses it (two players, or the bot at a level and
// Play), thumbs on the controls, and the end of a match as players see it: one result,
// the game-over panel half a second later, then the way home.
#include <gtest/gtest.h>

#include <string>

#include "engine/math.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "framework/game_config.h"
#include "framework/testing/game_test_app.h"

namespace games::testing {

class FightApp : public framework::testing::GameTestApp {
  public:
    FightApp(const std::string& scene, uint64_t seed = 1, int width = 1080, int height = 1920)
        : GameTestApp(Options(seed, width, height)) {
        OpenGame(scene);
    }
    static engine::testing::TestOptions Options(uint64_t seed, int width, int height) {
        engine::testing::TestOptions o;
        o.Seed = seed;
        o.Width = width;
        o.Height = height;
        return o;
    }

    // The two-player button, then the countdown until play starts.
    bool StartPvp() { return ClickButton("GameShell/MainMenu/PVPButton") && WaitForPlay(); }
    // The bot button, a level, Play, then the countdown.
    bool StartBot(framework::BotLevel level) {
        const std::string name = framework::ToString(level);
        return ClickButton("GameShell/MainMenu/PVEButton") &&
               ClickButton("GameShell/HardModeSelection/SelfPopup/" + name + "Button") &&
               ClickButton("GameShell/HardModeSelection/SelfPopup/PlayButton") && WaitForPlay();
    }
    bool WaitForPlay() {
        return StepUntil([this] { return Hub().Count("OnNewGame") > 0; }, 6);
    }
    int GameOvers() { return Hub().Count("OnGameOver"); }
    std::string Winner() {
        const auto* e = Hub().Last("OnGameOver");
        return e ? e->Args : "";
    }

    // A finger lands at `from` and drags by `drag` (world units); it stays down.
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
    // A tap on a world point held for `frames` frames.
    void Tap(int finger, engine::Vector2 at, int frames = 2) {
        Touch(finger).DownWorld(at);
        Step(frames);
        Lift(finger);
    }

    // After the match's result: the panel 0.5 s later with `text`, home 2 s after that,
    // and never a second result.
    void ExpectPanelThenHome(const std::string& text) {
        ASSERT_EQ(GameOvers(), 1);
        const double end = Hub().Last("OnGameOver")->GameTime;
        ASSERT_TRUE(
            StepUntil([&] { return Find("GameShell/GameOverPanel/PanelImage")->ActiveSelf(); }, 1));
        EXPECT_NEAR(engine::Time::Now() - end, 0.5, 1.5 / 60);
        EXPECT_EQ(ReadText("GameShell/GameOverPanel/PanelImage/PanelText"), text);
        ASSERT_TRUE(StepUntil(
            [] {
                return engine::SceneManager::GetActiveScene().name ==
                       framework::GameConfig::HOME_SCENE;
            },
            3));
        StepSeconds(1);
        EXPECT_EQ(GameOvers(), 1);
    }
    static std::string PanelText(const std::string& winner) {
        return winner == "Red" ? "RED WIN" : winner == "Blue" ? "BLUE WIN" : "DRAW";
    }
};

}  // namespace games::testing
