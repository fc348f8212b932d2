// The volleyball bot: its presses at each level's interval, its silent serves and
// strokes, the jump only when it strikes, a ball it cannot miss, and whole matches
// against it at each level.
#include <gtest/gtest.h>

#include <string>

#include "engine/time.h"
#include "framework/game_config.h"
#include "games/ball/volleyball/test_util.h"

namespace games {
namespace {

using framework::BotLevel;
using framework::SideEnum;
using testing::VolleyballApp;

float IntervalOf(BotLevel level) {
    return level == BotLevel::Easy ? 0.6f : level == BotLevel::Normal ? 0.5f : 0.475f;
}

class VolleyballBot : public ::testing::TestWithParam<BotLevel> {};

TEST_P(VolleyballBot, ItPressesAtItsLevelsIntervalAndJumpsTheBallOnlyWhenItStrikes) {
    // A match in which blue serves first.
    for (uint64_t seed = 1; seed < 40; ++seed) {
        VolleyballApp app(seed);
        ASSERT_TRUE(app.Start(false, GetParam()));
        if (app.RedServes()) continue;
        // Blue's button hides against the bot; red's stays.
        EXPECT_FALSE(app.Find("BlueButtonSkill")->ActiveSelf());
        EXPECT_TRUE(app.Find("RedButtonSkill")->ActiveSelf());
        int presses = 0, jumps = 0;
        app.Gm()->OnHitBallForBot.Add(app.Gm(), [&] { ++presses; });
        app.Gm()->OnScaleBall.Add(app.Gm(), [&] { ++jumps; });
        const double start = engine::Time::NowPrecise();
        // Its first press serves, silently, with the jump.
        ASSERT_TRUE(app.StepUntil([&] { return app.Ball()->IsMove; }, 1));
        EXPECT_EQ(presses, 1);
        EXPECT_EQ(jumps, 1);
        EXPECT_EQ(app.CountSound("Volleyball_Hit"), 0);
        EXPECT_FALSE(app.Blue(3)->IsCanHitNewBall);
        // Red lets the ball go; until the point the bot's presses strike nothing.
        ASSERT_TRUE(app.UntilPoint(6));
        EXPECT_EQ(app.LastScore(), "0 1");
        EXPECT_EQ(jumps, 1);
        EXPECT_EQ(app.CountSound("Volleyball_Lose"), 1);  // blue's point against the bot
        // The presses keep their pace.
        app.StepUntil([&] { return engine::Time::NowPrecise() >= start + 6; }, 7);
        const int expected =
            static_cast<int>((engine::Time::NowPrecise() - start + 0.35) / IntervalOf(GetParam()));
        EXPECT_NEAR(presses, expected, 1);
        return;
    }
    FAIL() << "no seed with blue serving first";
}

TEST_P(VolleyballBot, ItNeverMissesABallThatStaysInReachLongerThanItsInterval) {
    VolleyballApp app;
    ASSERT_TRUE(app.Start(false, GetParam()));
    // A slow ball: 1.8 units of reach at 1 unit a second against presses 0.6 s apart.
    app.Ball()->SpeedBall = 1;
    const bool redServesFirst = app.RedServes();
    // Strokes clear every target mark; the handlers below hear each press after the
    // players have answered it.
    int cleared = 0, seen = 0, blueStrokes = 0, redStrokes = 0, serves = 0;
    app.Gm()->OnSetIsTargetBall.Add(app.Gm(), [&] { ++cleared; });
    app.Gm()->OnHitBall.Add(app.Gm(), [&](SideEnum) {
        redStrokes += cleared - seen;
        seen = cleared;
    });
    app.Gm()->OnHitBallForBot.Add(app.Gm(), [&] {
        blueStrokes += cleared - seen;
        seen = cleared;
    });
    app.Gm()->OnSetHitNewBall.Add(app.Gm(), [&] { ++serves; });
    const double end = engine::Time::NowPrecise() + 40;
    while (engine::Time::NowPrecise() < end && app.Scores().empty()) {
        // Red serves, and strikes whenever its marked player has the ball in reach.
        Volleyball_Volleyballer* t = app.Target(true);
        if ((app.RedServes() || (t && t->IsCanHitBall)) && app.Button(true)->IsReady())
            app.Press(true);
        else
            app.Step();
    }
    EXPECT_TRUE(app.Scores().empty()) << app.LastScore();
    EXPECT_GE(blueStrokes, 4);
    EXPECT_GE(redStrokes, 4);
    // Only red's serves and strokes sound.
    EXPECT_EQ(serves, 1);
    EXPECT_EQ(app.CountSound("Volleyball_Hit"), redStrokes + (redServesFirst ? 1 : 0));
}

TEST_P(VolleyballBot, ARedPlayerAgainstTheBotPlaysToOneResult) {
    VolleyballApp app(3);
    ASSERT_TRUE(app.Start(false, GetParam()));
    while (app.GameOvers() == 0 && engine::Time::NowPrecise() < 400) {
        Volleyball_Volleyballer* t = app.Target(true);
        if ((app.RedServes() || (t && t->IsCanHitBall)) && app.Button(true)->IsReady())
            app.Press(true);
        else
            app.Step();
    }
    ASSERT_EQ(app.GameOvers(), 1);
    const std::string winner = app.Hub().First("OnGameOver")->Args;
    EXPECT_EQ(winner == "Red" ? app.Gm()->ScoreRed : app.Gm()->ScoreBlue, 7);
    // The bot stops with the match.
    int presses = 0;
    app.Gm()->OnHitBallForBot.Add(app.Gm(), [&] { ++presses; });
    app.StepSeconds(1);
    EXPECT_EQ(presses, 0);
    testing::ExpectResultPanelThenHome(app, winner == "Red" ? "RED WIN" : "BLUE WIN");
}

TEST(VolleyballBotServe, ABallMadeForTheServeInTheFrameOfThePointIsServedByAPressInThatFrame) {
    VolleyballApp app;
    ASSERT_TRUE(app.Start(false, BotLevel::Easy));
    // Blue wins the point over red's edge; the new ball is a new member of the pool...
    Volleyball_Ball* old = app.Ball();
    old->IsMove = true;
    old->OnTriggerEnter2D(app.Find<engine::Collider2D>("RedLeftBorder"));
    ASSERT_EQ(app.LastScore(), "0 1");
    Volleyball_Ball* served = app.Ball();
    ASSERT_NE(served, old);
    ASSERT_TRUE(app.Blue(3)->IsCanHitNewBall);
    // ...and the bot presses before the frame is over.
    app.Gm()->OnHitBallForBot.Raise();
    EXPECT_FALSE(app.Blue(3)->IsCanHitNewBall);
    app.Step();
    EXPECT_TRUE(served->IsMove);
    app.StepSeconds(0.5);
    EXPECT_GT((served->Position() - app.Blue(3)->Position()).Magnitude(), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, VolleyballBot,
                         ::testing::Values(BotLevel::Easy, BotLevel::Normal, BotLevel::Hard),
                         [](const auto& info) { return framework::ToString(info.param); });

}  // namespace
}  // namespace games
