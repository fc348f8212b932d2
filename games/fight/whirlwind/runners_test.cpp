// WhirlwindBattle's runners, joysticks and rings under players' thumbs: the stick steers
// from where the thumb landed in the left quarter, runners run at full speed or stand,
// the walk loop, blue's world directions, the bot's blue side, and the rings' spin,
// trail, clashes and hits.
#include <gtest/gtest.h>

#include "games/fight/whirlwind/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::SideEnum;
using testing::Flat;
using testing::WhirlwindApp;

void ExpectNear(Vector2 a, Vector2 b, float eps, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
}

TEST(WhirlwindRunners, TheStickSteersFromTheLeftQuarterLandingAcrossTheHalf) {
    WhirlwindApp app;
    ASSERT_TRUE(app.StartPvp());
    app.RingsAway();
    WhirlwindBattle_RedJoystick* stick = app.RedStick();
    WhirlwindBattle_Red* red = app.Red();
    const Vector2 landed = testing::kRedLeft;
    struct Step {
        const char* What;
        Vector2 Land;  // where the thumb lands
        Vector2 To;    // where it slides to
        Vector2 Direction;
        float Dot;  // the dot's distance from the stick's centre
    };
    const Step steps[] = {
        {"a short slide right", landed, landed + Vector2(0.2f, 0), {1, 0}, 0.2f},
        {"a long slide straight up is clamped like any other",
         landed,
         landed + Vector2(0, 2),
         {0, 1},
         0.36f},
        // Landing in the right quarter leaves the start point where the last
        // left-quarter landing was.
        {"from the right quarter, measured from the left landing", testing::kRedRight,
         testing::kRedRight + Vector2(0, 0.5f),
         (testing::kRedRight + Vector2(0, 0.5f) - landed).Normalized(), 0.36f},
    };
    for (const Step& s : steps) {
        app.Hold(testing::RedThumb, s.Land, s.To - s.Land);
        ExpectNear(stick->NormalizeJoyStickDragVector, s.Direction, 1e-3f, s.What);
        const engine::Vector3 dot = stick->JoystickDotTransform->LocalPosition();
        EXPECT_NEAR(Vector2(dot.x, dot.y).Magnitude(), s.Dot, 1e-3f) << s.What;
        // Full speed whatever the distance, held still as long as the thumb stays.
        app.StepSeconds(0.3);
        ExpectNear(red->Body->Velocity(), s.Direction * red->Speed, 1e-3f, s.What);
        EXPECT_NEAR(red->transform()->EulerAngles().z,
                    engine::Mathf::Repeat(Vector2::SignedAngle({0, 1}, s.Direction), 360), 1e-2f)
            << s.What;
        app.Lift(testing::RedThumb);
        app.Step();
        // Lifting stops it at once and puts the dot back.
        EXPECT_EQ(red->Body->Velocity(), Vector2(0, 0)) << s.What;
        EXPECT_EQ(stick->JoystickDotTransform->LocalPosition(), engine::Vector3(0, 0, 0)) << s.What;
        EXPECT_EQ(stick->InitTouchPos, landed) << s.What;
    }
}

TEST(WhirlwindRunners, OneWalkLoopWhileSteeredEvenThroughThePause) {
    WhirlwindApp app;
    ASSERT_TRUE(app.StartPvp());
    app.RingsAway();
    WhirlwindBattle_Red* red = app.Red();
    // Seven walking frames, so the index tells how many steps the loop took.
    std::vector<engine::SpritePtr> frames;
    for (int i = 0; i < 7; ++i)
        frames.push_back(engine::Sprite::Placeholder("Walk" + std::to_string(i), {100, 100}));
    red->MoveAnimationList = frames;
    auto steps = [&](int from) { return (red->IndexRedSpriteRenderer - from + 7) % 7; };
    app.Hold(testing::RedThumb, testing::kRedLeft, {0.3f, 0});
    EXPECT_TRUE(red->IsWalking());
    int from = red->IndexRedSpriteRenderer;
    app.StepSeconds(0.5);
    EXPECT_EQ(steps(from), 5) << "a frame every 0.1 s";
    // Let go and steer again within the loop's wait: still the one loop.
    app.Lift(testing::RedThumb);
    app.Hold(testing::RedThumb, testing::kRedLeft, {0.3f, 0});
    from = red->IndexRedSpriteRenderer;
    app.StepSeconds(0.4);
    EXPECT_EQ(steps(from), 4);
    // Blue is hit: red stands, yet keeps stepping its frames while its player steers.
    app.Gm()->SetScore(SideEnum::Blue);
    from = red->IndexRedSpriteRenderer;
    app.StepSeconds(0.5);
    EXPECT_EQ(red->Body->Velocity(), Vector2(0, 0));
    EXPECT_EQ(steps(from), 5);
    // Released: the loop ends after its current step and the picture stays.
    app.Lift(testing::RedThumb);
    app.StepSeconds(0.15);
    EXPECT_FALSE(red->IsWalking());
    const engine::SpritePtr shown = red->Picture->GetSprite();
    app.StepSeconds(0.3);
    EXPECT_EQ(red->Picture->GetSprite(), shown);
    EXPECT_NE(shown, red->DeadSprite);
}

