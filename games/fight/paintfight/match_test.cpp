// Whole PaintFight matches through the menu: the clock, the two ways a match ends and
// their order, and the one result either way.
#include <gtest/gtest.h>

#include "framework/custom_event_manager.h"
#include "games/fight/paintfight/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::SideEnum;
using testing::PaintFightApp;

TEST(PaintFightMatch, TwoPlayersPaintEachOthersHalfUntilTheClockEnds) {
    PaintFightApp app;
    ASSERT_TRUE(app.StartPvp());
    EXPECT_TRUE(app.Find("BlueJoystick")->ActiveSelf());
    EXPECT_TRUE(app.Find("BlueThrowButton")->ActiveSelf());
    PaintFight_GameManager* gm = app.Gm();
    PaintFight_Background* surface = app.Surface();
    // Red aims further up and throws; blue throws where it aims.
    const Vector2 redAim = app.AimPoint(true);
    app.Hold(testing::RedStickFinger, testing::kRedStick, {0, 0.5f});
    app.StepSeconds(0.3);
    app.Lift(testing::RedStickFinger);
    EXPECT_GT(app.AimPoint(true).y, redAim.y + 0.9f);
    app.Touch(testing::RedThrowFinger).DownWorld(testing::kRedThrow);
    app.Tap(testing::BlueThrowFinger, testing::kBlueThrow);
    app.StepSeconds(1.2);
    EXPECT_GT(surface->SumRedPixel, 0);
    EXPECT_GT(surface->SumBluePixel, 0);
    ASSERT_GT(app.Hub().Count("OnSetScore"), 0);
    EXPECT_GT(gm->RedScores, 0);
    // Red keeps its finger on the button (a throw every 3 seconds) and moves its aim
    // between throws, so each splat covers new ground.
    for (Vector2 drag : {Vector2(0.5f, 0), Vector2(0, -0.5f), Vector2(-0.5f, 0)}) {
        app.StepSeconds(1.2);
        app.Hold(testing::RedStickFinger, testing::kRedStick, drag);
        app.StepSeconds(0.35);
        app.Lift(testing::RedStickFinger);
    }
    // Red's finger stays on its button: a throw every 3 seconds to the end.
    bool ownEndFirst = false;
    gm->OnGameOver.Add(gm, [&] { ownEndFirst = app.GameOvers() == 0; });
    ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 60));
    app.Touch(testing::RedThrowFinger).Up();
    EXPECT_TRUE(ownEndFirst) << "the game's own end comes before the hub's result";
    const double played =
        app.Hub().Last("OnGameOver")->GameTime - app.Hub().Last("OnNewGame")->GameTime;
    EXPECT_NEAR(played, 59, 1.5 / 60);
    EXPECT_EQ(app.ReadText("PaintFightCanvas/TimeText"), "00");
    EXPECT_GT(gm->RedScores, gm->BlueScores);
    EXPECT_EQ(app.Winner(), "Red");
    ExpectResultPanelThenHome(app, "RED WIN");
}

TEST(PaintFightMatch, NobodyPaintsTheClockCountsDownToADraw) {
    PaintFightApp app;
    EXPECT_EQ(app.ReadText("PaintFightCanvas/TimeText"), "60");
    ASSERT_TRUE(app.StartPvp());
    std::vector<std::string> shown;
    ASSERT_TRUE(app.StepUntil(
        [&] {
            const std::string t = app.ReadText("PaintFightCanvas/TimeText");
            if (shown.empty() || shown.back() != t) shown.push_back(t);
            return app.GameOvers() > 0;
        },
        61));
    std::vector<std::string> expected{"60"};  // until its first frame
    for (int s = 59; s >= 0; --s)
        expected.push_back(s < 10 ? "0" + std::to_string(s) : std::to_string(s));
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(app.Winner(), "None");
    EXPECT_EQ(app.Hub().Count("OnSetScore"), 0) << "the score line waits for the first splat";
    // A bucket that lands after the end paints and shows, but decides nothing.
    app.Gm()->OnPaint.Raise(SideEnum::Red, {0, 1});
    EXPECT_EQ(app.Hub().Count("OnSetScore"), 1);
    ExpectResultPanelThenHome(app, "DRAW");
}

TEST(PaintFightMatch, AHundredPercentEndsAtOnceAndTheClockStops) {
    PaintFightApp app;
    ASSERT_TRUE(app.StartBot(framework::BotLevel::Normal));
    app.StepSeconds(5);
    PaintFight_GameManager* gm = app.Gm();
    PaintFight_Background* surface = app.Surface();
    // Red's next splat, from where it aims, covers the whole of blue's half.
    const Vector2 hit = app.AimPoint(true);
    const int ox = engine::Mathf::RoundToInt(hit.x * 100) + surface->BackgroundTextureWidth / 2;
    const int oy = engine::Mathf::RoundToInt(hit.y * 100) + surface->BackgroundTextureHeight / 2;
    surface->RedPaintPixelList.clear();
    for (int x = surface->MinXPixel; x < surface->MaxXPixel; ++x)
        for (int y = surface->BackgroundTextureHeight / 2; y < surface->BackgroundTextureHeight;
             ++y)
            surface->RedPaintPixelList.push_back({x - ox, y - oy});
    bool ownEndAfter = false;
    gm->OnGameOver.Add(gm, [&] { ownEndAfter = app.GameOvers() == 1; });
    app.Touch(testing::RedThrowFinger).DownWorld(testing::kRedThrow);
    ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 2));
    app.Touch(testing::RedThrowFinger).Up();
    EXPECT_TRUE(ownEndAfter) << "at 100 the hub's result comes before the game's own end";
    EXPECT_EQ(gm->RedScores, 100);
    EXPECT_EQ(app.Winner(), "Red");
    EXPECT_FALSE(app.Clock()->IsStart);
    const std::string left = app.ReadText("PaintFightCanvas/TimeText");
    // The bot's routines run on; its buckets still paint; nothing more is decided.
    const int scores = app.Hub().Count("OnSetScore");
    app.StepSeconds(2.4);
    EXPECT_GT(app.Hub().Count("OnSetScore"), scores);
    EXPECT_EQ(app.ReadText("PaintFightCanvas/TimeText"), left);
    EXPECT_EQ(app.ReadText("GameShell/GameOverPanel/PanelImage/PanelText"), "RED WIN");
    EXPECT_EQ(app.GameOvers(), 1);
}

// The shared exit button and score line keep off the controls (0.75 across their centre)
// and the actors' places.
TEST(PaintFightMatch, TheShellKeepsOffTheControls) {
    PaintFightApp app;
    ASSERT_TRUE(app.StartPvp());
    for (const engine::Rect& shell : {app.ExitRect(), app.ScoreLineRect()}) {
        for (const char* control :
             {"RedJoystick", "BlueJoystick", "RedThrowButton", "BlueThrowButton"})
            EXPECT_GT(PaintFightApp::Distance(shell, app.At(control)), 0.75f) << control;
    }
}

}  // namespace
}  // namespace games
