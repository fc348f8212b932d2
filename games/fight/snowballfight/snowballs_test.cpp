// SnowballFight's snowballs as players throw them: the flick measured over its last
// tenth of a second (the whole of a shorter one) at one speed, a still finger dropping
// the snowball, the endings at a border and at the other snowball, a release that never
// reached the snowball, and a reused snowball that forgets its last throw.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/time.h"
#include "games/fight/snowballfight/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using testing::SnowballFightApp;
constexpr int kRed = SnowballFightApp::RedFinger;
constexpr int kBlue = SnowballFightApp::BlueFinger;

std::vector<SnowballFight_RedSnowballFX*> Bursts() {
    std::vector<SnowballFight_RedSnowballFX*> out;
    for (auto* fx : engine::FindObjectsOfType<SnowballFight_RedSnowballFX>())
        if (fx->gameObject()->ActiveSelf()) out.push_back(fx);
    return out;
}

// The finger's path, one point a frame from landing to the last frame before it lifts.
struct FlickCase {
    const char* Name;
    std::vector<Vector2> Path;
    Vector2 Expected;  // the throw's direction
};

std::vector<Vector2> Line(Vector2 from, Vector2 step, int frames) {
    std::vector<Vector2> out;
    for (int i = 0; i < frames; ++i) out.push_back(from + step * static_cast<float>(i));
    return out;
}

std::vector<FlickCase> FlickCases() {
    // A second of slow drag to the right that turns up for its last fifth of a second:
    // only the turn counts.
    std::vector<Vector2> turn = Line({-1, -3.5f}, {0.02f, 0}, 48);
    for (Vector2 p : Line(turn.back() + Vector2(0, 0.05f), {0, 0.05f}, 12)) turn.push_back(p);
    return {
        // 0.05 s from landing to lift (three samples): measured from the landing.
        {"ShortFlickFromItsFirstSample", Line({0, -3}, {0.3f, 0.3f}, 3),
         Vector2(1, 1).Normalized()},
        {"LongDragByItsLastTenth", turn, {0, 1}},
        // The same way, ten times faster: the same throw.
        {"FastFlickSameWay", Line({0.5f, -3.5f}, {-0.4f, 0.8f}, 4), Vector2(-1, 2).Normalized()},
        {"SlowDragSameWay", Line({0.5f, -3.5f}, {-0.01f, 0.02f}, 40), Vector2(-1, 2).Normalized()},
    };
}

class SnowballFlick : public ::testing::TestWithParam<FlickCase> {};

TEST_P(SnowballFlick, FliesTheWayTheDragEndedAtOneSpeed) {
    const FlickCase& c = GetParam();
    SnowballFightApp app;
    ASSERT_TRUE(app.StartPvp());
    ASSERT_TRUE(app.WaitReady(true));
    SnowballFight_RedSnow* ball = app.InPlay(true);
    app.Touch(kRed).DownWorld(c.Path[0]);
    app.Step();
    // It jumps to the finger and follows it.
    EXPECT_EQ(app.At(ball->gameObject()->name()), c.Path[0]);
    for (size_t i = 1; i < c.Path.size(); ++i) {
        app.Touch(kRed).MoveToWorld(c.Path[i]);
        app.Step();
    }
    EXPECT_EQ(app.At(ball->gameObject()->name()), c.Path.back());
    EXPECT_EQ(ball->TouchDataList.size(), c.Path.size());
    app.Lift(kRed);
    const Vector2 v = ball->SelfRigidbody2D->Velocity();
    EXPECT_NEAR(v.Magnitude(), 20, 1e-3f);
    EXPECT_NEAR(Vector2::Dot(v.Normalized(), c.Expected), 1, 1e-4f) << v.ToString();
    EXPECT_FALSE(ball->IsCanControl);
    EXPECT_EQ(app.CountSound("SnowballFight_Fly"), 1);
    // Thrown, it follows no finger any more.
    const Vector2 before = app.At(ball->gameObject()->name());
    app.Touch(kRed).DownWorld({1, -2});
    app.Step(3);
    EXPECT_NE(app.At(ball->gameObject()->name()), Vector2(1, -2));
    EXPECT_GT(Vector2::Distance(app.At(ball->gameObject()->name()), before), 0.2f);
}

