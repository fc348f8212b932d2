// The cheese race's field under play: the first cheese at the start, each eaten one off
// the field for exactly a second and the next away from both mice, the final point and
// nothing after it, the bounded redraw on a narrow screen, and the robot's wandering.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input.h"
#include "engine/time.h"
#include "games/chase/cheesecatcher/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using testing::CheeseCatcherApp;

TEST(CheeseCatcherField, TheFirstCheeseComesWithPlayAndTheRobotWaitsForIt) {
    CheeseCatcherApp app;
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/PVPButton"));
    app.StepSeconds(1);
    EXPECT_EQ(app.Cheese(), nullptr);
    EXPECT_EQ(app.At("VaccumRobot"), Vector2(0, 0));
    ASSERT_TRUE(app.WaitForPlay());
    ASSERT_TRUE(app.CheeseOnField()) << "at once";
    const float half = 5 * engine::Screen::Aspect();
    EXPECT_LE(std::fabs(app.CheeseAt().x), half);
    EXPECT_LE(std::fabs(app.CheeseAt().y), half);
    EXPECT_TRUE(app.Gm()->IsNewGame);
    EXPECT_EQ(app.Hub().Count("OnSetScore"), 0) << "no score line before the first point";
    app.StepSeconds(0.5);
    EXPECT_NE(app.At("VaccumRobot"), Vector2(0, 0)) << "wandering from play on";
}

// Each eaten cheese waits at (0, 7) for a second; the next one lies more than 2 units
// from both mice as they stood at the eating, and the score line counts.
TEST(CheeseCatcherField, EachNextCheeseComesASecondLaterAwayFromBothMice) {
    CheeseCatcherApp app(4);
    ASSERT_TRUE(app.StartPvp());
    app.RobotAway();
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        // The mice stand near the cheese, so the next one must go elsewhere.
        const Vector2 c = app.CheeseAt();
        CheeseCatcherApp::Put(app.Blue(), c + Vector2(1.2f, 0));
        CheeseCatcherApp::Put(app.Red(), c);
        app.Step();
        ASSERT_FALSE(app.CheeseOnField());
        EXPECT_EQ(app.Scores().back(), std::to_string(i) + " 0");
        EXPECT_EQ(app.CheeseAt(), Vector2(0, 7));
        const Vector2 red = app.At("RedMouse"), blue = app.At("BlueMouse");
        const double eaten = engine::Time::NowPrecise();
        CheeseCatcherApp::Put(app.Red(), {-2, -4});
        ASSERT_TRUE(app.StepUntil([&] { return app.CheeseOnField(); }, 2));
        EXPECT_NEAR(engine::Time::NowPrecise() - eaten, 1, 0.02);
        EXPECT_GT(Vector2::Distance(app.CheeseAt(), red), 2);
        EXPECT_GT(Vector2::Distance(app.CheeseAt(), blue), 2);
    }
    EXPECT_EQ(app.CountSound("CheeseCatcher_Eat"), 4);
}

// The point that reaches WinScore ends the match; the score line follows the result with
// the winner's count at WinScore. A cheese reached afterwards gives nothing.
TEST(CheeseCatcherField, TheWinningPointAndNothingAfterIt) {
    CheeseCatcherApp app;
    ASSERT_TRUE(app.StartBot(BotLevel::Normal));
    app.RobotAway();
    app.Gm()->ScoreBlue = kCheeseCatcherWinScore - 1;
    CheeseCatcherApp::Put(app.Blue(), app.CheeseAt());
    ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 1));
    EXPECT_EQ(app.Winner(), "Blue");
    const auto& events = app.Hub().Events;
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.back().Name, "OnSetScore") << "after the result";
    EXPECT_EQ(events.back().Args, "0 5");
    // The cheese that was due still comes; neither mouse takes it.
    ASSERT_TRUE(app.StepUntil([&] { return app.CheeseOnField(); }, 1.5));
    CheeseCatcherApp::Put(app.Red(), app.CheeseAt());
    CheeseCatcherApp::Put(app.Blue(), app.CheeseAt() + Vector2(0.3f, 0));
    app.StepSeconds(0.5);
    EXPECT_TRUE(app.CheeseOnField());
    EXPECT_EQ(app.Gm()->ScoreRed, 0);
    EXPECT_EQ(app.Gm()->ScoreBlue, kCheeseCatcherWinScore);
    testing::ExpectResultPanelThenHome(app, "BLUE WIN");
}

// So narrow a screen that no spot of the square is 2 units from the mice: the next
// cheese still comes (at the farthest spot drawn), and the frame does not hang.
TEST(CheeseCatcherField, ANarrowScreenStillGetsItsNextCheese) {
    CheeseCatcherApp app(2, 400, 1920);
    ASSERT_TRUE(app.StartPvp());
    app.RobotAway();
    const float half = 5 * engine::Screen::Aspect();
    ASSERT_LT(half, 1.1f);
    CheeseCatcherApp::Put(app.Blue(), {0, 0.1f});
    CheeseCatcherApp::Put(app.Red(), app.CheeseAt());
    app.Step();
    CheeseCatcherApp::Put(app.Red(), {0, -0.1f});
    ASSERT_TRUE(app.StepUntil([&] { return app.CheeseOnField(); }, 1.2));
    const Vector2 c = app.CheeseAt();
    EXPECT_LE(std::fabs(c.x), half);
    EXPECT_LE(std::fabs(c.y), half);
}

// On a screen half as wide as high the cheese lies within 2.5 units of the centre and
// the robot's destinations within 2.5 across and 4.5 up and down. It faces the centre.
TEST(CheeseCatcherField, WhereTheCheeseAndTheRobotGoOnAHalfWideScreen) {
    CheeseCatcherApp app(9, 960, 1920);
    ASSERT_TRUE(app.StartPvp());
    CheeseCatcher_VaccumRobot* robot = app.Robot();
    float maxX = 0, maxY = 0;
    int points = 0;
    Vector2 last = robot->WayPoint;
    app.StepUntil(
        [&] {
            if (robot->WayPoint != last) {
                last = robot->WayPoint;
                maxX = std::max(maxX, std::fabs(last.x));
                maxY = std::max(maxY, std::fabs(last.y));
                points += 1;
            }
            return points >= 30;
        },
        200);
    EXPECT_GE(points, 30);
    EXPECT_LE(maxX, 2.5f);
    EXPECT_LE(maxY, 4.5f);
    EXPECT_GT(maxY, 3.5f);
    const Vector2 p = app.At("VaccumRobot");
    EXPECT_NEAR(robot->transform()->EulerAngles().z,
                std::fmod(360 + 180 - std::atan2(p.x, p.y) * 57.29578f, 360.0f), 0.5);
    for (int i = 0; i < 20; ++i) {
        CheeseCatcherApp::Put(app.Red(), app.CheeseAt());
        app.Step();
        ASSERT_TRUE(app.StepUntil([&] { return app.CheeseOnField() || app.GameOvers() > 0; }, 2));
        if (app.GameOvers() > 0) break;
        EXPECT_LE(std::fabs(app.CheeseAt().x), 2.5f);
        EXPECT_LE(std::fabs(app.CheeseAt().y), 2.5f);
    }
}

}  // namespace
}  // namespace games
