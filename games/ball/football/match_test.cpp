// Football matches through the menu, as players play them: the clock and the result it
// gives, goals and the pause after them, the ball's speed, and the side walls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene.h"
#include "games/ball/football/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using testing::FootballApp;

// The first frame of play shows 44; the match ends when less than a second is left,
// showing 00, with the game's own end before the one result.
TEST(FootballMatch, TheClockEndsTheMatchWithLessThanASecondLeft) {
    FootballApp app;
    EXPECT_EQ(app.ClockText(), "45");
    std::vector<std::string> order;
    app.Gm()->OnEndGame.Add(app.Gm(), [&] {
        order.push_back("OnEndGame with " + std::to_string(app.GameOvers()) + " results");
    });
    ASSERT_TRUE(app.StartPvp());
    app.Step();
    EXPECT_EQ(app.ClockText(), "44");
    EXPECT_EQ(app.Scores(), std::vector<std::string>{"0 0"}) << "the start pair goes out";
    app.StepSeconds(43.5);
    EXPECT_EQ(app.GameOvers(), 0);
    EXPECT_EQ(app.ClockText(), "01");
    ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 1));
    EXPECT_NEAR(app.Clock()->TimePlayFloat, 1, 0.02f);
    EXPECT_EQ(app.ClockText(), "00");
    EXPECT_EQ(order, std::vector<std::string>{"OnEndGame with 0 results"});
    EXPECT_FALSE(app.Clock()->IsStart);
    app.Step();
    EXPECT_EQ(app.Ball(), nullptr) << "the ball is gone at the end";
    testing::ExpectResultPanelThenHome(app, "DRAW");
}

// The higher score wins when the clock runs out; equal scores draw.
TEST(FootballMatch, TheResultByScore) {
    struct Case {
        int red, blue;
        std::string winner;
    };
    for (const Case& c : {Case{2, 2, "None"}, Case{3, 1, "Red"}, Case{0, 1, "Blue"}}) {
        FootballApp app;
        ASSERT_TRUE(app.StartPvp());
        for (int i = 0; i < c.red; ++i) app.Gm()->SetScore(true);
        for (int i = 0; i < c.blue; ++i) app.Gm()->SetScore(false);
        app.Clock()->TimePlayFloat = 1.1f;
        ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 1));
        EXPECT_EQ(app.Winner(), c.winner) << c.red << ":" << c.blue;
        EXPECT_EQ(app.Scores().back(), std::to_string(c.red) + " " + std::to_string(c.blue));
        app.StepSeconds(1);
        EXPECT_EQ(app.GameOvers(), 1);
    }
}

// A ball that reaches a goal scores for the other side: it waits at the centre, both
// players go back to their spots and stand there for a second while the clock runs on.
TEST(FootballMatch, AGoalScoresAndSendsEveryoneBack) {
    struct Case {
        bool pvp;
        Vector2 at, velocity;
        std::string score;
        int goalSounds;
    };
    const std::vector<Case> cases = {
        {true, {0.3f, 3.5f}, {0, 6}, "1 0", 1},     // into the top goal: red scores
        {true, {-0.3f, -3.5f}, {0, -6}, "0 1", 1},  // into red's own
        {false, {0.3f, 3.5f}, {0, 6}, "1 0", 1},
        {false, {-0.3f, -3.5f}, {0, -6}, "0 1", 0},  // the bot's goal is silent
    };
    for (const Case& c : cases) {
        FootballApp app;
        ASSERT_TRUE(c.pvp ? app.StartPvp() : app.StartBot(framework::BotLevel::Normal));
        app.PutPlayer(app.Red(), {-2, -1});
        app.PutPlayer(app.Blue(), {2, 1});
        app.PutBall(c.at, c.velocity);
        ASSERT_TRUE(app.StepUntil([&] { return app.Scores().size() > 1; }, 2)) << c.score;
        EXPECT_EQ(app.Scores().back(), c.score);
        EXPECT_EQ(app.CountSound("Football_Goal"), c.goalSounds) << c.score << " pvp " << c.pvp;
        app.Step();
        EXPECT_NEAR(app.Pos(app.Ball()).Magnitude(), 0, 1e-3f);
        EXPECT_NEAR(app.BallVelocity().Magnitude(), 0, 1e-3f);
        EXPECT_NEAR(app.Pos(app.Red()).y, -4.3f, 1e-3f);
        EXPECT_NEAR(app.Pos(app.Blue()).y, 4.3f, 1e-3f);
        EXPECT_NEAR(app.Blue()->transform()->EulerAngles().z, 180, 1e-2f);
        EXPECT_TRUE(app.Red()->IsCountdownAfterGoal);
        EXPECT_TRUE(app.Blue()->IsCountdownAfterGoal);
    }
}

