// The bone-capture field: the bone going from dog to dog, the vacuum robot's wander and
// its stun, the water's slow-down with its footprints, and the halves' cameras held
// inside the field.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/time.h"
#include "games/chase/bonecapture/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using testing::BoneCaptureApp;

// A second catch moves the bone from one dog to the other at once, with the same place
// in front of the dog; the ring is gone from the first catch on.
TEST(BoneCaptureField, TheBoneRidesOnWhoeverCaughtItLast) {
    BoneCaptureApp app;
    ASSERT_TRUE(app.StartPvp());
    auto* bone = app.Bone();
    ASSERT_TRUE(bone->BoneRound->ActiveSelf());
    for (BoneCapture_Dog* dog :
         {static_cast<BoneCapture_Dog*>(app.Red()), static_cast<BoneCapture_Dog*>(app.Blue())}) {
        app.Gm()->OnCatchBone.Raise(dog->transform());
        EXPECT_EQ(bone->transform()->Parent(), dog->transform());
        EXPECT_EQ(bone->transform()->LocalPosition(), engine::Vector3(0, 0.55f, 0));
        EXPECT_NEAR(bone->transform()->LocalEulerAngles().z, 90, 1e-3);
        EXPECT_FALSE(bone->BoneRound->ActiveSelf());
    }
}

// The robot stands before play, then wanders from waypoint to waypoint, all of them in
// its corner area (x a whole number from -7 to -4, y from -7 to -3.6), turned by where
// the waypoint lies; it holds still in the frame it arrives.
TEST(BoneCaptureField, TheRobotWandersInItsCornerArea) {
    BoneCaptureApp app(5);
    auto* robot = app.Robot();
    const Vector2 start = BoneCaptureApp::At(robot);
    app.Step(30);
    EXPECT_EQ(BoneCaptureApp::At(robot), start) << "still before play";
    ASSERT_TRUE(app.StartPvp());
    std::set<std::pair<float, float>> seen;
    int holds = 0;
    for (int frame = 0; frame < 60 * 25; ++frame) {
        const Vector2 wp = robot->WayPoint, before = BoneCaptureApp::At(robot);
        EXPECT_EQ(wp.x, std::round(wp.x));
        EXPECT_GE(wp.x, -7);
        EXPECT_LE(wp.x, -4);
        EXPECT_GE(wp.y, -7);
        EXPECT_LE(wp.y, -3.6f);
        seen.insert({wp.x, wp.y});
        app.Step();
        const Vector2 after = BoneCaptureApp::At(robot);
        if (before == wp) {
            EXPECT_EQ(after, before) << "it holds still the frame it arrives";
            ++holds;
        } else if (robot->WayPoint == wp) {
            const float z = 180 - std::atan2(wp.x, wp.y) * engine::Mathf::Rad2Deg;
            EXPECT_NEAR(engine::Mathf::DeltaAngle(robot->transform()->EulerAngles().z, z), 0, 1e-2);
            EXPECT_LE((after - before).Magnitude(), robot->Speed / 60.0f + 1e-4f);
        }
    }
    EXPECT_GE(seen.size(), 3u);
    EXPECT_GE(holds, 2);
}

// The robot stuns a solid dog it bumps into for 2 seconds: no move while stunned, even
// with the thumb down; the bot's trigger dog notices the robot by itself and stands.
TEST(BoneCaptureField, TheRobotStunsADogItBumps) {
    {
        BoneCaptureApp app;
        ASSERT_TRUE(app.StartPvp());
        auto* red = app.Red();
        app.Steer(true, {1, 0});
        BoneCaptureApp::Put(red, BoneCaptureApp::At(app.Robot()) + Vector2(0.7f, 0));
        ASSERT_TRUE(app.StepUntil([&] { return red->IsStunned; }, 0.5));
        const Vector2 at = BoneCaptureApp::At(red);
        app.StepSeconds(1.5);
        EXPECT_TRUE(red->IsStunned);
        EXPECT_LT((BoneCaptureApp::At(red) - at).Magnitude(), 0.05f);
        ASSERT_TRUE(app.StepUntil([&] { return !red->IsStunned; }, 1));
        EXPECT_EQ(red->TimeStunned, 2);
        app.StepSeconds(0.3);
        EXPECT_GT((BoneCaptureApp::At(red) - at).Magnitude(), 0.2f) << "it runs again";
    }
    {
        BoneCaptureApp app;
        ASSERT_TRUE(app.StartBot(BotLevel::Normal));
        auto* blue = app.Blue();
        EXPECT_TRUE(blue->SelfCollider->IsTrigger());
        blue->Agent->Warp(BoneCaptureApp::At(app.Robot()));
        ASSERT_TRUE(app.StepUntil([&] { return blue->IsStunned; }, 0.5));
        EXPECT_EQ(blue->Agent->Speed, 0);
    }
}

