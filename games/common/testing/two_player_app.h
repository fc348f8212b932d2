#pragma once
// Test support for the two-player games: the game's scene opened as from the home list,
// its menu pressed as a player would (two players, or the bot at a level), thumbs that
// land, drag and lift in world units, and the hub's record read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scene.h"
#include "framework/game_config.h"
#include "framework/testing/game_test_app.h"

namespace games::testing {

class TwoPlayerGameApp : public framework::testing::GameTestApp {
  public:
    TwoPlayerGameApp(const std::string& scene, void (*registerScene)(), uint64_t seed = 1,
                     int width = 1080, int height = 1920)
        : GameTestApp(Options(seed, width, height)) {
        registerScene();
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
    // A tap on a world point, held for `frames` frames.
    void Tap(int finger, engine::Vector2 at, int frames = 2) {
        Touch(finger).DownWorld(at);
        Step(frames);
        Lift(finger);
    }

    int GameOvers() { return Hub().Count("OnGameOver"); }
    // The side the last result named ("Red", "Blue", "None"), or "" before any.
    std::string Winner() {
        const auto* e = Hub().Last("OnGameOver");
        return e ? e->Args : "";
    }
    // Every score line the game has sent, in order ("red blue").
    std::vector<std::string> Scores() {
        std::vector<std::string> out;
        for (const auto& e : Hub().Events)
            if (e.Name == "OnSetScore") out.push_back(e.Args);
        return out;
    }
    // Where the shell's exit button and the score line's pill lie, in world units: what
    // a game's controls and field keep clear of.
    engine::Rect ExitRect() const { return Find("GameShell/ExitButton")->rectTransform()->WorldRect(); }
    engine::Rect ScoreLineRect() const { return Find("GameShell/ScoreBack")->rectTransform()->WorldRect(); }
    // From `p` to the nearest point of `r` (0 inside it).
    static float Distance(const engine::Rect& r, engine::Vector2 p) {
        const float dx = std::max({r.xMin() - p.x, 0.0f, p.x - r.xMax()});
        const float dy = std::max({r.yMin() - p.y, 0.0f, p.y - r.yMax()});
        return std::sqrt(dx * dx + dy * dy);
    }
    // The world position of the object at `path`.
    engine::Vector2 At(const std::string& path) const {
        const engine::Vector3 p = Find(path)->transform()->Position();
        return {p.x, p.y};
    }
};

// The game-over panel's text for a winning side as the hub names it.
inline std::string ResultText(const std::string& winner) {
    return winner == "Red" ? "RED WIN" : winner == "Blue" ? "BLUE WIN" : "DRAW";
}

// After the one result: the game-over panel with `text`, then home, and never a second
// result.
inline void ExpectResultPanelThenHome(TwoPlayerGameApp& app, const std::string& text) {
    ASSERT_EQ(app.GameOvers(), 1);
    ASSERT_TRUE(app.StepUntil(
        [&] { return app.Find("GameShell/GameOverPanel/PanelImage")->ActiveSelf(); }, 1));
    EXPECT_EQ(app.ReadText("GameShell/GameOverPanel/PanelImage/PanelText"), text);
    ASSERT_TRUE(app.StepUntil(
        [] { return engine::SceneManager::GetActiveScene().name == framework::GameConfig::HOME_SCENE; }, 3));
    EXPECT_EQ(app.GameOvers(), 1);
}

}  // namespace games::testing
