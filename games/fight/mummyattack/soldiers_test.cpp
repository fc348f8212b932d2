// MummyAttack's soldiers as players drive them: the joystick over a whole half, walking
// and its frames, the empty gun at the start and the reload, firing at the oldest
// mummy in range, bullets that hit on or miss, the muzzle flash, the end and new waves.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/time.h"
#include "games/fight/mummyattack/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::SideEnum;
using testing::MummyAttackApp;

float Heading(const engine::Component* c) {
    const engine::Vector3 up = c->transform()->Up();
    return Vector2::SignedAngle({0, 1}, {up.x, up.y});
}

// The drag is measured from where the finger landed, anywhere in the half: a unit
// direction or none, and the dot shows the drag no longer than 0.36.
TEST(MummyAttackSoldiers, JoystickOverTheWholeHalf) {
    struct Case {
        Vector2 From, Drag;
        float Dot;
    };
    const Case cases[] = {{{1.5f, -1}, {0.2f, 0}, 0.2f},
                          {{-2, -4.5f}, {0, 2}, 0.36f},
                          {{0.5f, -0.5f}, {0, -2}, 0.36f},
                          {{-1, -3}, {1.2f, -1.6f}, 0.36f}};
    MummyAttackApp app;
    app.QuietArena();
    ASSERT_TRUE(app.StartPvp());
    MummyAttack_Red* red = app.Red();
    auto* stick = static_cast<MummyAttack_JoyStick*>(red->JoyStick);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.From.ToString() + " by " + c.Drag.ToString());
        app.Put(red, {0, -3.5f});
        app.Hold(testing::RedFinger, c.From, c.Drag);
        const Vector2 dir = c.Drag.Normalized();
        EXPECT_NEAR(stick->NormalizeJoyStickDragVector.x, dir.x, 1e-4);
        EXPECT_NEAR(stick->NormalizeJoyStickDragVector.y, dir.y, 1e-4);
        const engine::Vector3 dot = stick->JoystickDotTransform->LocalPosition();
        EXPECT_NEAR(dot.x, dir.x * c.Dot, 1e-3);
        EXPECT_NEAR(dot.y, dir.y * c.Dot, 1e-3);
        app.Step(2);
        // Full speed whatever the drag's length, facing the way it walks.
        EXPECT_NEAR(red->SelfRigidbody->Velocity().Magnitude(), red->Speed, 1e-3);
        EXPECT_NEAR(engine::Mathf::DeltaAngle(Heading(red), Vector2::SignedAngle({0, 1}, dir)), 0,
                    0.5f);
        app.Lift(testing::RedFinger);
        EXPECT_EQ(stick->NormalizeJoyStickDragVector, Vector2(0, 0));
        EXPECT_EQ(stick->JoystickDotTransform->LocalPosition(), engine::Vector3(0, 0, 0));
    }
    // Blue's half does not move red.
    app.Put(red, {0, -3.5f});
    app.Hold(testing::BlueFinger, {0, 2}, {1, 0});
    app.Step(10);
    EXPECT_NEAR(app.At(red).x, 0, 1e-3);
    EXPECT_GT(app.At(app.Blue()).x, 0.1f) << "it moves blue";
}

// Held still the walking frames stop; held on a drag they turn at one every 0.2 s.
TEST(MummyAttackSoldiers, WalkingFramesTurnWhileItWalks) {
    MummyAttackApp app;
    app.QuietArena();
    ASSERT_TRUE(app.StartPvp());
    MummyAttack_Red* red = app.Red();
    auto changes = [&](double seconds) {
        int n = 0;
        engine::SpritePtr last = red->SelfSpriteRenderer->GetSprite();
        const double end = engine::Time::NowPrecise() + seconds;
        while (engine::Time::NowPrecise() < end - 1e-6) {
            app.Step();
            engine::SpritePtr now = red->SelfSpriteRenderer->GetSprite();
            n += now != last;
            last = now;
        }
        return n;
    };
    app.Touch(testing::RedFinger).DownWorld({1, -2});
    EXPECT_EQ(changes(1), 0) << "a finger that lands and stays: it stands";
    EXPECT_EQ(red->SelfRigidbody->Velocity(), Vector2(0, 0));
    EXPECT_FALSE(red->IsCanRunAnimation);
    app.Touch(testing::RedFinger).MoveToWorld({1.3f, -2});
    app.Step();
    EXPECT_NEAR(changes(2), 10, 1);
    app.Touch(testing::RedFinger).MoveToWorld({1, -2});  // back where it landed: stands
    app.Step();
    app.Step(20);
    EXPECT_EQ(changes(1), 0);
}

