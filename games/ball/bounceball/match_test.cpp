// Multi-ball matches through the menu, as players play them: points 3 seconds apart with
// more balls and narrower paddles as they go on, goals that end a point at once, paddle
// hits, the bot, the end at 7 and the goals that must not count twice.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "games/ball/bounceball/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using testing::BounceBallApp;

// A point starts 3 seconds after play with one ball going down from the middle; a second
// joins at 10 seconds, a third at 20; both paddles narrow by 0.1 at 10, 20, 30 and 40
// seconds and stay at 1.41.
TEST(BounceBallMatch, APointGrowsBallsAndShrinksPaddles) {
    BounceBallApp app;
    ASSERT_TRUE(app.StartPvp());
    EXPECT_EQ(app.Scores(), std::vector<std::string>{"0 0"});
    app.StepSeconds(2.9);
    EXPECT_TRUE(app.ShownBalls().empty());
    ASSERT_TRUE(app.WaitForPoint(0.3));
    app.Step(2);
    BounceBall_Ball* first = app.ShownBalls()[0];
    EXPECT_NEAR(first->Rb2D->Velocity().y, -5, 1e-3f);
    EXPECT_NEAR(first->Rb2D->Velocity().x, 0, 1e-3f);
    struct Mark {
        double at;
        size_t balls;
        float width;
    };
    double t = 0;
    for (const Mark& m : {Mark{9.9, 1, 1.81f}, Mark{10.1, 2, 1.71f}, Mark{20.1, 3, 1.61f},
                          Mark{30.1, 3, 1.51f}, Mark{40.1, 3, 1.41f}, Mark{55, 3, 1.41f}}) {
        while (t < m.at) {
            // Keep every ball in play between the paddles, out of the goals.
            for (BounceBall_Ball* b : app.ShownBalls()) app.Put(b, {-1.5f, 0}, {0, 0});
            app.Step();
            t += 1.0 / 60;
        }
        EXPECT_EQ(app.ShownBalls().size(), m.balls) << m.at;
        EXPECT_NEAR(BounceBallApp::Width(app.Red()), m.width, 1e-4f) << m.at;
        EXPECT_NEAR(BounceBallApp::Width(app.Blue()), m.width, 1e-4f) << m.at;
    }
    EXPECT_NEAR(app.Red()->SelfSpriteRenderer->Size.y, 0.42f, 1e-5f);
}

// A goal 25 seconds into a point ends it at once: every ball gone, both paddles wide
// again, and the next point 3 seconds later with one ball.
TEST(BounceBallMatch, AGoalEndsThePointAtOnce) {
    BounceBallApp app;
    ASSERT_TRUE(app.StartPvp());
    ASSERT_TRUE(app.WaitForPoint());
    for (int i = 0; i < 25 * 60; ++i) {
        for (BounceBall_Ball* b : app.ShownBalls()) app.Put(b, {-1.5f, 0}, {0, 0});
        app.Step();
    }
    ASSERT_EQ(app.ShownBalls().size(), 3u);
    app.PaddlesAside();
    app.Put(app.ShownBalls()[0], {0, 4.6f}, {0, 5});
    ASSERT_TRUE(app.StepUntil([&] { return app.Scores().size() > 1; }, 1));
    EXPECT_EQ(app.Scores().back(), "1 0");
    EXPECT_TRUE(app.ShownBalls().empty());
    EXPECT_NEAR(BounceBallApp::Width(app.Red()), 1.81f, 1e-5f);
    EXPECT_NEAR(BounceBallApp::Width(app.Blue()), 1.81f, 1e-5f);
    app.StepSeconds(2.8);
    EXPECT_TRUE(app.ShownBalls().empty());
    ASSERT_TRUE(app.WaitForPoint(0.5));
    app.Step(2);
    EXPECT_EQ(app.ShownBalls().size(), 1u) << "the next point starts with one ball again";
}

