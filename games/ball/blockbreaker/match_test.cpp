// Brick-wall duels through the menu, as players play them: the walls and the first
// frame's breaks, the bricks' looks, balls lost and brought back, the balls' speed, the
// paddles and the bot, and the one result when a wall is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/ball/blockbreaker/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using framework::SideEnum;
using testing::BlockBreakerApp;

// Play builds both walls of 20 and launches a ball from each side's middle, which breaks
// the one-hit brick in front of it at once: both sides score on the first frame.
TEST(BlockBreakerMatch, TheWallsAndTheFirstFrame) {
    BlockBreakerApp app;
    ASSERT_TRUE(app.StartPvp());
    ASSERT_EQ(app.Walls()->RedBreakerList.size(), 20u);
    ASSERT_EQ(app.Walls()->BlueBreakerList.size(), 20u);
    // The layout: rows by the paddle take one hit, rows by the middle four.
    struct Spot {
        int index;
        Vector2 at;
        std::string text;
    };
    for (const Spot& s : {Spot{0, {-1.44f, -2.112f}, "10"}, Spot{19, {1.44f, -0.312f}, "40"},
                          Spot{102, {0, 0.312f}, "40"}, Spot{117, {0, 2.112f}, "10"},
                          Spot{108, {0.72f, 0.912f}, "30"}}) {
        BlockBreaker_Breaker* b = app.Brick(s.index);
        ASSERT_NE(b, nullptr) << s.index;
        EXPECT_NEAR(BlockBreakerApp::Pos(b).x, s.at.x, 1e-4f) << s.index;
        EXPECT_NEAR(BlockBreakerApp::Pos(b).y, s.at.y, 1e-4f) << s.index;
        EXPECT_EQ(b->TextScore->GetText(), s.text) << s.index;
    }
    app.Step(2);
    EXPECT_FALSE(app.Brick(2)->gameObject()->ActiveSelf());
    EXPECT_FALSE(app.Brick(117)->gameObject()->ActiveSelf());
    const std::vector<std::string> scores = app.Scores();
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_TRUE(scores[0] == "1 0" || scores[0] == "0 1") << scores[0];
    EXPECT_EQ(scores[1], "1 1");
    EXPECT_EQ(app.Gm()->TotalRedBreaker, 19);
    EXPECT_EQ(app.Gm()->TotalBlueBreaker, 19);
}

// A hit takes one off the brick's hits and shows what is left; any other value changes
// nothing.
TEST(BlockBreakerMatch, ABricksLookShowsItsHitsLeft) {
    BlockBreakerApp app;
    ASSERT_TRUE(app.StartPvp());
    app.Step();
    app.ParkBalls();
    BlockBreaker_Breaker* b = app.Brick(106);  // blue's row of three hits
    EXPECT_EQ(b->TextScore->GetText(), "30");
    EXPECT_EQ(b->SpriteBreaker->GetSprite(), b->SpriteList[2]);
    app.Gm()->OnLostHaealBreaker.Raise(106, SideEnum::Blue);
    EXPECT_EQ(b->TextScore->GetText(), "20");
    EXPECT_EQ(b->SpriteBreaker->GetSprite(), b->SpriteList[1]);
    b->HealBreaker = 7;
    b->CheckHealBreaker(SideEnum::Blue);
    EXPECT_EQ(b->TextScore->GetText(), "20") << "seven hits has no look";
    EXPECT_TRUE(b->gameObject()->ActiveSelf());
}

// The side whose wall is gone first wins: the game's end, then the result, then the
// last score line. Nothing counts after it.
TEST(BlockBreakerMatch, ClearingYourWallWins) {
    BlockBreakerApp app;
    ASSERT_TRUE(app.StartPvp());
    app.Step(2);
    app.ParkBalls();
    std::vector<std::string> order;
    app.Gm()->OnEndGame.Add(app.Gm(), [&] {
        order.push_back("end with " + std::to_string(app.GameOvers()) + " results");
    });
    for (int i = 0; i < 20; ++i) app.Break(100 + i, SideEnum::Blue);
    ASSERT_EQ(app.GameOvers(), 1);
    EXPECT_EQ(app.Winner(), "Blue");
    EXPECT_EQ(order, std::vector<std::string>{"end with 0 results"});
    const auto& events = app.Hub().Events;
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2].Name, "OnGameOver");
    EXPECT_EQ(events.back().Name, "OnSetScore");
    EXPECT_EQ(events.back().Args, "1 20");
    EXPECT_EQ(app.ShownBalls(), 0) << "the balls go back to the pool";

    app.Break(3, SideEnum::Red);
    app.StepSeconds(2);
    EXPECT_EQ(app.Scores().back(), "1 20") << "nothing counts after the end";
    testing::ExpectResultPanelThenHome(app, "BLUE WIN");
}

// A ball lost at either end comes back a second later as the ball of that end's side.
TEST(BlockBreakerMatch, ALostBallComesBackForTheSideOfItsBorder) {
    BlockBreakerApp app;
    ASSERT_TRUE(app.StartPvp());
    app.Step(2);
    app.ParkBalls();
    BlockBreaker_Ball* red = app.BallOf(true);
    red->transform()->SetPosition({0.5f, 4.8f, 0});
    red->Rb2D->SetVelocity({0, 6});
    app.StepSeconds(0.3);
    EXPECT_FALSE(red->gameObject()->ActiveSelf());
    app.StepSeconds(0.6);
    EXPECT_EQ(app.ShownBalls(), 1);
    ASSERT_TRUE(app.StepUntil([&] { return app.ShownBalls() == 2; }, 0.3));
    app.Step();
    EXPECT_FALSE(red->IsRedBall) << "it came back blue";
    EXPECT_EQ(red->SpriteRendererBall->GetSprite(), app.Balls()->SpriteBlueBall);
    EXPECT_NEAR(BlockBreakerApp::Pos(red).x, 0, 0.2f);
    EXPECT_NEAR(BlockBreakerApp::Pos(red).y, 2.5f, 0.3f);
    EXPECT_GT(red->Rb2D->Velocity().y, 0) << "launched toward blue's paddle";
}

