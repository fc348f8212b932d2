// Yabusame's riders and shoot buttons: the route with its stands and turns, the aim,
// shooting and reloading, and the button closed while its rider turns.
#include <gtest/gtest.h>

#include "engine/time.h"
#include "games/fight/yabusame/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using engine::Vector3;
using framework::SideEnum;
using testing::YabusameApp;

struct ButtonEvent {
    double At;
    Yabusame_ClickButtonEnum State;
};

TEST(YabusameRiders, RideOutStandTurnAndRideBack) {
    YabusameApp app(9);
    std::vector<ButtonEvent> red;
    ASSERT_TRUE(app.StartPvp());
    const double begin = engine::Time::Now();
    app.Gm()->OnClickButton.Add(app.Gm(), [&](Yabusame_ClickButtonEnum s, SideEnum side) {
        if (side == SideEnum::Red) red.push_back({engine::Time::Now() - begin, s});
    });
    Yabusame_Red* rider = app.Red();
    bool reachedEnd = false;
    double endAt = 0;
    app.StepUntil(
        [&] {
            if (!reachedEnd &&
                (Vector2(rider->transform()->Position().x, rider->transform()->Position().y) -
                 rider->EndPos)
                        .Magnitude() < 1e-3f) {
                reachedEnd = true;
                endAt = engine::Time::Now() - begin;
            }
            return red.size() >= 4;
        },
        12);
    ASSERT_EQ(red.size(), 4u);
    ASSERT_TRUE(reachedEnd);
    // 1.5 to 3.5 seconds out, half a second standing, half a second turning with the
    // button closed; the same back.
    EXPECT_GE(endAt, 1.5 - 1.0 / 60);
    EXPECT_LE(endAt, 3.5 + 1.0 / 60);
    EXPECT_EQ(red[0].State, Yabusame_ClickButtonEnum::IsNotClick);
    EXPECT_NEAR(red[0].At - endAt, 0.5, 1.5 / 60);
    EXPECT_EQ(red[1].State, Yabusame_ClickButtonEnum::IsClick);
    EXPECT_NEAR(red[1].At - red[0].At, 0.5, 1.5 / 60);
    EXPECT_EQ(red[2].State, Yabusame_ClickButtonEnum::IsNotClick);
    EXPECT_GE(red[2].At - red[1].At, 2.0 - 1.5 / 60);
    EXPECT_LE(red[2].At - red[1].At, 4.0 + 1.5 / 60);
    EXPECT_EQ(red[3].State, Yabusame_ClickButtonEnum::IsClick);
    // Home again, turned back to face up its track.
    const Vector3 p = rider->transform()->Position();
    EXPECT_NEAR(p.x, rider->StartPos.x, 1e-3);
    EXPECT_NEAR(p.y, rider->StartPos.y, 1e-3);
    EXPECT_FALSE(rider->IsBack);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(rider->transform()->LocalEulerAngles().z, 0), 0, 0.5f);
}

TEST(YabusameRiders, TheBowTurnsTowardTheOtherRiderOnBothLegs) {
    YabusameApp app(2);
    ASSERT_TRUE(app.StartPvp());
    for (int i = 0; i < 12; ++i) {
        app.StepSeconds(0.5);
        for (Yabusame_Red* r :
             {static_cast<Yabusame_Red*>(app.Red()), static_cast<Yabusame_Red*>(app.Blue())}) {
            if (r->RotateTween.IsActive()) continue;  // mid-turn
            const Vector3 self = r->transform()->Position();
            const Vector2 other = r->OpponentPos;
            const Vector2 red = r->Side == SideEnum::Red ? Vector2(self.x, self.y) : other;
            const Vector2 blue = r->Side == SideEnum::Red ? other : Vector2(self.x, self.y);
            // The unsigned angle of the line from blue to red, on the archer's turn.
            // (as aimed this frame, before the riders moved on: a frame's ride at most)
            EXPECT_NEAR(r->Angle, Vector2::Angle({0, 1}, red - blue), 2);
            EXPECT_NEAR(r->Player->LocalEulerAngles().z, r->IsBack ? r->Angle : r->Angle - 180,
                        0.01f);
            // So the bow's world turn is Angle - 180 either way: its up points at blue.
            EXPECT_NEAR(engine::Mathf::DeltaAngle(r->Player->EulerAngles().z, r->Angle - 180), 0,
                        0.6f);
        }
    }
}