// Two balls in a goal in the same step make one point; no point starts after the end.
TEST(BounceBallMatch, APointScoresOnceAndTheEndIsFinal) {
    BounceBallApp app;
    ASSERT_TRUE(app.StartPvp());
    ASSERT_TRUE(app.WaitForPoint());
    for (int i = 0; i < 10 * 60 + 10; ++i) {
        for (BounceBall_Ball* b : app.ShownBalls()) app.Put(b, {-1.5f, 0}, {0, 0});
        app.Step();
    }
    std::vector<BounceBall_Ball*> balls = app.ShownBalls();
    ASSERT_EQ(balls.size(), 2u);
    app.PaddlesAside();
    app.Put(balls[0], {-1, -4.8f}, {0, -6});
    app.Put(balls[1], {1, -4.8f}, {0, -6});
    app.StepSeconds(0.5);
    EXPECT_EQ(app.Scores(), (std::vector<std::string>{"0 0", "0 1"}));

    app.Gm()->RedScores = 6;
    app.Gm()->BlueScores = 6;
    ASSERT_TRUE(app.WaitForPoint());
    app.Step(2);
    app.PaddlesAside();
    app.Put(app.ShownBalls()[0], {0, 4.6f}, {0, 6});
    ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 1));
    EXPECT_EQ(app.Scores().back(), "7 6") << "the score line first, then the result";
    EXPECT_EQ(app.Hub().Events.back().Name, "OnGameOver");
    EXPECT_EQ(app.Winner(), "Red");
    app.StepSeconds(1.5);
    EXPECT_TRUE(app.ShownBalls().empty());
    EXPECT_FALSE(app.Gm()->IsTurnRunning()) << "no point after the end";
    testing::ExpectResultPanelThenHome(app, "RED WIN");
}

// Off a paddle a ball leaves at 10 along the line from the paddle's centre through its
// own, whatever its speed before.
TEST(BounceBallMatch, APaddleHitSendsTheBallFromItsCentre) {
    BounceBallApp app;
    ASSERT_TRUE(app.StartPvp());
    ASSERT_TRUE(app.WaitForPoint());
    app.Step(2);
    BounceBall_Ball* b = app.ShownBalls()[0];
    app.Red()->transform()->SetPosition({0, -4, 0});
    app.Put(b, {0.7f, -3.3f}, {0, -2});
    ASSERT_TRUE(app.StepUntil([&] { return b->Rb2D->Velocity().y > 0; }, 1));
    const Vector2 v = b->Rb2D->Velocity();
    const Vector2 from = BounceBallApp::Pos(b) - Vector2(0, -4);
    EXPECT_NEAR(v.Magnitude(), 10, 0.05f);
    EXPECT_GT(v.x, 0);
    // The direction at the hit: from the paddle's centre through the ball's.
    EXPECT_NEAR(v.x / v.y, from.x / from.y, 0.15f);
    EXPECT_EQ(app.CountSound("BounceBall_Pad"), 1);
}

// A ball whose last goal was red's starts up the next time it is taken from the pool.
TEST(BounceBallMatch, ABallStartsTowardTheSideThatLostItsLastGoal) {
    BounceBallApp app;
    ASSERT_TRUE(app.StartPvp());
    ASSERT_TRUE(app.WaitForPoint());
    app.Step(2);
    BounceBall_Ball* b = app.ShownBalls()[0];
    app.PaddlesAside();
    app.Put(b, {0, 4.6f}, {0, 6});
    ASSERT_TRUE(app.StepUntil([&] { return app.Scores().size() > 1; }, 1));
    EXPECT_TRUE(b->IsRedWin);
    ASSERT_TRUE(app.WaitForPoint());
    app.Step(2);
    ASSERT_EQ(app.ShownBalls().size(), 1u);
    EXPECT_EQ(app.ShownBalls()[0], b) << "the same ball object, back from the pool";
    EXPECT_NEAR(b->Rb2D->Velocity().y, 5, 1e-3f);
}

