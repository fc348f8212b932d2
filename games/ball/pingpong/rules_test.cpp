// Table tennis rules, played through the menu with fingers: where a served ball ends
// and who gets the point, the receiver's pad passing through a ball that has not
// bounced, the height animation's timing, the pads' areas, the hard-hit speed and the
// pause between points.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/time.h"
#include "games/ball/pingpong/test_table.h"

namespace games {
namespace {

using engine::Vector2;
using engine::Vector3;
using testing::PingPongTable;

enum class Who { Server, Receiver };

struct JudgementCase {
    const char* Name;
    Vector2 ServeOffset;  // the server's pad from the ball (red's view)
    bool ReceiverHolds;   // the receiver holds its pad at ReceiverAt
    Vector2 ReceiverAt;   // as when red serves (mirrored lengthwise when blue serves)
    Who Winner;
    int Hits;           // pad hits in the point
    bool BouncedFirst;  // the ball had bounced when it left the table
};

// Failure messages name the case.
void PrintTo(const JudgementCase& c, std::ostream* os) {
    *os << c.Name;
}

class Judgement : public ::testing::TestWithParam<JudgementCase> {};

// Each point is played twice: by the first server, and (after the second point) by the
// other side, so both ends of the table are judged.
TEST_P(Judgement, TheBallsLastBounceBeforeLeavingDecidesThePoint) {
    const JudgementCase& c = GetParam();
    PingPongTable t;
    ASSERT_TRUE(t.StartTwoPlayers());
    bool servers[4] = {};
    for (int point = 0; point < 4; ++point) {
        SCOPED_TRACE(point);
        const bool redServes = t.RedServes();
        servers[point] = redServes;
        const int red0 = t.Manager->ScoreRed, blue0 = t.Manager->ScoreBlue;
        const int hits0 = t.App.CountSound("PingPongPad");
        // The receiver holds its pad in the ball's way, or well out of it.
        const float sign = redServes ? 1.0f : -1.0f;
        const Vector2 receiver = c.ReceiverHolds ? c.ReceiverAt : Vector2(400, 700);
        t.Hold(!redServes, {receiver.x, sign * receiver.y});
        ASSERT_TRUE(t.Serve(c.ServeOffset));
        bool bouncedWhenOut = false;
        ASSERT_TRUE(t.App.StepUntil(
            [&] {
                if (t.Ball->IsBallGoOut && !bouncedWhenOut) bouncedWhenOut = t.Ball->IsTouchTable;
                return t.App.Hub().Count("OnSetScore") > point;
            },
            8));
        t.Lift(!redServes);
        const bool serverWon =
            redServes ? t.Manager->ScoreRed == red0 + 1 : t.Manager->ScoreBlue == blue0 + 1;
        EXPECT_EQ(t.Manager->ScoreRed + t.Manager->ScoreBlue, red0 + blue0 + 1);
        EXPECT_EQ(serverWon, c.Winner == Who::Server);
        EXPECT_EQ(t.App.CountSound("PingPongPad") - hits0, c.Hits);
        EXPECT_EQ(bouncedWhenOut, c.BouncedFirst);
        EXPECT_EQ(t.LastScore(),
                  std::to_string(t.Manager->ScoreRed) + " " + std::to_string(t.Manager->ScoreBlue));
        t.AfterPoint();
    }
    // Two serves each.
    EXPECT_EQ(servers[0], servers[1]);
    EXPECT_NE(servers[1], servers[2]);
    EXPECT_EQ(servers[2], servers[3]);
    EXPECT_EQ(t.App.Hub().Count("OnGameOver"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Points, Judgement,
    ::testing::Values(
        // Straight down the table: it bounces on the far half and flies out past the end.
        JudgementCase{"StraightServeIsTheServers", {0, -100}, false, {}, Who::Server, 1, true},
        // The pad lands exactly on the resting ball: it still goes, straight ahead.
        JudgementCase{"DeadCentreServeGoesStraightAhead", {0, 0}, false, {}, Who::Server, 1, true},
        // Met far off the pad's centre: it crosses out over the side before its bounce.
        JudgementCase{
            "WideBeforeTheBounceIsTheReceivers", {110, -30}, false, {}, Who::Receiver, 1, false},
        // Met behind the pad: back over the server's own end before any bounce.
        JudgementCase{"BackwardsIsTheReceivers", {0, 100}, false, {}, Who::Receiver, 1, false},
        // At an angle: the bounce comes first, then it leaves over the side.
        JudgementCase{
            "WideAfterTheBounceIsTheServers", {-40, -110}, false, {}, Who::Server, 1, true},
        // The receiver's pad stands in the ball's way: the ball passes through it until
        // it bounces, is then met behind the pad's centre and goes back over the
        // receiver's own end before bouncing again: the receiver's fault.
        JudgementCase{
            "ReceiverHitsOnlyAfterTheBounce", {0, -100}, true, {0, 580}, Who::Server, 2, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(PingPong, TheHeightAnimationBouncesAtTwoStepsAndTheShadowStaysLow) {
    PingPongTable t;
    ASSERT_TRUE(t.StartTwoPlayers());
    const float step = t.Ball->TimeToScale / t.Ball->LevelFactor;
    EXPECT_FLOAT_EQ(t.Ball->LevelFactor, 1.25f);  // the default bot level, in both modes
    // The receiver keeps out of the ball's way.
    t.Hold(!t.RedServes(), {400, t.RedServes() ? 700.0f : -700.0f});
    ASSERT_TRUE(t.Serve({0, -100}, /*gently=*/true));
    EXPECT_FLOAT_EQ(t.Ball->SpeedBall,
                    t.Ball->LevelFactor * t.Ball->HeightScreen * t.Ball->SpeedFactor);
    double hit = 0;
    for (const auto& play : t.App.Sounds())
        if (play.Clip == "PingPongPad") hit = play.Time;
    auto at = [&](double s) {
        t.App.StepUntil([&] { return engine::Time::NowPrecise() >= hit + s - 1e-4; }, 5);
    };
    at(step);
    EXPECT_NEAR(t.Ball->BallTransform->LocalScale().x, t.Ball->ScaleUp.x, 0.05f);
    EXPECT_NEAR(t.Ball->ShadowTransform->LocalScale().x, t.Ball->ScaleDown.x, 0.05f);
    EXPECT_FALSE(t.Ball->IsTouchTable);
    EXPECT_EQ(t.App.CountSound("PingPongTable"), 0);
    at(2 * step + 0.02);
    EXPECT_TRUE(t.Ball->IsTouchTable);
    EXPECT_EQ(t.App.CountSound("PingPongTable"), 1);
    EXPECT_NEAR(t.Ball->ShadowTransform->LocalScale().x, 1.0f, 0.05f);
    at(3 * step);
    EXPECT_NEAR(t.Ball->BallTransform->LocalScale().x, t.Ball->ScaleUp.x, 0.05f);
    at(3 * step + 0.04);
    EXPECT_NEAR(t.Ball->ShadowTransform->LocalScale().x, t.Ball->ScaleDown.x, 1e-4f);
    EXPECT_FALSE(t.Ball->IsBallGoOut);
    // Leaving the table stops both animations where they are, until the next serve.
    ASSERT_TRUE(t.App.StepUntil([&] { return t.Ball->IsBallGoOut; }, 2));
    const Vector3 frozen = t.Ball->BallTransform->LocalScale();
    t.App.Step(5);
    EXPECT_EQ(t.Ball->BallTransform->LocalScale().x, frozen.x);
    EXPECT_NEAR(t.Ball->ShadowTransform->LocalScale().x, t.Ball->ScaleDown.x, 1e-4f);
    EXPECT_EQ(t.App.CountSound("PingPongTable"), 1);
    ASSERT_TRUE(t.UntilPoint());
    EXPECT_EQ(t.Ball->BallTransform->LocalScale(), Vector3(1, 1, 0));
    EXPECT_EQ(t.Ball->ShadowTransform->LocalScale(), Vector3(1, 1, 0));
    // The bounce effects flashed for a tenth of a second.
    for (auto* e : t.Ball->EffectList) EXPECT_FALSE(e->ActiveSelf());
}

struct AreaCase {
    const char* Name;
    bool Red;        // the side whose finger it is
    Vector2 Finger;  // the finger, canvas units
    Vector2 Pad;     // expected pad, in canvas widths and heights
};

void PrintTo(const AreaCase& c, std::ostream* os) {
    *os << c.Name;
}

class PadArea : public ::testing::TestWithParam<AreaCase> {};

TEST_P(PadArea, APadStaysOnItsOwnSideWhateverTheFingerDoes) {
    const AreaCase& c = GetParam();
    PingPongTable t;
    ASSERT_TRUE(t.StartTwoPlayers());
    PingPong_Pad* pad = c.Red ? static_cast<PingPong_Pad*>(t.Red) : t.Blue;
    const float W = pad->WidthScreen, H = pad->HeightScreen;
    const float f = pad->Factor;
    t.App.Touch(c.Red ? 1 : 2).DownWorld({c.Finger.x / f, c.Finger.y / f});
    t.App.Step(3);
    Vector3 p = pad->transform()->LocalPosition();
    EXPECT_NEAR(p.x, c.Pad.x * W, 0.5f);
    EXPECT_NEAR(p.y, c.Pad.y * H, 0.5f);
    EXPECT_EQ(p.z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Fingers, PadArea,
    ::testing::Values(
        // Red's pad sits half a world unit (a tenth of the canvas height) ahead of the
        // finger, blue's under it.
        AreaCase{"RedAheadOfTheFinger", true, {100, -600}, {100.0f / 1080, -600.0f / 1920 + 0.05f}},
        AreaCase{"RedOnTheCentreLine", true, {0, -96}, {0, -0.11f}},
        AreaCase{"RedBottomLeftCorner", true, {-540, -955}, {-0.5f, -0.42f}},
        AreaCase{"RedHighOnTheRight", true, {520, -150}, {520.0f / 1080, -0.11f}},
        AreaCase{"BlueUnderTheFinger", false, {-200, 500}, {-200.0f / 1080, 500.0f / 1920}},
        AreaCase{"BlueNearTheCentreLine", false, {300, 40}, {300.0f / 1080, 0.11f}},
        AreaCase{"BlueTopRightCorner", false, {540, 955}, {0.5f, 0.42f}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(PingPong, APadAtNineteenHundredUnitsASecondHitsHarder) {
    PingPongTable t;
    ASSERT_TRUE(t.StartTwoPlayers());
    const float base = t.Ball->LevelFactor * t.Ball->HeightScreen * t.Ball->SpeedFactor;
    EXPECT_FLOAT_EQ(t.Ball->CheckVelocity(1899.9f), base);
    EXPECT_FLOAT_EQ(t.Ball->CheckVelocity(1900), base * 1.15f);
    // A swing that jumps the pad 400 units in one frame is well above it.
    ASSERT_TRUE(t.Serve({0, -100}));
    EXPECT_FLOAT_EQ(t.Ball->SpeedBall, base * 1.15f);
}

TEST(PingPong, BluesReturnIsBentByRedsSidewaysMoveAtRedsLastHit) {
    PingPongTable t;
    ASSERT_TRUE(t.StartTwoPlayers());
    if (!t.RedServes()) {  // blue gives its two serves away: back over its own end
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(t.Serve({0, 100}));
            ASSERT_TRUE(t.UntilPoint());
            t.AfterPoint();
        }
    }
    ASSERT_TRUE(t.RedServes());
    const int hits0 = t.App.CountSound("PingPongPad");
    // Red swings up and to the right into the ball, meeting it dead centre from below.
    Vector3 b = t.BallPos();
    t.Hold(true, {b.x - 90, b.y - 280});
    t.App.Step(2);
    t.MoveTo(true, {b.x, b.y - 100});
    ASSERT_TRUE(t.App.StepUntil([&] { return t.App.CountSound("PingPongPad") == hits0 + 1; }, 1));
    t.Lift(true);
    // The pad moved (90, 180) in its last frame.
    EXPECT_NEAR(t.Ball->TargetDirection.x, 1 / std::sqrt(5.0f), 1e-3f);
    EXPECT_LT(t.Ball->BallDirection.x, -0.2f);  // pushed away from the swing
    // Blue stands on the ball's line and meets it after the bounce.
    ASSERT_TRUE(t.App.StepUntil([&] { return t.Ball->IsTouchTable; }, 2));
    const Vector3 dir = t.Ball->BallDirection;
    const Vector3 pad = t.BallPos() + dir * 160;
    t.Hold(false, {pad.x, pad.y});
    ASSERT_TRUE(t.App.StepUntil([&] { return t.App.CountSound("PingPongPad") == hits0 + 2; }, 1));
    t.Lift(false);
    // The return is bent by red's old swing, not by blue's own movement.
    const Vector2 v = Vector2(-t.Ball->VectorToBall.x, t.Ball->VectorToBall.y).Normalized();
    const Vector2 bent = Vector2(v.x - 0.5f / std::sqrt(5.0f), v.y).Normalized();
    EXPECT_NEAR(t.Ball->BallDirection.x, bent.x, 1e-4f);
    EXPECT_NEAR(t.Ball->BallDirection.y, bent.y, 1e-4f);
    EXPECT_NEAR(t.Ball->TargetDirection.x, 1 / std::sqrt(5.0f), 1e-3f);
}

TEST(PingPong, TheTrailFollowsBehindTheFlyingBallOnly) {
    PingPongTable t;
    ASSERT_TRUE(t.StartTwoPlayers());
    auto* trail = engine::FindObjectOfType<PingPong_BallTailScripts>();
    ASSERT_TRUE(trail && trail->Lr);
    ASSERT_EQ(trail->Lr->PositionCount(), 3);
    const Vector3 ball = t.Ball->BallTransform->Position();
    t.App.Step();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(trail->Lr->GetPosition(i), ball) << i;  // no line
    t.Hold(!t.RedServes(), {400, t.RedServes() ? 700.0f : -700.0f});
    ASSERT_TRUE(t.Serve({-60, -100}));
    t.App.Step(3);
    // One world unit apart, behind the ball: against its direction of flight.
    const Vector3 dir = t.Ball->BallDirection;
    const Vector3 head = trail->Lr->GetPosition(0);
    EXPECT_EQ(head, t.Ball->BallTransform->Position());
    EXPECT_EQ(trail->Lr->GetPosition(1), head - dir);
    EXPECT_EQ(trail->Lr->GetPosition(2), head - dir * 2);
}

TEST(PingPong, BetweenPointsThePadsGlideHomeAndIgnoreFingersForHalfASecond) {
    PingPongTable t;
    ASSERT_TRUE(t.StartTwoPlayers());
    const bool red = t.RedServes();
    const float sign = red ? 1.0f : -1.0f;
    PingPong_Pad* server = red ? static_cast<PingPong_Pad*>(t.Red) : t.Blue;
    PingPong_Pad* receiver = red ? static_cast<PingPong_Pad*>(t.Blue) : t.Red;
    t.Hold(!red, {400, sign * 700});
    ASSERT_TRUE(t.Serve({0, 100}));  // straight back out over the server's own end
    ASSERT_TRUE(t.App.StepUntil([&] { return t.Ball->IsBallGoOut; }, 2));
    t.Lift(!red);
    const double out = engine::Time::NowPrecise();
    EXPECT_TRUE(t.Red->IsNextTurn);
    EXPECT_TRUE(t.Blue->IsNextTurn);
    // A finger lands at once: the server's pad does not follow it yet.
    t.Hold(red, {200, -sign * 600});
    t.App.StepUntil([&] { return engine::Time::NowPrecise() >= out + 0.45; }, 1);
    EXPECT_TRUE(server->IsNextTurn);
    EXPECT_NE(server->transform()->LocalPosition().x, 200.0f);
    // The receiver glided home meanwhile.
    EXPECT_EQ(t.App.Hub().Count("OnSetScore"), 1);
    Vector3 r = receiver->transform()->LocalPosition();
    EXPECT_NEAR(r.x, receiver->FirstPos.x, 1e-3f);
    EXPECT_NEAR(r.y, receiver->FirstPos.y, 1e-3f);
    // Half a second after the ball left, the pads answer fingers again.
    t.App.StepUntil([&] { return engine::Time::NowPrecise() >= out + 0.5; }, 1);
    EXPECT_FALSE(server->IsNextTurn);
    t.App.Step();
    EXPECT_NEAR(server->transform()->LocalPosition().x, 200.0f, 1e-3f);
}

}  // namespace
}  // namespace games
