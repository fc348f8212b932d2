// DuelNew's swordsmen and controls: when a swing lands, the freeze, the walking bounds,
// the joystick's events and step sound, and the attack button's cooldown.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/time.h"
#include "games/fight/duelnew/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using engine::Vector3;
using testing::DuelNewApp;

TEST(DuelNewSwordsmen, ASwingLandsCloseEnoughAndInFront) {
    DuelNewApp app;
    ASSERT_TRUE(app.StartPvp());
    DuelNew_Player* red = app.Player(true);
    DuelNew_Player* blue = app.Player(false);
    DuelNew_GameManager* gm = app.Gm();
    red->HitDistance = 1.5f;
    red->SqrHitDistance = 2.25f;
    struct Case {
        float Distance, Degrees;  // where blue stands from red: off red's facing
        Vector2 Facing;
        bool Hits;
    };
    const Case cases[] = {{1.4f, 0, {0, 1}, true},   {1.6f, 0, {0, 1}, false},
                          {1.4f, 70, {0, 1}, false}, {1.4f, 59, {0, 1}, true},
                          {1.5f, -30, {0, 1}, true},  // at the distance exactly
                          {1.4f, 150, {0, 0}, true},  // no facing: any side passes
                          {0, 0, {0, 1}, true}};      // on top of it
    for (const Case& c : cases) {
        gm->OnResetRound.Raise();
        gm->CurrentScore = {9, 9};
        red->transform()->SetLocalPosition({0.5f, -1, -2});
        red->FaceDirection = c.Facing;
        const float r = c.Degrees * engine::Mathf::Deg2Rad;
        blue->transform()->SetLocalPosition(
            {0.5f - c.Distance * std::sin(r), -1 + c.Distance * std::cos(r), -2});
        const int hits = app.CountSound("DuelNew_Hit"), misses = app.CountSound("DuelNew_Miss");
        red->SetAttack();
        EXPECT_EQ(app.CountSound("DuelNew_Hit") - hits, c.Hits ? 1 : 0)
            << c.Distance << " " << c.Degrees;
        EXPECT_EQ(app.CountSound("DuelNew_Miss") - misses, c.Hits ? 0 : 1)
            << c.Distance << " " << c.Degrees;
        EXPECT_EQ(gm->CurrentScore.y, c.Hits ? 8 : 9) << c.Distance << " " << c.Degrees;
        EXPECT_EQ(blue->IsAlive, !c.Hits);
        EXPECT_EQ(red->IsAlive, !c.Hits) << "a hit freezes both";
        app.StepSeconds(0.6);  // the sword goes away, the round starts again
        EXPECT_FALSE(red->SwordTransform->gameObject()->ActiveSelf());
        EXPECT_TRUE(red->IsAlive && blue->IsAlive);
    }
    // During the freeze a swing asked for does nothing, not even a sound; the button's
    // cooldown starts all the same.
    red->transform()->SetLocalPosition({0, 2, -2});
    red->SetAttack();
    ASSERT_FALSE(red->IsAlive);
    app.StepSeconds(0.3);
    const int sounds = app.CountSound("DuelNew_Hit") + app.CountSound("DuelNew_Miss");
    app.Tap(testing::RedButton, testing::kDuelRedButton);
    EXPECT_EQ(app.CountSound("DuelNew_Hit") + app.CountSound("DuelNew_Miss"), sounds);
    EXPECT_FALSE(red->IsAttacking);
    EXPECT_GT(app.Button(true)->CooldownTimer, 1.9f);
}

TEST(DuelNewSwordsmen, TheyWalkWhereTheStickPointsAndStopInsideTheEdges) {
    DuelNewApp app;
    ASSERT_TRUE(app.StartPvp());
    DuelNew_Player* red = app.Player(true);
    const float R = 1080.0f / 1920.0f;
    struct Case {
        Vector2 From, Drag;  // the drag stays inside red's left quarter
        float X, Y;          // NAN: free on that axis
        float Turn;          // the swordsman's rotation
    };
    for (const Case& c : {Case{{-1.45f, -3.9f}, {0, 2}, NAN, 4.7f, 0},
                          Case{{-2.6f, -3.9f}, {2, 0}, 5 * R - 0.3f, NAN, -90},
                          Case{{-1.45f, -2.3f}, {0, -2}, NAN, -4.7f, 180},
                          Case{{-0.3f, -3.9f}, {-2, 0}, -(5 * R - 0.3f), NAN, 90}}) {
        app.Hold(testing::RedStick, c.From, c.Drag);
        // The dot shows the drag shortened to 0.63.
        const Vector3 dot = app.Stick(true)->JoystickDotTransform->LocalPosition();
        EXPECT_NEAR(dot.x, c.Drag.x / 2 * 0.63f, 1e-3);
        EXPECT_NEAR(dot.y, c.Drag.y / 2 * 0.63f, 1e-3);
        app.StepSeconds(4.5);
        const Vector3 p = red->transform()->LocalPosition();
        if (!std::isnan(c.X)) {
            EXPECT_NEAR(p.x, c.X, 1e-4) << c.Drag.ToString();
        }
        if (!std::isnan(c.Y)) {
            EXPECT_NEAR(p.y, c.Y, 1e-4) << c.Drag.ToString();
        }
        EXPECT_EQ(p.z, -2);
        EXPECT_NEAR(
            std::fabs(engine::Mathf::DeltaAngle(red->transform()->LocalEulerAngles().z, c.Turn)), 0,
            1e-3);
        EXPECT_TRUE(red->IsMoving);
        app.Lift(testing::RedStick);
        EXPECT_FALSE(red->IsMoving);
        EXPECT_EQ(app.Stick(true)->JoystickDotTransform->LocalPosition(), Vector3(0, 0, 0));
    }
}

