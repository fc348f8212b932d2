// Arc table tennis: the hit rule and its speed limits, the arc and its landing, points
// when the ball leaves the view, serves by the loser, the end at WinScore, and the pads'
// velocity from the finger.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/time.h"
#include "games/ball/pingpongnew/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::SideEnum;
using testing::PingpongNewApp;

// With the table's half length 5.5 and FlyUpTime 0.5: the least speed 6.6, the most
// 8.8, the least speed along the length 0.66 x 6.6.
TEST(PingpongNewBall, SpeedLimitsLandTheBallWithinItsRange) {
    PingpongNewApp app;
    const PingpongNew_Ball* b = app.Ball();
    EXPECT_FLOAT_EQ(b->MinVelocity, 6.6f);
    EXPECT_FLOAT_EQ(b->MaxVelocity, 8.8f);
    EXPECT_FLOAT_EQ(b->MinVelocityY, 0.66f * 6.6f);
    EXPECT_FLOAT_EQ(b->SqrCollisionDistance, b->CollisionDistance * b->CollisionDistance);
}

// The ball's y velocity turns back and takes the pad's, its x velocity adds the pad's;
// then it must head for the other side at the least lengthwise speed; then the speed
// goes into its limits, which may take the lengthwise part below that least.
TEST(PingpongNewBall, AHitTurnsTheBallBackAndAddsThePadsSwing) {
    struct Case {
        const char* Name;
        SideEnum Hitter;
        Vector2 Ball, Pad, Out;
    };
    const float minY = 0.66f * 6.6f;
    const float cutX = 40 * 8.8f / std::sqrt(40 * 40 + minY * minY),
                cutY = minY * 8.8f / std::sqrt(40 * 40 + minY * minY);
    const Case cases[] = {
        {"a still pad serves straight at the least speed",
         SideEnum::Red,
         {0, 0},
         {0, 0},
         {0, 6.6f}},
        {"a still pad reflects a ball within the limits", SideEnum::Red, {1, -7}, {0, 0}, {1, 7}},
        {"a fast swing is cut to the most, below the least forward",
         SideEnum::Red,
         {0, 0},
         {40, 0},
         {cutX, cutY}},
        {"a pull backward is forced forward", SideEnum::Red, {0, -7}, {0, -20}, {0, 6.6f}},
        {"blue reflects a ball within the limits", SideEnum::Blue, {0, 7}, {0, 0}, {0, -7}},
        {"blue's push backward is forced toward red", SideEnum::Blue, {0, 7}, {0, 9}, {0, -6.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PingpongNewApp app;
        app.Step(3);
        PingpongNew_Ball* b = app.Ball();
        b->CurrentTurn = c.Hitter;
        b->FlyVelocity = {c.Ball.x, c.Ball.y, 0};
        std::vector<SideEnum> hitters;
        engine::Subscriptions seen;
        seen.Add(b->OnCollision, nullptr, [&](SideEnum s) { hitters.push_back(s); });
        b->GetCollision(c.Pad);
        EXPECT_NEAR(b->FlyVelocity.x, c.Out.x, 1e-3f);
        EXPECT_NEAR(b->FlyVelocity.y, c.Out.y, 1e-3f);
        EXPECT_EQ(hitters, std::vector<SideEnum>{c.Hitter});
        // The other side is due next.
        EXPECT_NE(b->CurrentTurn, c.Hitter);
        EXPECT_EQ(b->CurrentPad, app.Pad(c.Hitter == SideEnum::Blue));
    }
}

// Red serves the first point; a pad put on the resting ball by a finger that lands
// there hits it straight ahead at the least speed. The ball rises to 1.5 times its size
// and falls back, lands after 2 x FlyUpTime (a sound and a mark where it lies), may then
// be hit by the receiver, and bounces to 1.25, where it stays.
TEST(PingpongNewBall, TheArcRisesFallsLandsAndBounces) {
    PingpongNewApp app;
    ASSERT_TRUE(app.StartPvp());
    PingpongNew_Ball* b = app.Ball();
    EXPECT_EQ(b->CurrentTurn, SideEnum::Red);
    EXPECT_EQ(b->CurrentPad, app.Pad(true));
    const int hits = app.CountSound("PingpongNew_Pad");
    app.Hold(true, app.BallAt());
    ASSERT_TRUE(app.StepUntil([&] { return app.CountSound("PingpongNew_Pad") > hits; }, 0.2));
    const double hitAt = engine::Time::NowPrecise();
    app.Lift(true);
    EXPECT_NEAR(b->FlyVelocity.x, 0, 1e-4f);
    EXPECT_NEAR(b->FlyVelocity.y, b->MinVelocity, 1e-4f);
    EXPECT_FALSE(b->CanGetHit) << "nobody hits it in flight";
    float top = 0;
    bool landed = false;
    const int marks = static_cast<int>(engine::FindObjectsOfType<PingpongNew_Effect>().size());
    while (!landed) {
        app.Step();
        top = std::max(top, b->transform()->LocalScale().x);
        landed = app.CountSound("PingpongNew_Table") > 0;
        ASSERT_LT(engine::Time::NowPrecise() - hitAt, 1.5);
    }
    EXPECT_NEAR(engine::Time::NowPrecise() - hitAt, 2 * b->FlyUpTime, 1.5 / 60);
    EXPECT_NEAR(top, 1.5f, 0.01f);
    EXPECT_TRUE(b->IsHitTableSide(SideEnum::Blue));
    EXPECT_TRUE(b->CanGetHit) << "it bounced on blue's half";
    const auto effects = engine::FindObjectsOfType<PingpongNew_Effect>();
    EXPECT_EQ(static_cast<int>(effects.size()), marks + 1);
    app.StepSeconds(b->FlyUpTime + 0.05);
    EXPECT_NEAR(b->transform()->LocalScale().x, 1.25f, 1e-3f);
    // The mark has faded and gone back to its pool.
    EXPECT_EQ(static_cast<int>(engine::FindObjectsOfType<PingpongNew_Effect>().size()), marks);
}

std::string LastScore(PingpongNewApp& app) {
    const auto* e = app.Hub().Last("OnSetScore");
    return e ? e->Args : "";
}

struct PointCase {
    const char* Name;
    Vector2 Swing;  // red's swing through the resting ball, from this far from it
    int Frames;
    const char* Score;
    int Landings;  // the ball's bounces heard over the point, and for a second after
    const char* Why;
};
class PingpongNewPoints : public ::testing::TestWithParam<PointCase> {};

// Who has the point, and that the loser serves the next one half a second later.
TEST_P(PingpongNewPoints, GoToTheRightSideAndTheLoserServes) {
    const PointCase& c = GetParam();
    PingpongNewApp app;
    ASSERT_TRUE(app.StartPvp());
    app.Hold(false, {-3.5f, 5.0f});  // blue keeps out of the ball's way
    ASSERT_TRUE(app.Swing(true, c.Swing, c.Frames));
    app.Hold(true, {-3.5f, -7.0f});  // and red, once it has hit, of the next serve's
    ASSERT_TRUE(app.UntilPoint(4)) << c.Why;
    EXPECT_EQ(LastScore(app), c.Score) << c.Why;
    const bool redWon = std::string(c.Score) == "1 0";
    const double at = engine::Time::NowPrecise();
    ASSERT_TRUE(app.UntilServe());
    EXPECT_NEAR(engine::Time::NowPrecise() - at, 0.5, 1.5 / 60);
    EXPECT_EQ(app.Ball()->CurrentTurn, redWon ? SideEnum::Blue : SideEnum::Red)
        << "the loser serves";
    const Vector2 serve = redWon ? app.Ball()->InitPos_Blue : app.Ball()->InitPos_Red;
    EXPECT_EQ(app.BallAt(), serve);
    EXPECT_TRUE(app.Ball()->CanGetHit);
    // Nothing more comes of the old point, not even of its arc: a ball gone from view
    // before it landed never lands, with its sound and mark, in the next point.
    app.StepSeconds(1.2);
    EXPECT_EQ(app.Hub().Count("OnSetScore"), 1) << c.Why;
    EXPECT_EQ(app.CountSound("PingpongNew_Table"), c.Landings) << c.Why;
}

INSTANTIATE_TEST_SUITE_P(
    Points, PingpongNewPoints,
    ::testing::Values(
        PointCase{"StraightServeNotReturned",
                  {0, -1.5f},
                  10,
                  "1 0",
                  1,
                  "it bounced on blue's half and left the view: the hitter's point"},
        PointCase{
            "SidewaysSwingOutOfViewBeforeLanding",
            {-2.4f, 0},
            3,
            "0 1",
            0,
            "it left the view before landing: the receiver's point, and its arc ends with it"},
        PointCase{"SlowSidewaysSwingLandsBesideTheTable",
                  {-1.2f, 0},
                  20,
                  "0 1",
                  1,
                  "it landed beside the table: the receiver's point"}),
    [](const auto& info) { return std::string(info.param.Name); });

// One point per settling though the ball stays out of view; the result before the final
// score; after it the guard stays, so nothing more is scored.
TEST(PingpongNewMatch, TheMatchEndsAtWinScoreWithOneResult) {
    PingpongNewApp app;
    ASSERT_TRUE(app.StartPvp());
    app.Gm()->CurrentScore = {6, 3};
    app.Hold(false, {-3.5f, 5.0f});
    ASSERT_TRUE(app.Swing(true, {0, -1.5f}, 10));
    ASSERT_TRUE(app.UntilPoint(4));
    const auto& events = app.Hub().Events;
    EXPECT_EQ(events.back().Name, "OnSetScore");
    EXPECT_EQ(events.back().Args, "7 3");
    EXPECT_EQ(events[events.size() - 2].Name, "OnGameOver");
    EXPECT_EQ(events[events.size() - 2].Args, "Red");
    app.StepSeconds(1);
    EXPECT_TRUE(app.Gm()->IsChangingScore);
    EXPECT_EQ(app.Hub().Count("OnSetScore"), 1);
    testing::ExpectResultPanelThenHome(app, "RED WIN");
}

// A pad follows its finger at its offset; its velocity is the finger's since the last
// frame while it drags, and nothing at the touch's start and end. Against the bot blue's
// half moves nothing.
TEST(PingpongNewPads, VelocityComesFromTheFinger) {
    PingpongNewApp app;
    ASSERT_TRUE(app.StartBot(framework::BotLevel::Normal));
    PingpongNew_Pad* red = app.Pad(true);
    app.Touch(1).DownWorld({-2, -6});
    app.Step();
    EXPECT_EQ(red->CurrentVelocity, Vector2(0, 0));
    EXPECT_EQ(app.PadAt(true), Vector2(-2, -6) + red->Offset);
    app.Touch(1).MoveToWorld({-1.5f, -6});
    app.Step();
    EXPECT_NEAR(red->CurrentVelocity.x, 0.5f * 60, 0.5f);
    EXPECT_NEAR(red->CurrentVelocity.y, 0, 1e-3f);
    app.Step();
    EXPECT_NEAR(red->CurrentVelocity.x, 0, 1e-3f) << "a finger that stays still";
    app.Touch(1).Up();
    app.Step();
    EXPECT_EQ(red->CurrentVelocity, Vector2(0, 0));

    const Vector2 blue = app.PadAt(false);
    app.Touch(2).DownWorld({1, 4});
    app.Step(3);
    app.Touch(2).MoveToWorld({2, 3});
    app.Step(3);
    app.Touch(2).Up();
    EXPECT_EQ(app.PadAt(false), blue);
}

}  // namespace
}  // namespace games
