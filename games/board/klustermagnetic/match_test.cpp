// Magnet placing matches through the menu, as players play them: a placement by drag,
// the drag kept on the board, presses that are refused, a pull that gives magnets back,
// the last magnet that wins, and the last magnet that pulls and plays on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time.h"
#include "games/board/klustermagnetic/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using testing::KlusterMagneticApp;

void ExpectNear(Vector2 a, Vector2 b, float tolerance = 1) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

TEST(KlusterMagneticMatch, APlacementByDragCountsOneAndTheOtherSidePlaysASecondLater) {
    KlusterMagneticApp app;
    app.Step(2);
    EXPECT_EQ(app.LastScore(), "17 17");
    ASSERT_TRUE(app.StartTwoPlayersWith(true));
    EXPECT_TRUE(app.RedBannerShown());

    app.Touch(5).DownWorld(app.World({0, 0}));
    app.Step();
    ASSERT_EQ(app.Board()->MagnetList.size(), 1u);
    KlusterMagnetic_Magnet* m = app.Board()->MagnetList[0];
    EXPECT_TRUE(m->Zone->gameObject()->ActiveSelf());
    EXPECT_EQ(m->Zone->GetSprite(), app.Board()->RedZoneSprite);
    EXPECT_EQ(m->CentralPoint->GetSprite(), app.Board()->RedCentralPointSprite);
    EXPECT_EQ(app.CountSound("KlusterMagnetic_Place"), 1);
    // The magnet follows the finger, and stays on the board past its edge.
    app.Touch(5).MoveToWorld(app.World({100, -200}));
    app.Step();
    ExpectNear(m->BoardPosition(), {100, -200});
    app.Touch(5).MoveToWorld(app.World({700, 900}));
    app.Step();
    ExpectNear(m->BoardPosition(), {340, 565});
    app.Touch(5).MoveToWorld(app.World({100, -200}));
    app.Step();
    app.Touch(5).Up();
    app.Step();
    ExpectNear(m->BoardPosition(), {100, -200});
    EXPECT_FALSE(m->Zone->gameObject()->ActiveSelf());
    EXPECT_EQ(app.LastScore(), "16 17");

    // Checking: a second, then blue's turn; a press meanwhile does nothing.
    const double released = engine::Time::NowPrecise();
    app.Tap({-200, 300}, 6);
    EXPECT_EQ(app.Board()->MagnetList.size(), 1u);
    EXPECT_EQ(app.CountSound("KlusterMagnetic_Place"), 1);
    ASSERT_TRUE(app.UntilTurn(false));
    EXPECT_NEAR(engine::Time::NowPrecise() - released, 1.0, 1.0 / 60 + 1e-6);
    EXPECT_TRUE(app.BlueBannerShown());
    EXPECT_FALSE(app.RedBannerShown());
    app.Place({-200, 300}, {-200, 350}, 6);
    EXPECT_EQ(app.LastScore(), "16 16");
    EXPECT_EQ(app.Board()->MagnetList[1]->CentralPoint->GetSprite(),
              app.Board()->BlueCentralPointSprite);
    EXPECT_EQ(app.GameOvers(), 0);
}

TEST(KlusterMagneticMatch, ASecondFingerCannotStartASecondMagnetWhileTheFirstIsDragged) {
    KlusterMagneticApp app;
    ASSERT_TRUE(app.StartTwoPlayersWith(true));
    app.Touch(5).DownWorld(app.World({0, 0}));
    app.Step();
    app.Touch(5).MoveToWorld(app.World({50, 50}));
    app.Step();
    // Another finger lands, drags and lifts: nothing of it counts.
    app.Touch(6).DownWorld(app.World({-250, -400}));
    app.Step();
    app.Touch(6).MoveToWorld(app.World({-200, -300}));
    app.Step();
    EXPECT_EQ(app.Board()->MagnetList.size(), 1u);
    EXPECT_EQ(app.Shown(), 1);
    ExpectNear(app.Board()->MagnetList[0]->BoardPosition(), {50, 50});
    app.Touch(6).Up();
    app.Step();
    EXPECT_TRUE(app.Board()->IsTouching);
    EXPECT_EQ(app.LastScore(), "17 17");
    EXPECT_EQ(app.CountSound("KlusterMagnetic_Place"), 1);
    // The first finger still places its magnet.
    app.Touch(5).MoveToWorld(app.World({80, 120}));
    app.Step();
    app.Touch(5).Up();
    app.Step();
    ExpectNear(app.Board()->MagnetList[0]->BoardPosition(), {80, 120});
    EXPECT_EQ(app.LastScore(), "16 17");
    ASSERT_TRUE(app.UntilTurn(false));
    EXPECT_EQ(app.Shown(), 1);
}