TEST(DuelNewSwordsmen, AFingerRestingOnTheStickStandsItFacingUpWithItsSteps) {
    DuelNewApp app;
    ASSERT_TRUE(app.StartPvp());
    DuelNew_Player* blue = app.Player(false);
    int moves = 0, zeros = 0;
    app.Stick(false)->OnMove.Add(blue, [&](Vector2 d) {
        ++moves;
        zeros += d == Vector2(0, 0);
    });
    const int steps = app.CountSound("DuelNew_Step");
    app.Touch(testing::BlueStick).DownWorld(testing::kDuelBlueStick);
    app.StepSeconds(1);
    // Zero every frame: it stands, turned to face up the screen, with no facing.
    EXPECT_GE(moves, 59);
    EXPECT_EQ(zeros, moves);
    EXPECT_TRUE(blue->IsMoving);
    EXPECT_EQ(blue->FaceDirection, Vector2(0, 0));
    EXPECT_FLOAT_EQ(blue->transform()->LocalEulerAngles().z, 0);
    EXPECT_EQ(blue->transform()->LocalPosition(), Vector3(0, 3, -2));
    // The step sound every 0.3 seconds of real time while the finger is there.
    EXPECT_EQ(app.CountSound("DuelNew_Step") - steps, 4);
    app.Touch(testing::BlueStick).Up();
    app.StepSeconds(1);
    EXPECT_EQ(app.CountSound("DuelNew_Step") - steps, 4);
    EXPECT_FALSE(blue->IsMoving);
}

TEST(DuelNewSwordsmen, AHeldButtonSwingsAtOnceThenEveryTwoSeconds) {
    DuelNewApp app;
    ASSERT_TRUE(app.StartPvp());
    DuelNew_AttackButton* button = app.Button(true);
    std::vector<double> swings;
    button->OnAttack.Add(button, [&] { swings.push_back(engine::Time::Now()); });
    // Inside the quarter but beside the square: nothing.
    app.Tap(testing::RedButton, testing::kDuelRedButton + Vector2(0.9f, 0));
    EXPECT_TRUE(swings.empty());
    auto wipe = [&] { return button->CooldownLayer->material().GetFloat(kClipAngle); };
    EXPECT_FLOAT_EQ(wipe(), 360);
    app.Touch(testing::RedButton).DownWorld(testing::kDuelRedButton + Vector2(0.7f, -0.7f));
    app.Step(2);
    ASSERT_EQ(swings.size(), 1u);
    // The wipe grows from 0 at the swing's frame to 360 two seconds later (each frame's
    // time is off the cooldown once that frame is done).
    auto expected = [&] {
        return std::min((engine::Time::Now() - swings[0] + 1.0 / 60) / 2, 1.0) * 360;
    };
    EXPECT_NEAR(wipe(), expected(), 1);
    EXPECT_LT(wipe(), 7);
    app.StepUntil([&] { return engine::Time::Now() - swings[0] >= 1 - 1.0 / 60; });
    EXPECT_NEAR(wipe(), 180, 1);
    app.StepUntil([&] { return swings.size() >= 3; }, 5);
    app.Touch(testing::RedButton).Up();
    ASSERT_EQ(swings.size(), 3u);
    EXPECT_NEAR(swings[1] - swings[0], 2, 1.5 / 60);
    EXPECT_NEAR(swings[2] - swings[1], 2, 1.5 / 60);
}

TEST(DuelNewSwordsmen, AgainstTheBotBluesControlsHideAtTheCountdown) {
    DuelNewApp app;
    app.Step(2);
    EXPECT_TRUE(app.Find("BlueJoystick")->ActiveSelf());
    ASSERT_TRUE(app.StartBot(framework::BotLevel::Normal));
    EXPECT_FALSE(app.Find("BlueJoystick")->ActiveSelf());
    EXPECT_FALSE(app.Find("BlueAttackButton")->ActiveSelf());
    EXPECT_TRUE(app.Find("RedJoystick")->ActiveSelf());
    EXPECT_TRUE(app.Find("RedAttackButton")->ActiveSelf());
}

}  // namespace
}  // namespace games
