// Aiming and throwing as players do it: the joystick's drag, the markers' areas, the
// throw button's cooldown, where a bucket lands, and the blue controls against the bot.
#include <gtest/gtest.h>

#include "engine/time.h"
#include "framework/pooling_system.h"
#include "games/fight/paintfight/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using engine::Vector3;
using framework::SideEnum;
using testing::PaintFightApp;

TEST(PaintFightAiming, TheJoystickMeasuresFromWhereTheFingerLanded) {
    PaintFightApp app;
    ASSERT_TRUE(app.StartPvp());
    struct Case {
        bool Red;
        Vector2 Drag;
        Vector2 Direction;
        float Knob;  // the knob's distance from its rest
    };
    const float s = std::sqrt(0.5f);
    for (const Case& c :
         {Case{true, {0.3f * s, 0.3f * s}, {s, s}, 0.3f}, Case{true, {0, 1}, {0, 1}, 0.6f},
          Case{true, {-0.866f, 0.5f}, {-0.866f, 0.5f}, 0.6f}, Case{false, {0, -1}, {0, -1}, 0.6f},
          Case{false, {0.2f, 0}, {1, 0}, 0.2f}}) {
        PaintFight_Joystick* j = app.Stick(c.Red);
        const Vector2 at = c.Red ? testing::kRedStick : testing::kBlueStick;
        const int finger = c.Red ? testing::RedStickFinger : testing::BlueStickFinger;
        // Anywhere in the quarter: the landing point is the centre of the drag.
        app.Hold(finger, at + Vector2(0.4f, -0.3f), c.Drag);
        EXPECT_NEAR(j->NormalizeDirection.x, c.Direction.x, 2e-3) << c.Drag.ToString();
        EXPECT_NEAR(j->NormalizeDirection.y, c.Direction.y, 2e-3) << c.Drag.ToString();
        const Vector3 knob = j->JoystickCenterTransform->LocalPosition();
        EXPECT_NEAR(Vector2(knob.x, knob.y).Magnitude(), c.Knob, 2e-3) << c.Drag.ToString();
        app.Lift(finger);
        EXPECT_EQ(j->NormalizeDirection, Vector2(0, 0));
        EXPECT_EQ(j->JoystickCenterTransform->LocalPosition(), Vector3(0, 0, 0));
    }
    // A finger that lands and stays: no direction, the marker stands still.
    const Vector2 aim = app.AimPoint(true);
    app.Touch(testing::RedStickFinger).DownWorld(testing::kRedStick);
    app.StepSeconds(0.5);
    EXPECT_EQ(app.Stick(true)->NormalizeDirection, Vector2(0, 0));
    EXPECT_EQ(app.AimPoint(true), aim);
    // The match's end puts a held joystick back to rest.
    app.Touch(testing::RedStickFinger).MoveToWorld(testing::kRedStick + Vector2(0, 0.5f));
    app.Step();
    EXPECT_EQ(app.Stick(true)->NormalizeDirection, Vector2(0, 1));
    app.Gm()->EndGame();
    EXPECT_EQ(app.Stick(true)->NormalizeDirection, Vector2(0, 0));
    EXPECT_EQ(app.Stick(true)->JoystickCenterTransform->LocalPosition(), Vector3(0, 0, 0));
}

TEST(PaintFightAiming, EachMarkerStaysWhereItsSplatStaysOnScreen) {
    PaintFightApp app;
    ASSERT_TRUE(app.StartPvp());
    const float R = 1080.0f / 1920.0f, w = 1.57f / 2;  // the markers are the splat's size
    struct Case {
        bool Red;
        Vector2 Drag;
        float X, Y;  // where the marker stops (NAN: free on that axis)
    };
    for (const Case& c :
         {Case{true, {0, 1}, NAN, 5 - w}, Case{true, {1, 0}, 5 * R - w, NAN},
          Case{true, {0, -1}, NAN, -w}, Case{true, {-1, 0}, -5 * R - w, NAN},
          Case{false, {0, -1}, NAN, w - 5}, Case{false, {0, 1}, NAN, w},
          Case{false, {1, 0}, 5 * R + w, NAN}, Case{false, {-1, 0}, w - 5 * R, NAN}}) {
        const int finger = c.Red ? testing::RedStickFinger : testing::BlueStickFinger;
        app.Hold(finger, c.Red ? testing::kRedStick : testing::kBlueStick, c.Drag * 0.5f);
        app.StepSeconds(3);  // far enough at 3.5 units a second
        app.Lift(finger);
        const Vector2 at = app.AimPoint(c.Red);
        if (!std::isnan(c.X)) {
            EXPECT_NEAR(at.x, c.X, 1e-4) << c.Drag.ToString();
        }
        if (!std::isnan(c.Y)) {
            EXPECT_NEAR(at.y, c.Y, 1e-4) << c.Drag.ToString();
        }
    }
}

