// The bone-capture bot: where it walks at each level (the loose bone, the red carrier,
// its flee target while it carries), how a stun and a slow-down set its pace, and the
// flee target's wander (random on Easy and Normal, the square's loop on Hard).
#include <gtest/gtest.h>

#include <cmath>

#include "games/chase/bonecapture/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using testing::BoneCaptureApp;

// Without the bone it walks at the bone, then at the red dog who carries it; with the
// bone it walks after its flee target. The target stands still unless the bot carries.
TEST(BoneCaptureBot, WalksAtTheBoneTheCarrierOrItsFleeTarget) {
    for (BotLevel level : {BotLevel::Easy, BotLevel::Normal, BotLevel::Hard}) {
        SCOPED_TRACE(framework::ToString(level));
        BoneCaptureApp app(3);
        ASSERT_TRUE(app.StartBot(level));
        auto* blue = app.Blue();
        auto* point = app.Point();
        const Vector2 pointAt = BoneCaptureApp::At(point);
        const float before = (BoneCaptureApp::At(blue) - Vector2(0, 0)).Magnitude();
        app.StepSeconds(0.5);
        EXPECT_EQ(blue->Agent->Destination(), Vector2(0, 0));
        EXPECT_LT((BoneCaptureApp::At(blue) - Vector2(0, 0)).Magnitude(), before - 0.5f);
        EXPECT_TRUE(blue->IsCanRunAnimation);
        // Red has it: the bot goes after red; the target waits.
        app.RedPicksUp();
        app.Steer(true, {1, 0});
        app.StepSeconds(0.5);
        EXPECT_EQ(blue->Agent->Destination(), Vector2(app.Bone()->transform()->Position()));
        EXPECT_EQ(BoneCaptureApp::At(point), pointAt);
        // Blue has it: the target sets off and the bot follows it.
        app.Release(true);
        app.Gm()->OnIsRedHaveBone.Raise(false);
        app.Gm()->OnIsBlueHaveBone.Raise(true);
        app.Step(2);
        EXPECT_NE(BoneCaptureApp::At(point), pointAt);
        // (The target moves after the bot has looked this frame.)
        EXPECT_LT((blue->Agent->Destination() - BoneCaptureApp::At(point)).Magnitude(),
                  point->Speed / 50);
    }
}

// Stunned, it stands for 2 seconds and then walks again; stunned while slowed it keeps
// walking at 1.5 until the slow-down ends.
TEST(BoneCaptureBot, AStunStandsItUnlessItIsSlowed) {
    BoneCaptureApp app;
    ASSERT_TRUE(app.StartBot(BotLevel::Normal));
    auto* blue = app.Blue();
    app.Gm()->OnIsBlueStunned.Raise(true);
    app.Step();
    EXPECT_EQ(blue->Agent->Speed, 0);
    const Vector2 at = BoneCaptureApp::At(blue);
    app.StepSeconds(1.5);
    EXPECT_LT((BoneCaptureApp::At(blue) - at).Magnitude(), 0.1f);
    ASSERT_TRUE(app.StepUntil([&] { return !blue->IsStunned; }, 1));
    EXPECT_EQ(blue->Agent->Speed, blue->SpeedInit);
    EXPECT_EQ(blue->TimeStunned, 2);

    app.Gm()->OnIsBlueSlowed.Raise(true);
    app.Gm()->OnIsBlueStunned.Raise(true);
    app.Step();
    EXPECT_EQ(blue->Agent->Speed, 1.5f);
    ASSERT_TRUE(app.StepUntil([&] { return !blue->IsSlowed; }, 2.1));
    EXPECT_EQ(blue->Agent->Speed, blue->SpeedInit);
}

// The flee target's next waypoint per level: Easy and Normal a spot with whole numbers
// from -8 to 7; Hard the loop's next corner or side, back to the first after the 14th.
// It holds still in the frame it arrives.
TEST(BoneCaptureBot, TheFleeTargetsNextWaypointByLevel) {
    struct Case {
        BotLevel Level;
        int Count;      // DestinationCount before the arrival
        Vector2 From;   // the waypoint it arrives at
        int NextCount;  // after
        bool Loop;      // the next waypoint is the loop's
        Vector2 Next;
    };
    const Case cases[] = {
        {BotLevel::Easy, 0, {3, -2}, 0, false, {}},
        {BotLevel::Normal, 0, {3, -2}, 0, false, {}},
        // The first random spot, or (-7.5, 7.5) after the loop's end: count 0, then 1.
        {BotLevel::Hard, 0, {3, -2}, 1, true, {4, 7.5f}},
        {BotLevel::Hard, 5, {7.5f, -4}, 6, true, {7.5f, -7.5f}},
        {BotLevel::Hard, 13, {-7.5f, 4}, 0, true, {-7.5f, 7.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(framework::ToString(c.Level) + " " + std::to_string(c.Count));
        BoneCaptureApp app(7);
        ASSERT_TRUE(app.StartBot(c.Level));
        auto* point = app.Point();
        point->DestinationCount = c.Count;
        point->WayPoint = c.From;
        BoneCaptureApp::Put(point, c.From + Vector2(0.02f, 0));
        app.Gm()->OnIsBlueHaveBone.Raise(true);
        ASSERT_TRUE(app.StepUntil([&] { return point->WayPoint != c.From; }, 1));
        EXPECT_EQ(BoneCaptureApp::At(point), c.From) << "it holds still the frame it arrives";
        EXPECT_EQ(point->DestinationCount, c.NextCount);
        if (c.Loop) {
            EXPECT_EQ(point->WayPoint, c.Next);
        } else {
            EXPECT_EQ(point->WayPoint.x, std::round(point->WayPoint.x));
            EXPECT_EQ(point->WayPoint.y, std::round(point->WayPoint.y));
            EXPECT_GE(point->WayPoint.x, -8);
            EXPECT_LE(point->WayPoint.x, 7);
            EXPECT_GE(point->WayPoint.y, -8);
            EXPECT_LE(point->WayPoint.y, 7);
        }
        app.Step();
        EXPECT_NE(BoneCaptureApp::At(point), c.From) << "and moves on from the next";
    }
}

}  // namespace
}  // namespace games