TEST(WhirlwindRunners, BlueSteersInWorldDirections) {
    WhirlwindApp app;
    ASSERT_TRUE(app.StartPvp());
    app.RingsAway();
    // The blue player, facing down, drags toward the top edge of the screen.
    app.Hold(testing::BlueThumb, testing::kBlueLeft, {0, 0.5f});
    app.StepSeconds(0.3);
    ExpectNear(app.Blue()->Body->Velocity(), {0, app.Blue()->Speed}, 1e-3f, "up the screen");
    EXPECT_GT(app.Blue()->transform()->Position().y, 3);
    EXPECT_NEAR(engine::Mathf::Repeat(app.Blue()->transform()->EulerAngles().z, 360), 0, 1e-3f);
}

TEST(WhirlwindRunners, AgainstTheBotTheBlueStickHidesAndSteersNothing) {
    WhirlwindApp app;
    ASSERT_TRUE(app.StartBot(framework::BotLevel::Normal));
    EXPECT_FALSE(app.BlueStick()->gameObject()->ActiveSelf());
    app.Hold(testing::BlueThumb, testing::kBlueLeft, {0, 0.5f});
    app.StepSeconds(1);
    EXPECT_FALSE(app.Blue()->IsCanRunAnimation);
    EXPECT_FALSE(app.Blue()->IsWalking());
    EXPECT_NE(app.Bot()->LastBehaviour, WhirlwindBattle_Bot::Behaviour::None);
}

TEST(WhirlwindRings, SpinHalfATurnASecondAndTrailTheirRunner) {
    WhirlwindApp app;
    ASSERT_TRUE(app.StartPvp());
    WhirlwindBattle_ControllAxe* ring = app.RedRing();
    const float before = ring->transform()->EulerAngles().z;
    app.StepSeconds(1);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(before, ring->transform()->EulerAngles().z), 180, 4)
        << "counter-clockwise";
    // The runner jumps three units away: the ring follows at 4.7 units a second.
    app.Park(app.Red(), {0, -0.5f});
    app.StepSeconds(0.3);
    EXPECT_NEAR(ring->transform()->Position().y, -3 + 4.7f * 0.3f, 0.1f);
    app.StepSeconds(0.5);
    ExpectNear(Flat(ring->transform()->Position()), Flat(app.Red()->transform()->Position()), 1e-3f,
               "caught up");
}

// Two axes of the two rings meet: both rings turn back, and the clash sounds once.
TEST(WhirlwindRings, AClashTurnsBothRingsBackAndAnAxeHitsWhateverRunnerItTouches) {
    WhirlwindApp app;
    ASSERT_TRUE(app.StartPvp());
    WhirlwindBattle_GameManager* gm = app.Gm();
    app.RingsAway();
    // Rings side by side, their axes about to meet; the runners far away.
    app.Park(app.Red(), {-2, -4});
    app.Park(app.Blue(), {2, -4});
    app.Park(app.RedRing(), {-1, 1});
    app.Park(app.BlueRing(), {1, 1});
    app.RedRing()->transform()->SetEulerAngles({0, 0, -90});  // its axe points right
    app.BlueRing()->transform()->SetEulerAngles({0, 0, 90});  // its axe points left
    app.RedRing()->IsNewGame = app.BlueRing()->IsNewGame = false;
    app.Step(2);
    EXPECT_EQ(app.RedRing()->RotateDir, -1);
    EXPECT_EQ(app.BlueRing()->RotateDir, -1);
    EXPECT_TRUE(app.RedRing()->IsRotateRight);
    EXPECT_EQ(app.CountSound("WhirlwindBattle_AxeClash"), 1);
    EXPECT_EQ(gm->HeathRed, 3);
    EXPECT_EQ(gm->HeathBlue, 3);
    auto axeOf = [](WhirlwindBattle_ControllAxe* ring) {
        return ring->ListAxe[0]
            ->transform()
            ->GetChild(0)
            ->gameObject()
            ->GetComponent<WhirlwindBattle_Axe>();
    };
    WhirlwindBattle_Axe* redAxe = axeOf(app.RedRing());
    WhirlwindBattle_Axe* blueAxe = axeOf(app.BlueRing());
    EXPECT_TRUE(blueAxe->Picture->FlipX) << "a reversed ring's axes are mirrored";
    EXPECT_TRUE(redAxe->Picture->FlipX);

    // Red's own axe touches red: red is hit, by its own ring.
    app.Park(app.RedRing(), {-2 - 0.875f, -4});
    app.Step(2);
    EXPECT_EQ(gm->HeathRed, 2);
    EXPECT_EQ(gm->HeathBlue, 3);
    EXPECT_FALSE(redAxe->Collider->Enabled()) << "the axe that hit is disarmed until the next turn";
    EXPECT_EQ(app.CountSound("WhirlwindBattle_Hit"), 1);
    ASSERT_TRUE(app.StepUntil(
        [&] { return app.RedRing()->gameObject()->ActiveSelf() && app.RedRing()->RotateDir == 1; },
        5));
    EXPECT_TRUE(redAxe->Collider->Enabled());
    EXPECT_FALSE(app.RedRing()->IsRotateRight);
    EXPECT_FALSE(redAxe->Picture->FlipX) << "a new turn spins unreversed";
    EXPECT_FALSE(blueAxe->Picture->FlipX);
}

}  // namespace
}  // namespace games