// A ball that would bounce from wall to wall for good is kept moving along the table,
// toward the paddle of its half.
TEST(BounceBallMatch, NoBallBouncesAcrossForGood) {
    BounceBallApp app;
    ASSERT_TRUE(app.StartPvp());
    ASSERT_TRUE(app.WaitForPoint());
    app.Step(2);
    BounceBall_Ball* b = app.ShownBalls()[0];
    app.Put(b, {0, 1}, {6, 0});
    app.Step(2);
    EXPECT_NEAR(b->Rb2D->Velocity().y, 1, 1e-3f);
    EXPECT_NEAR(b->Rb2D->Velocity().x, 6, 1e-3f);
    app.Put(b, {0, -1}, {-6, 0.2f});
    app.Step();
    EXPECT_NEAR(b->Rb2D->Velocity().y, 1, 1e-3f) << "its own way along, at least 1";
}

// Blue's paddle follows its finger only in a two-player match; red's always.
TEST(BounceBallPaddles, FollowTheirFingers) {
    for (bool pvp : {true, false}) {
        BounceBallApp app;
        ASSERT_TRUE(pvp ? app.StartPvp() : app.StartBot(BotLevel::Easy));
        app.Hold(1, {0, -2}, {-1.2f, 0});
        EXPECT_NEAR(BounceBallApp::Pos(app.Red()).x, -1.2f, 1e-3f);
        EXPECT_NEAR(BounceBallApp::Pos(app.Red()).y, -4, 1e-4f);
        app.Hold(2, {0, 2}, {1.5f, 0});
        EXPECT_NEAR(BounceBallApp::Pos(app.Blue()).x, pvp ? 1.5f : 0, 1e-3f);
    }
}

// The bot moves toward the highest ball at its level's speed, only during a point.
TEST(BounceBallPaddles, TheBotFollowsTheHighestBall) {
    struct Case {
        BotLevel level;
        float speed;
    };
    for (const Case& c :
         {Case{BotLevel::Easy, 2}, Case{BotLevel::Normal, 3}, Case{BotLevel::Hard, 5}}) {
        BounceBallApp app;
        ASSERT_TRUE(app.StartBot(c.level));
        app.StepSeconds(1);
        EXPECT_NEAR(BounceBallApp::Pos(app.Blue()).x, 0, 1e-4f) << "still between points";
        ASSERT_TRUE(app.WaitForPoint());
        BounceBall_Ball* b = app.ShownBalls()[0];
        for (int i = 0; i < 30; ++i) {
            app.Put(b, {2.5f, 2}, {0, 0});
            app.Step();
        }
        EXPECT_NEAR(app.Blue()->TargerX, 2.5f, 1e-4f);
        EXPECT_NEAR(BounceBallApp::Pos(app.Blue()).x, c.speed * 30 / 60.0f, 0.05f)
            << framework::ToString(c.level);
    }
}

// On a screen of 9 by 19.5 the side walls stand 0.5 beyond the visible edges.
TEST(BounceBallMatch, TheSideWallsFollowTheScreen) {
    BounceBallApp app(1, 900, 1950);
    app.Step();
    EXPECT_NEAR(app.At("RightBorder").x, 5.0f * 900 / 1950 + 0.5f, 1e-4f);
    EXPECT_NEAR(app.At("LeftBorder").x, -(5.0f * 900 / 1950 + 0.5f), 1e-4f);
}

// A whole match against the bot through the menu: one result, its panel, home.
TEST(BounceBallMatch, AWholeMatchAgainstTheBot) {
    BounceBallApp app(4);
    ASSERT_TRUE(app.StartBot(BotLevel::Normal));
    // Red keeps its paddle by the wall: every ball the bot sends back gets past it.
    app.Hold(1, {2.5f, -2}, {0, 0});
    ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 300));
    testing::ExpectResultPanelThenHome(app, testing::ResultText(app.Winner()));
}

}  // namespace
}  // namespace games