INSTANTIATE_TEST_SUITE_P(SnowballFight, SnowballFlick, ::testing::ValuesIn(FlickCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

// A finger that stood still for the last tenth of a second drops the snowball: the throw
// sound, no flight, a slide of DeltaY in half a second and gone; the next one comes in
// at once.
TEST(SnowballFightSnowballs, AStillFingerDropsTheSnowball) {
    SnowballFightApp app;
    ASSERT_TRUE(app.StartPvp());
    ASSERT_TRUE(app.WaitReady(true));
    SnowballFight_RedSnow* ball = app.InPlay(true);
    app.Hold(kRed, {0.5f, -2}, {0.5f, 0});
    app.Step(7);
    app.Lift(kRed);
    EXPECT_EQ(app.CountSound("SnowballFight_Fly"), 1);
    EXPECT_EQ(ball->SelfRigidbody2D->Velocity(), Vector2(0, 0));
    EXPECT_EQ(ball->SelfCircleCollider2D, nullptr) << "out of play";
    ASSERT_EQ(app.Snowballs(true).size(), 2u) << "the next one is already sliding in";
    SnowballFight_RedSnow* next = app.InPlay(true);
    ASSERT_NE(next, ball);
    EXPECT_NEAR(next->transform()->Position().y, -5.5f, 0.05f);
    const double dropped = engine::Time::Now();
    ASSERT_TRUE(app.StepUntil([&] { return !ball->gameObject()->ActiveSelf(); }, 1));
    EXPECT_NEAR(engine::Time::Now() - dropped, 0.5, 1.5 / 60);
    EXPECT_NEAR(ball->transform()->Position().y, -2 + ball->DeltaY, 1e-3f);
    EXPECT_TRUE(Bursts().empty());
    EXPECT_EQ(app.Scores(), std::vector<std::string>{"0 0"});
}

// A throw that misses every yeti ends at a border: a new snowball, no point, no burst.
TEST(SnowballFightSnowballs, AMissEndsAtABorder) {
    struct Case {
        const char* Name;
        Vector2 Dir;
        const char* Border;
    };
    for (const Case& c :
         {Case{"Left", {-1, 0.2f}, "LeftBorder"}, Case{"Right", {1, -0.1f}, "RightBorder"},
          Case{"Down", {0.1f, -1}, "BottomBorder"}}) {
        SCOPED_TRACE(c.Name);
        SnowballFightApp app;
        ASSERT_TRUE(app.StartPvp());
        ASSERT_TRUE(app.WaitReady(true));
        SnowballFight_RedSnow* ball = app.InPlay(true);
        app.Flick(kRed, {0, -2.5f}, c.Dir);
        ASSERT_TRUE(app.StepUntil([&] { return !ball->gameObject()->ActiveSelf(); }, 1));
        // It left the view on that side and ended at the border there, well outside.
        const engine::Vector3 last = ball->transform()->Position();
        const Vector2 border = app.Yeti(c.Border);
        if (border.x != 0)
            EXPECT_GT(last.x * border.x, 0.7f * border.x * border.x) << last.ToString();
        else
            EXPECT_GT(last.y * border.y, 0.7f * border.y * border.y) << last.ToString();
        EXPECT_EQ(app.Snowballs(true).size(), 1u);
        EXPECT_NE(app.InPlay(true), nullptr);
        EXPECT_TRUE(Bursts().empty());
        EXPECT_EQ(app.Scores(), std::vector<std::string>{"0 0"});
        EXPECT_EQ(
            app.CountSound("SnowballFight_HitYeti") + app.CountSound("SnowballFight_HitSnowball"),
            0);
    }
}

// Two snowballs that meet both burst and both come back, each with its own burst and
// sound and no point; a snowball held under a finger meets one in the same way, and the
// next one comes to the finger still held.
TEST(SnowballFightSnowballs, SnowballsThatMeetBothBurst) {
    SnowballFightApp app;
    ASSERT_TRUE(app.StartPvp());
    ASSERT_TRUE(app.WaitReady(true));
    ASSERT_TRUE(app.WaitReady(false));
    // Red straight up the middle, into blue's resting snowball.
    SnowballFight_RedSnow* red = app.InPlay(true);
    SnowballFight_RedSnow* blue = app.InPlay(false);
    app.Flick(kRed, {0, -3}, {0, 1});
    ASSERT_TRUE(app.StepUntil([&] { return !red->gameObject()->ActiveSelf(); }, 1));
    EXPECT_FALSE(blue->gameObject()->ActiveSelf());
    EXPECT_EQ(app.CountSound("SnowballFight_HitSnowball"), 2);
    std::vector<SnowballFight_RedSnowballFX*> bursts = Bursts();
    ASSERT_EQ(bursts.size(), 2u);
    int blueBursts = 0;
    for (auto* fx : bursts) {
        blueBursts += dynamic_cast<SnowballFight_BlueSnowballFX*>(fx) != nullptr;
        EXPECT_EQ(fx->transform()->Rotation(), engine::Quaternion()) << "a meeting is not turned";
    }
    EXPECT_EQ(blueBursts, 1);
    EXPECT_EQ(app.Snowballs(true).size(), 1u);
    EXPECT_EQ(app.Snowballs(false).size(), 1u);
    EXPECT_EQ(app.Scores(), std::vector<std::string>{"0 0"});

    // Red holds its next snowball up the middle; blue throws down the middle into it.
    ASSERT_TRUE(app.WaitReady(true));
    ASSERT_TRUE(app.WaitReady(false));
    red = app.InPlay(true);
    app.Hold(kRed, {0, -1.5f}, {0, 0.2f});
    app.Flick(kBlue, {0, 3}, {0, -1});
    ASSERT_TRUE(app.StepUntil([&] { return !red->gameObject()->ActiveSelf(); }, 1));
    EXPECT_EQ(app.CountSound("SnowballFight_HitSnowball"), 4);
    // The finger still down: the new snowball slides in and then comes to it.
    ASSERT_TRUE(app.WaitReady(true));
    app.Step();
    EXPECT_EQ(app.At(app.InPlay(true)->gameObject()->name()), Vector2(0, -1.3f));
    app.Lift(kRed);
}

// A finger already down while the snowball slid in, lifted before any sample reached
// it: nothing happens and the snowball stays ready.
TEST(SnowballFightSnowballs, AReleaseWithNoSampleIsIgnored) {
    SnowballFightApp app;
    ASSERT_TRUE(app.StartPvp());
    app.Touch(kRed).DownWorld({1, -2});
    ASSERT_TRUE(app.WaitReady(true));
    SnowballFight_RedSnow* ball = app.InPlay(true);
    EXPECT_TRUE(ball->TouchDataList.empty());
    app.Lift(kRed);
    EXPECT_TRUE(ball->IsCanControl);
    EXPECT_EQ(ball->SelfRigidbody2D->Velocity(), Vector2(0, 0));
    EXPECT_EQ(app.CountSound("SnowballFight_Fly"), 0);
    EXPECT_EQ(app.At(ball->gameObject()->name()), Vector2(0, -5));
}

// A snowball used again keeps nothing of its last throw: a short flick with it is
// measured from its own landing, not from where the finger left it last time.
TEST(SnowballFightSnowballs, AReusedSnowballForgetsItsLastThrow) {
    SnowballFightApp app;
    ASSERT_TRUE(app.StartPvp());
    ASSERT_TRUE(app.WaitReady(true));
    SnowballFight_RedSnow* first = app.InPlay(true);
    app.Flick(kRed, {0, -3}, {1, 0});  // out at the right border
    ASSERT_TRUE(app.WaitReady(true));
    app.Flick(kRed, {0, -3}, {-1, 0});  // and the next one at the left
    // The third snowball is the first again, sliding in; the finger lands meanwhile.
    ASSERT_TRUE(app.StepUntil([&] { return app.InPlay(true) == first; }, 1));
    EXPECT_TRUE(first->TouchDataList.empty());
    app.Touch(kRed).DownWorld({-1, -2});
    ASSERT_TRUE(app.WaitReady(true));
    app.Step();
    app.Touch(kRed).MoveToWorld({-1.3f, -2});
    app.Step();
    app.Touch(kRed).MoveToWorld({-1.6f, -2});
    app.Step();
    app.Lift(kRed);
    const Vector2 v = first->SelfRigidbody2D->Velocity();
    EXPECT_NEAR(v.x, -20, 1e-3f);
    EXPECT_NEAR(v.y, 0, 1e-3f);
}

}  // namespace
}  // namespace games