// Water slows a dog to 1.5 for 2 seconds, leaving footprints every 0.3 s that go a second
// later; then red gets 2 back and blue its normal speed, also while still in the water.
TEST(BoneCaptureField, WaterSlowsForTwoSecondsAndLeavesFootprints) {
    BoneCaptureApp app;
    ASSERT_TRUE(app.StartPvp());
    const Vector2 water = app.At("Field/Water_1");
    for (BoneCapture_Dog* dog :
         {static_cast<BoneCapture_Dog*>(app.Red()), static_cast<BoneCapture_Dog*>(app.Blue())}) {
        BoneCaptureApp::Put(dog, water);
        ASSERT_TRUE(app.StepUntil([&] { return dog->IsSlowed; }, 0.2));
        app.Step();
        EXPECT_EQ(dog->Speed, 1.5f);
        app.StepSeconds(0.35);
        auto prints = engine::FindObjectsOfType<BoneCapture_FootPrintEfect>();
        ASSERT_FALSE(prints.empty());
        const engine::Vector3 body = dog->BodyTranform->Position();
        const engine::Vector3 first = prints.front()->transform()->Position();
        EXPECT_NEAR(first.x, body.x - 0.3f, 0.05f);
        EXPECT_NEAR(first.y, body.y + 2, 0.05f);
        ASSERT_TRUE(app.StepUntil([&] { return !dog->IsSlowed; }, 2));
        app.Step();
        EXPECT_EQ(dog->Speed, dog == app.Red() ? 2.0f : app.Blue()->SpeedInit);
        EXPECT_EQ(dog->TimeSlow, 2);
        app.StepSeconds(1.1);
        EXPECT_TRUE(engine::FindObjectsOfType<BoneCapture_FootPrintEfect>().empty())
            << "each goes after a second";
        BoneCaptureApp::Put(dog, {0, dog == app.Red() ? -6.0f : 6.0f});
        app.Step(2);
    }
}

// A dog far to a side or beyond y ±6 keeps its camera 3.5 inside the clamp marks and at
// y ±6; in the middle the camera comes to the dog.
TEST(BoneCaptureField, CamerasFollowTheirDogInsideTheField) {
    struct Case {
        Vector2 Dog, Camera;
    };
    const float edge = kBoneCaptureFieldHalfX - 3.5f;
    const Case cases[] = {{{-8.5f, 8}, {-edge, 6}},
                          {{8.5f, -8.5f}, {edge, -6}},
                          {{1, 2}, {1, 2}},
                          {{-2, -5}, {-2, -5}}};
    BoneCaptureApp app;
    ASSERT_TRUE(app.StartPvp());
    for (const Case& c : cases) {
        // Blue stands where red does, turned about the middle.
        BoneCaptureApp::Put(app.Red(), c.Dog);
        BoneCaptureApp::Put(app.Blue(), c.Dog * -1);
        app.StepSeconds(3);
        for (bool red : {true, false}) {
            const engine::Vector3 p =
                (red ? app.CameraRed() : app.CameraBlue())->transform()->Position();
            const Vector2 want = red ? c.Camera : c.Camera * -1;
            EXPECT_NEAR(p.x, want.x, 0.02f) << c.Dog.ToString() << (red ? " red" : " blue");
            EXPECT_NEAR(p.y, want.y, 0.02f) << c.Dog.ToString() << (red ? " red" : " blue");
            EXPECT_NEAR(p.z, -10, 0.02f);
        }
    }
}

}  // namespace
}  // namespace games
