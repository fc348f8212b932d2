// The bone-capture dogs: the first pick-up and its events, steals (before anyone has the
// bone, a steal that works, a robbed dog taking it back while still stunned), points per
// second carried across spells, and whose sounds play in which mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/chase/bonecapture/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using testing::BoneCaptureApp;

// Red runs up to the loose bone and takes it: the catch, blue stops looking, red
// carries, red stops looking, the first pick-up; then a point every second.
TEST(BoneCaptureDogs, TheFirstDogAtTheBoneTakesItAndScores) {
    BoneCaptureApp app;
    ASSERT_TRUE(app.StartPvp());
    auto* gm = app.Gm();
    std::vector<std::string> heard;
    engine::Subscriptions subs;
    subs.Add(gm->OnCatchBone, gm,
             [&](engine::Transform* t) { heard.push_back("catch " + t->gameObject()->name()); });
    subs.Add(gm->OnIsCheckBoneBlue, gm,
             [&](bool v) { heard.push_back(v ? "check blue" : "no check blue"); });
    subs.Add(gm->OnIsRedHaveBone, gm,
             [&](bool v) { heard.push_back(v ? "red has" : "red has not"); });
    subs.Add(gm->OnIsHaveBoneFist, gm, [&](bool v) { heard.push_back(v ? "first" : "not first"); });
    app.Steer(true, {0, 1});
    ASSERT_TRUE(app.StepUntil([&] { return app.Red()->IsHaveBone; }, 4));
    EXPECT_EQ(heard,
              (std::vector<std::string>{"catch RedDog", "no check blue", "red has", "first"}));
    EXPECT_FALSE(app.Red()->IsCheckBone);
    EXPECT_FALSE(app.Blue()->IsCheckBone);
    EXPECT_TRUE(app.Blue()->IsHaveBondeFist);
    app.Release(true);
    app.StepSeconds(3.05);
    EXPECT_EQ(gm->RedScore, 3);
    EXPECT_EQ(app.Scores().back(), "3 0");
}

// Close dogs before the first pick-up: the attempt resets the timer and changes nothing.
TEST(BoneCaptureDogs, AStealBeforeAnyPickUpChangesNothing) {
    BoneCaptureApp app;
    ASSERT_TRUE(app.StartPvp());
    auto* red = app.Red();
    ASSERT_GE(red->TimeCountDownRobBone, 2.5f) << "red's timer runs from the scene's start";
    int catches = 0;
    engine::Subscriptions subs;
    subs.Add(app.Gm()->OnCatchBone, app.Gm(), [&](engine::Transform*) { ++catches; });
    BoneCaptureApp::Put(app.Blue(), BoneCaptureApp::At(red) + Vector2(0, 0.8f));
    app.Step(2);
    EXPECT_LT(red->TimeCountDownRobBone, 0.1f);
    EXPECT_EQ(catches, 0);
    EXPECT_FALSE(red->IsHaveBone);
    EXPECT_FALSE(app.Blue()->IsHaveBone);
}

// Blue runs into red, who carries: both carry for 0.3 s, then red loses it, is stunned
// and hears it; blue's steal sound plays at once. Red, still close and still stunned,
// takes it back when its own timer reaches 2.5 s.
TEST(BoneCaptureDogs, AStealStunsTheRobbedDogWhoTakesItBackWhenItsTimerAllows) {
    BoneCaptureApp app;
    ASSERT_TRUE(app.StartPvp());
    auto* red = app.Red();
    auto* blue = app.Blue();
    app.RedPicksUp();
    red->TimeCountDownRobBone = 0;
    blue->TimeCountDownRobBone = 2.5f;
    BoneCaptureApp::Put(blue, BoneCaptureApp::At(red) + Vector2(0.8f, 0));
    app.Step();
    EXPECT_TRUE(blue->IsHaveBone);
    EXPECT_TRUE(red->IsHaveBone) << "both carry during the steal";
    EXPECT_EQ(app.CountSound("BoneCapture_Steal"), 1);
    EXPECT_EQ(app.Bone()->transform()->Parent(), blue->transform());
    app.StepSeconds(0.32);
    EXPECT_FALSE(red->IsHaveBone);
    EXPECT_TRUE(blue->IsHaveBone);
    EXPECT_TRUE(red->IsStunned);
    EXPECT_EQ(app.CountSound("BoneCapture_Robbed"), 1);
    // Red's timer: 2 s to go while the stun has 1.7 s left.
    red->TimeCountDownRobBone = 2.0f;
    ASSERT_TRUE(app.StepUntil([&] { return red->IsHaveBone && !blue->IsHaveBone; }, 1));
    EXPECT_TRUE(red->IsStunned) << "the steal test runs during a stun";
    EXPECT_TRUE(blue->IsStunned);
}

// 3.5 seconds carried in two spells of 1.75 s make 3 points: the countdown keeps its
// remainder between spells.
TEST(BoneCaptureDogs, CarryingTimeAddsUpAcrossSpells) {
    BoneCaptureApp app;
    ASSERT_TRUE(app.StartPvp());
    auto* gm = app.Gm();
    for (int spell = 0; spell < 2; ++spell) {
        gm->OnIsRedHaveBone.Raise(true);
        app.StepSeconds(1.75);
        gm->OnIsRedHaveBone.Raise(false);
        app.StepSeconds(1);
    }
    EXPECT_EQ(gm->RedScore, 3);
    EXPECT_EQ(gm->BlueScore, 0);
}

// Against the bot the blue dog plays no sounds; red's play in both modes.
TEST(BoneCaptureDogs, OnlyPeoplesDogsMakeSounds) {
    for (bool pvp : {true, false}) {
        SCOPED_TRACE(pvp ? "two players" : "bot");
        BoneCaptureApp app;
        ASSERT_TRUE(pvp ? app.StartPvp() : app.StartBot(BotLevel::Normal));
        app.Gm()->OnIsRedSlowed.Raise(true);
        EXPECT_EQ(app.CountSound("BoneCapture_Splash"), 1);
        app.Gm()->OnIsBlueSlowed.Raise(true);
        app.Gm()->OnIsBlueRobBoneSound.Raise(true);
        EXPECT_EQ(app.CountSound("BoneCapture_Splash"), pvp ? 2 : 1);
        EXPECT_EQ(app.CountSound("BoneCapture_Robbed"), pvp ? 1 : 0);
    }
}

}  // namespace
}  // namespace games