// The gun starts empty: a mummy in range at once is fired at only after the reload, then
// once every reload while it stays there. The bar fills meanwhile.
TEST(MummyAttackSoldiers, ReloadsThenFiresEveryReload) {
    MummyAttackApp app;
    app.QuietArena();
    app.BlankBullets();
    ASSERT_TRUE(app.StartPvp());
    MummyAttack_Red* red = app.Red();
    const double start = app.Hub().Last("OnNewGame")->GameTime;
    app.StillMummyAt(app.At(red) + Vector2(1.5f, 0));
    ASSERT_TRUE(app.StepUntil([&] { return app.Shots() > 0; }, 2));
    // Red and blue fire together only if blue sees it too: it is far from blue.
    EXPECT_EQ(app.Shots(), 1);
    EXPECT_NEAR(engine::Time::NowPrecise() - start, red->TimeReload, 1.5 / 60);
    EXPECT_FALSE(red->IsCanShoot);
    app.StepSeconds(red->TimeReload / 2);
    EXPECT_NEAR(red->ReloadBar->transform()->LocalScale().x, 0.5f, 0.05f);
    for (int shot = 2; shot <= 4; ++shot) {
        const double last = engine::Time::NowPrecise();
        ASSERT_TRUE(app.StepUntil([&] { return app.Shots() == shot; }, 2));
        EXPECT_NEAR(engine::Time::NowPrecise() - last, red->TimeReload / (shot == 2 ? 2 : 1),
                    1.5 / 60);
    }
    // The flash shows at the muzzle and hides itself after three frames.
    EXPECT_TRUE(red->SpawnPos->gameObject()->ActiveSelf());
    app.StepSeconds(0.35);
    EXPECT_FALSE(red->SpawnPos->gameObject()->ActiveSelf());
}

// With two mummies in range the bullet goes to the one that came first; the soldier is
// left facing the other. A bullet that reaches nothing is gone 5 s after it was fired.
TEST(MummyAttackSoldiers, FiresAtTheOldestInRange) {
    MummyAttackApp app;
    app.QuietArena();
    app.BlankBullets();
    ASSERT_TRUE(app.StartPvp());
    MummyAttack_Red* red = app.Red();
    app.StillMummyAt(app.At(red) + Vector2(1.5f, 0));  // to the right, first
    app.StillMummyAt(app.At(red) + Vector2(0, 1.5f));  // straight ahead, second
    ASSERT_TRUE(app.StepUntil([&] { return app.Shots() > 0; }, 2));
    MummyAttack_Bullet* bullet = nullptr;
    for (auto* b : engine::FindObjectsOfType<MummyAttack_Bullet>())
        if (b->gameObject()->ActiveSelf()) bullet = b;
    ASSERT_NE(bullet, nullptr);
    EXPECT_NEAR(bullet->DirectionBullet.x, 1.5f, 0.05f);
    EXPECT_NEAR(bullet->DirectionBullet.y, 0, 0.05f);
    EXPECT_NEAR(Heading(red), 0, 0.5f) << "faces the second";
    const double fired = engine::Time::NowPrecise();
    app.StepSeconds(4.9);
    EXPECT_TRUE(bullet->gameObject()->ActiveSelf());
    ASSERT_TRUE(app.StepUntil([&] { return !bullet->gameObject()->ActiveSelf(); }, 1));
    EXPECT_NEAR(engine::Time::NowPrecise() - fired, 5, 1.5 / 60);
}