TEST(KlusterMagneticMatch, APlacementWithinReachOfThreeMagnetsPullsThemAndGivesFourBack) {
    KlusterMagneticApp app;
    ASSERT_TRUE(app.StartTwoPlayersWith(true));
    app.Tap({-150, 0});
    ASSERT_TRUE(app.UntilTurn(false));
    app.Tap({150, 0}, 6);  // 300 from red's: nothing pulled
    ASSERT_TRUE(app.UntilTurn(true));
    app.Tap({0, 150});  // 212 from both
    ASSERT_TRUE(app.UntilTurn(false));
    EXPECT_EQ(app.LastScore(), "15 16");
    EXPECT_EQ(app.Board()->MagnetList.size(), 3u);
    EXPECT_EQ(app.CountSound("KlusterMagnetic_Merge"), 0);

    app.Tap({0, 0}, 6);  // 150 from each: blue places one and gets four back
    EXPECT_EQ(app.LastScore(), "15 19");
    EXPECT_EQ(app.CountSound("KlusterMagnetic_Merge"), 1);
    EXPECT_TRUE(app.Board()->MagnetList.empty());
    // They slide onto the placed magnet, fade and are gone within the second's check.
    EXPECT_EQ(app.Shown(), 4);
    app.StepSeconds(0.55);
    for (auto* m : engine::FindObjectsOfType<KlusterMagnetic_Magnet>())
        ExpectNear(m->BoardPosition(), {0, 0});
    ASSERT_TRUE(app.UntilTurn(true));
    EXPECT_EQ(app.Shown(), 0);
    EXPECT_EQ(app.GameOvers(), 0);
    // A reused magnet shows itself again.
    app.Tap({0, 0});
    ASSERT_EQ(app.Board()->MagnetList.size(), 1u);
    EXPECT_EQ(app.Board()->MagnetList[0]->CentralPoint->GetColor().a, 1.0f);
}

TEST(KlusterMagneticMatch, TheLastMagnetWinsUnlessItPullsMagnetsBack) {
    struct Case {
        const char* Name;
        bool Pull;  // the last magnet lands within reach of three
    };
    for (const Case& c : {Case{"far from all", false}, Case{"within reach of three", true}}) {
        SCOPED_TRACE(c.Name);
        KlusterMagneticApp app;
        ASSERT_TRUE(app.StartTwoPlayersWith(false));
        app.Tap({-150, 0}, 6);
        ASSERT_TRUE(app.UntilTurn(true));
        app.Tap({150, 0});
        ASSERT_TRUE(app.UntilTurn(false));
        app.Tap({0, 150}, 6);
        ASSERT_TRUE(app.UntilTurn(true));
        // Red is down to its last magnet.
        app.Gm()->RedScores = 1;
        app.Tap(c.Pull ? Vector2(0, 0) : Vector2(0, -450));
        if (!c.Pull) {
            ASSERT_EQ(app.GameOvers(), 1);
            EXPECT_EQ(app.Hub().First("OnGameOver")->Args, "Red");
            EXPECT_EQ(app.LastScore(), "0 15");
            // The board stops: no next turn, no placement.
            app.StepSeconds(1.5);
            EXPECT_FALSE(app.Board()->CanTouch);
            EXPECT_TRUE(app.Board()->IsRedTurn);
            testing::ExpectResultPanelThenHome(app, "RED WIN");
        } else {
            EXPECT_EQ(app.GameOvers(), 0);
            EXPECT_EQ(app.LastScore(), "4 15");
            ASSERT_TRUE(app.UntilTurn(false));
        }
    }
}

TEST(KlusterMagneticMatch, AgainstTheBotAPersonPlaysRedOnly) {
    KlusterMagneticApp app;
    ASSERT_TRUE(app.StartBot(framework::BotLevel::Normal));
    app.Step();
    if (app.Board()->IsRedTurn) {
        app.Tap({200, 400});
        ASSERT_TRUE(app.StepUntil([&] { return !app.Board()->IsRedTurn; }, 1.5));
    }
    // Blue's turn: the board may be pressed again, but not for blue.
    ASSERT_TRUE(app.StepUntil([&] { return app.Board()->CanTouch; }, 1));
    const size_t before = app.Board()->MagnetList.size();
    app.Tap({0, 0});
    EXPECT_EQ(app.Board()->MagnetList.size(), before);
    ASSERT_TRUE(app.UntilTurn(true, 4));
    EXPECT_EQ(app.Board()->MagnetList.size(), before + 1);
}

TEST(KlusterMagneticMatch, TheBoardSitsClearOfTheExitButtonTheScoreLineAndTheBanners) {
    KlusterMagneticApp app;
    ASSERT_TRUE(app.StartPvp());
    const engine::Rect frame =
        app.Find("KlusterMagneticCanvas/Frame")->rectTransform()->WorldRect();
    EXPECT_FALSE(frame.Overlaps(app.ExitRect()));
    EXPECT_FALSE(frame.Overlaps(app.ScoreLineRect()));
    for (const char* banner : {"KlusterMagneticCanvas/RedPanel", "KlusterMagneticCanvas/BluePanel"})
        EXPECT_FALSE(frame.Overlaps(app.Find(banner)->rectTransform()->WorldRect())) << banner;
    // The drag limits are the board's own edges.
    const engine::Rect board = app.Find("KlusterMagneticCanvas/KlusterMagnetic_BoardController")
                                   ->rectTransform()
                                   ->WorldRect();
    EXPECT_NEAR(app.Board()->MaxXBoard, board.xMax(), 1e-3f);
    EXPECT_NEAR(app.Board()->MaxYBoard, board.yMax(), 1e-3f);
}

}  // namespace
}  // namespace games