TEST(PaintFightAiming, TheButtonThrowsOnceACooldownAndTheBucketLandsOnTheSplatsCentre) {
    PaintFightApp app;
    ASSERT_TRUE(app.StartPvp());
    std::vector<std::pair<SideEnum, Vector2>> throws, paints;
    double thrownAt = 0;
    PaintFight_GameManager* gm = app.Gm();
    gm->OnThrowPaintBucket.Add(gm, [&](SideEnum s, Vector2 p) {
        throws.push_back({s, p});
        thrownAt = engine::Time::Now();
    });
    gm->OnPaint.Add(gm, [&](SideEnum s, Vector2 p) { paints.push_back({s, p}); });
    // Three taps within a second: one throw, at red's aim point.
    for (int i = 0; i < 3; ++i) {
        app.Tap(testing::RedThrowFinger, testing::kRedThrow + Vector2(0.5f, -0.5f));
        app.StepSeconds(0.2);
    }
    ASSERT_EQ(throws.size(), 1u);
    EXPECT_EQ(throws[0].second, app.AimPoint(true));
    // The ring fills over the 3 seconds: a full circle when ready.
    auto ring = [&] { return app.Button(true)->CooldownLayer->material().GetFloat(kClipAngle); };
    auto since = [&] { return static_cast<float>(engine::Time::Now() - thrownAt); };
    EXPECT_NEAR(ring(), since() / 3 * 360, 4);
    app.StepUntil([&] { return since() >= 1.5f; });
    EXPECT_NEAR(ring(), 180, 4);
    app.StepUntil([&] { return since() >= 3.0f; });
    EXPECT_FLOAT_EQ(ring(), 360);
    // A tap beside the button's square does nothing.
    app.Tap(testing::RedThrowFinger, testing::kRedThrow + Vector2(0.8f, 0));
    EXPECT_EQ(throws.size(), 1u);
    // A red bucket thrown at (1, 2) with a 200 x 200 splat shape lands at (2, 3) and
    // paints with (1, 2) as its hit point.
    auto shape = std::make_shared<engine::Texture2D>(200, 200);
    gm->OnThrowPaintBucket.Raise(SideEnum::Red, {1, 2});
    PaintFight_RedBucket* bucket = nullptr;
    for (auto* b : engine::FindObjectsOfType<PaintFight_RedBucket>())
        if (b->Side == SideEnum::Red && b->TargetPos == Vector2(1, 2)) bucket = b;
    ASSERT_NE(bucket, nullptr);
    bucket->PaintSprite = engine::Sprite::Create(shape, engine::Rect(0, 0, 200, 200));
    const size_t before = paints.size();
    ASSERT_TRUE(app.StepUntil([&] { return paints.size() > before; }, 1.2));
    EXPECT_EQ(paints.back().second, Vector2(1, 2));
    const Vector3 landed = bucket->transform()->Position();
    EXPECT_NEAR(landed.x, 2, 1e-4);
    EXPECT_NEAR(landed.y, 3, 1e-4);
    EXPECT_FALSE(bucket->CanRotate);
    // It fades away into its pool.
    app.StepSeconds(1.1);
    EXPECT_FALSE(bucket->gameObject()->ActiveSelf());
    EXPECT_EQ(app.CountSound("PaintFight_Throw"), 2);  // red's throw and this one
}

TEST(PaintFightAiming, AgainstTheBotBluesControlsAreOff) {
    PaintFightApp app;
    ASSERT_TRUE(app.StartBot(framework::BotLevel::Normal));
    EXPECT_FALSE(app.Find("BlueJoystick")->ActiveSelf());
    EXPECT_FALSE(app.Find("BlueThrowButton")->ActiveSelf());
    EXPECT_TRUE(app.Find("RedJoystick")->ActiveSelf());
    int blueByButton = 0;
    app.Gm()->OnThrowPaintBucket.Add(app.Gm(), [&](SideEnum s, Vector2) {
        if (s == SideEnum::Blue) ++blueByButton;
    });
    app.StepSeconds(0.5);  // past the bot's first throw
    blueByButton = 0;
    app.Hold(testing::BlueStickFinger, testing::kBlueStick, {0, -0.5f});
    app.Tap(testing::BlueThrowFinger, testing::kBlueThrow);
    app.Lift(testing::BlueStickFinger);
    EXPECT_EQ(app.Stick(false)->NormalizeDirection, Vector2(0, 0));
    EXPECT_EQ(blueByButton, 0);
}

}  // namespace
}  // namespace games