// During the pause after a goal the joystick shows and steers, but the player stands;
// then it runs again. The ball waits at the centre until someone touches it.
TEST(FootballMatch, ThePauseAfterAGoalHoldsThePlayers) {
    FootballApp app;
    ASSERT_TRUE(app.StartPvp());
    app.PutPlayer(app.Blue(), {2, 1});
    app.PutBall({0, 3.5f}, {0, 6});
    ASSERT_TRUE(app.StepUntil([&] { return app.Red()->IsCountdownAfterGoal; }, 2));
    app.Hold(1, {1, -3}, {1, 0});
    EXPECT_TRUE(app.Find("FootballStickCanvas/RedJoyStickPicture")->ActiveSelf());
    EXPECT_NEAR(app.RedStick()->NormalizeJoyStickDragVector.x, 1, 1e-4f);
    app.StepSeconds(0.5);
    EXPECT_NEAR(app.Pos(app.Red()).x, 0, 1e-3f) << "frozen";
    app.StepSeconds(0.6);
    EXPECT_FALSE(app.Red()->IsCountdownAfterGoal);
    EXPECT_GT(app.Pos(app.Red()).x, 0.3f);
    EXPECT_NEAR(app.Red()->SelfRigidbody2D->Velocity().x, 3, 1e-3f) << "at its speed";
    EXPECT_NEAR(app.Red()->transform()->EulerAngles().z, 270, 1e-2f) << "facing right";
    EXPECT_NEAR(app.Pos(app.Ball()).Magnitude(), 0, 1e-3f);
}

// A goal in the last second still counts.
TEST(FootballMatch, AGoalInTheLastSecondCounts) {
    FootballApp app;
    ASSERT_TRUE(app.StartPvp());
    app.Clock()->TimePlayFloat = 1.4f;
    app.PutPlayer(app.Blue(), {2, 1});
    app.PutBall({0, 3.5f}, {0, 7});
    ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 1));
    EXPECT_EQ(app.Scores().back(), "1 0");
    EXPECT_EQ(app.Winner(), "Red");
}

// A kick never sends the ball faster than its speed, and the ball never goes faster.
TEST(FootballMatch, TheBallNeverGoesAboveItsSpeed) {
    FootballApp app;
    ASSERT_TRUE(app.StartPvp());
    const float speed = app.Ball()->Speed;
    app.Gm()->OnSetBallDirection.Raise({30, 40});
    EXPECT_NEAR(app.BallVelocity().x, 0.6f * speed, 1e-4f);
    EXPECT_NEAR(app.BallVelocity().y, 0.8f * speed, 1e-4f);
    app.Gm()->OnSetBallDirection.Raise({0, 0.000001f});
    EXPECT_EQ(app.BallVelocity(), Vector2(0, 0)) << "a kick of no length stops it";
    app.PutBall({0, 0}, {0, 3 * speed});
    app.Step();
    EXPECT_LE(app.BallVelocity().Magnitude(), speed + 1e-3f);
    app.PutBall({0, 0}, {0, speed * 0.5f});
    app.Step();
    EXPECT_GT(app.BallVelocity().y, speed * 0.4f) << "below its speed, the physics rules";
}

// Red running into the ball from below sends it at the top goal.
TEST(FootballMatch, RedRunningIntoTheBallKicksItAtTheGoal) {
    FootballApp app;
    ASSERT_TRUE(app.StartPvp());
    app.PutPlayer(app.Red(), {0.1f, -2});
    app.PutBall({0, -1});
    app.Hold(1, {0, -3}, {0, 1});
    ASSERT_TRUE(app.StepUntil([&] { return app.BallVelocity().y > 1; }, 1));
    const Vector2 v = app.BallVelocity();
    EXPECT_NEAR(v.Magnitude(), app.Ball()->Speed, 0.3f);
    EXPECT_GT(v.y, 0);
    EXPECT_EQ(app.CountSound("Football_Kick"), 1);
}

// On a screen of 9 by 19.5 the walls stand 0.4 beyond the visible edges.
TEST(FootballMatch, TheSideWallsFollowTheScreen) {
    FootballApp app(1, 900, 1950);
    app.Step();
    const float x = 5.0f * 900 / 1950 + 0.4f;
    EXPECT_NEAR(app.At("BorderLeft").x, -x, 1e-4f);
    EXPECT_NEAR(app.At("BorderRight").x, x, 1e-4f);
    EXPECT_NEAR(x, 2.71f, 0.01f);
}

// A whole match against the bot through the menu: one result, its panel, home.
TEST(FootballMatch, AWholeMatchAgainstTheBot) {
    FootballApp app(7);
    ASSERT_TRUE(app.StartBot(framework::BotLevel::Hard));
    ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 50));
    testing::ExpectResultPanelThenHome(app, testing::ResultText(app.Winner()));
}

}  // namespace
}  // namespace games