TEST(YabusameRiders, AShotFliesTheArrowOnTheBowAndANewOneComesBeforeTheButtonIsReady) {
    YabusameApp app;
    ASSERT_TRUE(app.StartPvp());
    Yabusame_Red* red = app.Red();
    Yabusame_RedArrow* first = red->WaitingArrow();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform()->LocalEulerAngles(), Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(app.Blue()->WaitingArrow()->transform()->LocalEulerAngles().z, 180);
    std::vector<double> shots;
    app.Gm()->OnAttack.Add(app.Gm(), [&](float delay, SideEnum side) {
        EXPECT_FLOAT_EQ(delay, 2);
        if (side == SideEnum::Red) shots.push_back(engine::Time::Now());
    });
    app.Touch(testing::RedShootFinger).DownWorld(testing::kRedShoot + Vector2(0.5f, 0.5f));
    app.Step(2);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_TRUE(first->IsMove);
    EXPECT_EQ(first->transform()->Parent(), nullptr);
    EXPECT_NEAR(first->Angle, red->Angle - 180, 1);
    EXPECT_EQ(red->WaitingArrow(), nullptr);
    EXPECT_EQ(app.CountSound("Yabusame_Shoot"), 1);
    // A new arrow 1.8 seconds after the shot, the button ready 0.2 seconds later.
    app.StepUntil([&] { return red->WaitingArrow() != nullptr; }, 3);
    EXPECT_NEAR(engine::Time::Now() - shots[0], 1.8, 1.5 / 60);
    app.StepUntil([&] { return shots.size() >= 2 || red->RotateTween.IsActive(); }, 1);
    if (shots.size() >= 2) {
        EXPECT_NEAR(shots[1] - shots[0], 2, 1.5 / 60);
    }
    app.Touch(testing::RedShootFinger).Up();
}

TEST(YabusameRiders, TheButtonIsClosedWhileItsRiderTurns) {
    YabusameApp app(3);
    ASSERT_TRUE(app.StartPvp());
    Yabusame_AttackButton* button = app.Button(true);
    // Wait for red's first turn.
    ASSERT_TRUE(app.StepUntil(
        [&] { return button->ClickButton == Yabusame_ClickButtonEnum::IsNotClick; }, 5));
    int shots = 0;
    app.Gm()->OnAttack.Add(app.Gm(), [&](float, SideEnum side) { shots += side == SideEnum::Red; });
    // A press during the turn: nothing, and no cooldown either.
    app.Tap(testing::RedShootFinger, testing::kRedShoot);
    EXPECT_EQ(shots, 0);
    EXPECT_LE(button->CooldownTimer, 0);
    // Held through the rest of the turn: it shoots in the frame the turn ends.
    app.Touch(testing::RedShootFinger).DownWorld(testing::kRedShoot);
    ASSERT_TRUE(
        app.StepUntil([&] { return button->ClickButton == Yabusame_ClickButtonEnum::IsClick; }, 1));
    EXPECT_EQ(shots, 0);
    app.Step();
    EXPECT_EQ(shots, 1);
    EXPECT_GT(button->CooldownTimer, 1.9f);
    app.Touch(testing::RedShootFinger).Up();
    // The wipe: 0 at the shot, a half at 1 second, full at 2.
    auto wipe = [&] { return button->CooldownLayer->material().GetFloat(kClipAngle); };
    EXPECT_LT(wipe(), 7);
    app.StepUntil([&] { return button->CooldownTimer <= 1.0f; });
    EXPECT_NEAR(wipe(), 180, 3.5f);
    app.StepUntil([&] { return button->CooldownTimer <= 0; });
    EXPECT_FLOAT_EQ(wipe(), 360);
}

}  // namespace
}  // namespace games
