// The footballers: where a kick sends the ball from each place around it, the joysticks
// (usable from the start of play, dead after the end, blue's only in a two-player
// match), and the bot's speed, its looks at the ball and its wide straight kicks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "games/ball/football/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using testing::FootballApp;

TEST(FootballKick, WhereTheKickSendsTheBall) {
    struct Case {
        std::string name;
        bool blue;
        Vector2 p, b;
        Vector2 target;  // the ball flies from b toward here (or along it, for a fixed one)
        bool fixed;      // a fixed direction rather than an aim point
    };
    const std::vector<Case> cases = {
        {"red side touch from the left", false, {-1, -1}, {0, 0}, {3, 1}, true},
        {"red side touch from the right", false, {0.5f, -1}, {0, 0}, {-3, 1}, true},
        {"red straight, left touchline, slightly left",
         false,
         {-2.31f, -1},
         {-2.3f, 0},
         {0.5f, 5},
         false},
        {"red straight, left touchline, slightly right",
         false,
         {-2.29f, -1},
         {-2.3f, 0},
         {-0.5f, 5},
         false},
        {"red straight, right half, from the right", false, {1.2f, -1}, {1, 0}, {0.5f, 5}, false},
        {"red clears from deep, left half", false, {-1, -3.5f}, {-1, -3.7f}, {3, 1}, true},
        {"red clears from deep, right half", false, {1, -3.5f}, {1, -3.7f}, {-3, 1}, true},
        {"red behind, left half, from the left", false, {-1.2f, 1}, {-1, 0}, {-1.5f, -5}, false},
        {"red behind, left half, from the right", false, {-0.8f, 1}, {-1, 0}, {-2.5f, -5}, false},
        {"red behind, right half, from the left", false, {0.8f, 1}, {1, 0}, {2.5f, -5}, false},
        {"red behind, right half, from the right", false, {1.2f, 1}, {1, 0}, {1.5f, -5}, false},
        {"blue side touch at exactly 0.5", true, {-0.5f, 1}, {0, 0}, {3, -1}, true},
        {"blue side touch at exactly 0.5, right", true, {0.5f, 1}, {0, 0}, {-3, -1}, true},
        {"blue level with the ball is in front", true, {0.1f, 0}, {0, 0}, {0.5f, -5}, false},
        {"blue clears from deep", true, {1, 3.2f}, {1, 3.5f}, {-3, -1}, true},
        {"blue behind", true, {-1.2f, -1}, {-1, 0}, {-1.5f, 5}, false},
    };
    for (const Case& c : cases) {
        const Vector2 d = Football_Red::KickDirection(c.blue, c.p, c.b);
        const Vector2 want = c.fixed ? c.target : c.target - c.b;
        EXPECT_NEAR(d.x, want.x, 1e-4f) << c.name;
        EXPECT_NEAR(d.y, want.y, 1e-4f) << c.name;
    }
}

// The bot's straight kicks aim 2 beside the middle three times in four, at every level;
// its other kicks are a player's.
TEST(FootballKick, TheBotsStraightKicksAreWideThreeTimesInFour) {
    FootballApp app;
    ASSERT_TRUE(app.StartBot(BotLevel::Easy));
    std::vector<Vector2> kicks;
    app.Gm()->OnSetBallDirection.Add(app.Gm(), [&](Vector2 d) { kicks.push_back(d); });
    auto* blue = app.Blue();
    int wide = 0;
    const int n = 400;
    for (int i = 0; i < n; ++i) {
        app.PutPlayer(blue, {0.7f, 1});
        app.PutBall({0.5f, 0});
        blue->CheckPosition();
        ASSERT_EQ(kicks.size(), static_cast<size_t>(i + 1));
        const float x = kicks.back().x + 0.5f;  // the aim point's x
        ASSERT_TRUE(std::fabs(x - 0.5f) < 1e-3f || std::fabs(x - 2) < 1e-3f) << x;
        if (std::fabs(x - 2) < 1e-3f) ++wide;
    }
    EXPECT_GT(wide, n * 0.68);
    EXPECT_LT(wide, n * 0.82);
    app.PutPlayer(blue, {-1, 1});
    app.PutBall({0, 0});
    blue->CheckPosition();
    EXPECT_EQ(kicks.back(), Vector2(3, -1)) << "a side touch is not the bot's own";
}