// A bullet goes on past each kill with the next place of the shortened list: of three
// mummies within reach, the first and the third die and score, and the second, moved
// into the first one's place, lives on.
TEST(MummyAttackSoldiers, ABulletKillsOnPastTheFirst) {
    MummyAttackApp app;
    app.QuietArena();
    ASSERT_TRUE(app.StartPvp());
    const Vector2 spot{1.5f, 0.5f};
    MummyAttack_Mummy* a = app.StillMummyAt(spot);
    MummyAttack_Mummy* b = app.StillMummyAt(spot);
    MummyAttack_Mummy* c = app.StillMummyAt(spot + Vector2(0.1f, 0));
    auto* bullet = framework::PoolingSystem::Spawn<MummyAttack_Bullet>(app.Red()->BulletPrefab,
                                                                       {spot.x, spot.y, 0}, {});
    bullet->SetData({0, 1}, app.Spawner(), SideEnum::Red);
    app.Step();
    EXPECT_EQ(app.Spawner()->ListMummy, (std::vector<MummyAttack_Mummy*>{b}));
    EXPECT_EQ(app.Gm()->RedScore, 2);
    EXPECT_EQ(app.ReadPlainText("GameShell/ScoreText"), "2 • 0");
    EXPECT_FALSE(bullet->gameObject()->ActiveSelf());
    // The dead show their picture for 0.1 s, then go back to the pool.
    EXPECT_EQ(a->SelfSpriteRenderer->GetSprite(), a->DeadSprite);
    EXPECT_FALSE(a->SelfCollider->Enabled());
    app.StepSeconds(0.15);
    EXPECT_FALSE(a->gameObject()->ActiveSelf());
    EXPECT_FALSE(c->gameObject()->ActiveSelf());
    EXPECT_TRUE(b->gameObject()->ActiveSelf());
}

// At the end both stop; the loser shows its dead picture and stops; the winner still
// fires at mummies in range, and those kills still count.
TEST(MummyAttackSoldiers, AtTheEndTheWinnerFiresOn) {
    MummyAttackApp app;
    app.QuietArena();
    ASSERT_TRUE(app.StartPvp());
    MummyAttack_Red* red = app.Red();
    MummyAttack_Blue* blue = app.Blue();
    app.Hold(testing::RedFinger, {1, -2}, {0.5f, 0});
    app.Hold(testing::BlueFinger, {1, 2}, {-0.5f, 0});
    app.BombAt(app.At(blue) + Vector2(0, -0.8f), false);
    app.Step();
    ASSERT_EQ(app.GameOvers(), 1);
    EXPECT_EQ(app.Hub().Last("OnGameOver")->Args, "Red");
    app.Step(3);
    EXPECT_EQ(red->Speed, 0);
    EXPECT_EQ(blue->Speed, 0);
    EXPECT_EQ(red->SelfRigidbody->Velocity(), Vector2(0, 0));
    EXPECT_EQ(blue->SelfRigidbody->Velocity(), Vector2(0, 0));
    EXPECT_EQ(blue->SelfSpriteRenderer->GetSprite(), blue->DeadSprite);
    EXPECT_FALSE(blue->IsNewGame);
    EXPECT_TRUE(red->IsNewGame);
    const Vector2 redAt = app.At(red);
    app.StillMummyAt(redAt + Vector2(1.2f, 0));
    app.StillMummyAt(app.At(blue) + Vector2(1.2f, 0));
    ASSERT_TRUE(app.StepUntil([&] { return app.Gm()->RedScore == 1; }, 2));
    app.StepSeconds(1);
    EXPECT_EQ(app.Gm()->BlueScore, 0) << "the loser fires no more";
    EXPECT_EQ(app.At(red), redAt);
    EXPECT_EQ(app.GameOvers(), 1);
}

// A new wave puts each soldier back at its start spot and changes nothing else.
TEST(MummyAttackSoldiers, ANewWaveTakesThemBackToTheirSpots) {
    MummyAttackApp app;
    app.QuietArena();
    ASSERT_TRUE(app.StartPvp());
    MummyAttack_Red* red = app.Red();
    MummyAttack_Blue* blue = app.Blue();
    app.Put(red, {1.7f, -1});
    app.Put(blue, {-1.2f, 2});
    app.Step();
    red->IsCanShoot = false;
    red->TimeReloadShoot = 0.4f;
    app.Gm()->OnNewTurn.Raise();
    EXPECT_EQ(app.At(red), Vector2(0, -3.5f));
    EXPECT_EQ(app.At(blue), Vector2(0, 3.5f));
    EXPECT_FLOAT_EQ(red->TimeReloadShoot, 0.4f);
    EXPECT_FALSE(red->IsCanShoot);
}

}  // namespace
}  // namespace games