// A ball whose return is on its way when the match ends stays in the pool: the match
// ends once, and nothing the ball could break counts.
TEST(BlockBreakerMatch, NoBallComesBackAfterTheEnd) {
    BlockBreakerApp app;
    ASSERT_TRUE(app.StartPvp());
    app.Step(2);
    app.ParkBalls();
    BlockBreaker_Ball* red = app.BallOf(true);
    red->transform()->SetPosition({0, -4.9f, 0});
    red->Rb2D->SetVelocity({0, -6});
    app.StepSeconds(0.3);
    ASSERT_FALSE(red->gameObject()->ActiveSelf());
    for (int i = 0; i < 20; ++i) app.Break(i, SideEnum::Red);
    ASSERT_EQ(app.Winner(), "Red");
    app.StepSeconds(2);
    EXPECT_EQ(app.ShownBalls(), 0);
    EXPECT_EQ(app.GameOvers(), 1);
}

// A ball's speed climbs by 0.04 each second it plays, to about 6.04.
TEST(BlockBreakerMatch, ABallsSpeedClimbsForAMinute) {
    struct Case {
        double seconds;
        float speed;
    };
    for (const Case& c : {Case{10, 4.4f}, Case{60, 6.04f}}) {
        BlockBreakerApp app;
        ASSERT_TRUE(app.StartPvp());
        app.Step();
        const int frames = static_cast<int>(c.seconds * 60);
        for (int i = 0; i < frames; ++i) {
            app.ParkBalls();
            app.Step();
        }
        EXPECT_NEAR(app.BallOf(true)->Speed, c.speed, 0.045f) << c.seconds;
    }
}

// The paddles jump to their fingers' x along their lines; blue's hears touches only in a
// two-player match.
TEST(BlockBreakerPaddles, FollowTheirFingers) {
    for (bool pvp : {true, false}) {
        BlockBreakerApp app;
        ASSERT_TRUE(pvp ? app.StartPvp() : app.StartBot(BotLevel::Easy));
        app.Step(2);
        app.ParkBalls();
        app.Hold(1, {0, -2}, {-1.2f, -1});
        EXPECT_NEAR(BlockBreakerApp::Pos(app.RedPaddle()).x, -1.2f, 1e-3f);
        EXPECT_NEAR(BlockBreakerApp::Pos(app.RedPaddle()).y, -4.25f, 1e-4f);
        if (pvp) {
            app.Hold(2, {0, 2}, {1.5f, 0.5f});
            EXPECT_NEAR(BlockBreakerApp::Pos(app.BluePaddle()).x, 1.5f, 1e-3f);
            EXPECT_NEAR(BlockBreakerApp::Pos(app.BluePaddle()).y, 4.25f, 1e-4f);
        }
    }
}

// The bot's paddle moves toward the highest ball at its level's speed.
TEST(BlockBreakerPaddles, TheBotFollowsTheHighestBall) {
    struct Case {
        BotLevel level;
        float speed;
    };
    for (const Case& c :
         {Case{BotLevel::Easy, 3}, Case{BotLevel::Normal, 5}, Case{BotLevel::Hard, 7}}) {
        BlockBreakerApp app;
        ASSERT_TRUE(app.StartBot(c.level));
        app.Step(2);
        // Red's ball highest, far to the left; blue's lower, to the right.
        BlockBreaker_Ball* red = app.BallOf(true);
        BlockBreaker_Ball* blue = app.BallOf(false);
        const float x0 = BlockBreakerApp::Pos(app.BluePaddle()).x;
        for (int i = 0; i < 12; ++i) {
            red->transform()->SetPosition({-2.5f, 3.6f, 0});
            red->Rb2D->SetVelocity({0, 0});
            blue->transform()->SetPosition({2.5f, 3.0f, 0});
            blue->Rb2D->SetVelocity({0, 0});
            app.Step();
        }
        EXPECT_NEAR(app.Find<BlockBreaker_BluePlayer>("BluePlayer")->TargerX, -2.5f, 1e-4f);
        EXPECT_NEAR(x0 - BlockBreakerApp::Pos(app.BluePaddle()).x, c.speed * 12 / 60.0f, 0.02f)
            << framework::ToString(c.level);
    }
}

// On a screen of 9 by 19.5 the side walls stand 0.5 beyond the visible edges.
TEST(BlockBreakerMatch, TheSideWallsFollowTheScreen) {
    BlockBreakerApp app(1, 900, 1950);
    app.Step();
    EXPECT_NEAR(app.At("BorderRight").x, 5.0f * 900 / 1950 + 0.5f, 1e-4f);
    EXPECT_NEAR(app.At("BorderLeft").x, -(5.0f * 900 / 1950 + 0.5f), 1e-4f);
}

// A whole match against the bot through the menu: one result, its panel, home.
TEST(BlockBreakerMatch, AWholeMatchAgainstTheBot) {
    BlockBreakerApp app(3);
    ASSERT_TRUE(app.StartBot(BotLevel::Hard));
    ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 600));
    testing::ExpectResultPanelThenHome(app, testing::ResultText(app.Winner()));
}

}  // namespace
}  // namespace games