// A finger that lands before play steers nothing, even once play starts, until it lands
// again; after the end a new touch shows nothing and moves nothing.
TEST(FootballJoystick, UsableOnlyDuringPlay) {
    FootballApp app;
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/PVPButton"));
    app.Hold(1, {0, -3}, {1, 0});
    EXPECT_FALSE(app.Find("FootballStickCanvas/RedJoyStickPicture")->ActiveSelf());
    ASSERT_TRUE(app.WaitForPlay());
    app.Touch(1).MoveToWorld({1.5f, -3});
    app.Step(3);
    EXPECT_EQ(app.RedStick()->NormalizeJoyStickDragVector, Vector2(0, 0));
    app.Lift(1);
    app.Hold(1, {0, -3}, {0, 1});
    EXPECT_TRUE(app.Find("FootballStickCanvas/RedJoyStickPicture")->ActiveSelf());
    EXPECT_NEAR(app.RedStick()->NormalizeJoyStickDragVector.y, 1, 1e-4f);
    app.Lift(1);

    app.Clock()->TimePlayFloat = 0.5f;
    ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 1));
    const Vector2 at = app.Pos(app.Red());
    app.Hold(1, {0, -3}, {0, 1});
    app.Step(10);
    EXPECT_FALSE(app.Find("FootballStickCanvas/RedJoyStickPicture")->ActiveSelf());
    EXPECT_EQ(app.RedStick()->NormalizeJoyStickDragVector, Vector2(0, 0));
    EXPECT_NEAR((app.Pos(app.Red()) - at).Magnitude(), 0, 1e-3f);
}

// Blue's joystick hears the blue half in a two-player match only.
TEST(FootballJoystick, BluesJoystickPlaysOnlyInATwoPlayerMatch) {
    for (bool pvp : {true, false}) {
        FootballApp app;
        ASSERT_TRUE(pvp ? app.StartPvp() : app.StartBot(BotLevel::Normal));
        app.Hold(2, {0, 3}, {0, -1});
        EXPECT_EQ(app.BlueStick()->IsBound(), pvp);
        EXPECT_EQ(app.Find("FootballStickCanvas/BlueJoyStickPicture")->ActiveSelf(), pvp);
        EXPECT_NEAR(app.BlueStick()->NormalizeJoyStickDragVector.y, pvp ? -1 : 0, 1e-4f);
        if (pvp) {
            app.StepSeconds(0.5);
            EXPECT_LT(app.Pos(app.Blue()).y, 4.0f) << "blue runs down its drag";
        }
    }
}

// The bot runs at its level's speed toward where the ball was at its last look, taken
// every half second.
TEST(FootballBot, RunsAtItsLevelsSpeedTowardTheBallsLastPlace) {
    struct Case {
        BotLevel level;
        float speed;
    };
    for (const Case& c :
         {Case{BotLevel::Easy, 1.75f}, Case{BotLevel::Normal, 2}, Case{BotLevel::Hard, 2.25f}}) {
        FootballApp app;
        ASSERT_TRUE(app.StartBot(c.level));
        app.Step(2);
        EXPECT_NEAR(app.Blue()->SelfRigidbody2D->Velocity().Magnitude(), c.speed, 1e-3f)
            << framework::ToString(c.level);
        // The ball moves away: the bot keeps its course until its next look.
        const Vector2 before = app.Blue()->TargetDirection;
        app.PutBall({2, 4});
        std::vector<Vector2> looks;
        for (int i = 0; i < 40; ++i) {
            app.Step();
            if (looks.empty() || !(app.Blue()->TargetDirection == looks.back()))
                looks.push_back(app.Blue()->TargetDirection);
        }
        ASSERT_GE(looks.size(), 2u);
        EXPECT_TRUE(looks.front() == before) << "the old course for up to half a second";
        EXPECT_GT(looks[1].x, 1.5f) << "then toward the ball's new place";
        EXPECT_LE(looks.size(), 3u) << "at most one look every half second";
    }
}

}  // namespace
}  // namespace games
