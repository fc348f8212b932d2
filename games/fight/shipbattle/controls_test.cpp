// ShipBattle's fire button and cannonballs as players meet them: a thumb resting on the
// button fires once per cooldown, a touch beside it does nothing, a broadside flies a
// short fixed way out of both sides, splashes and goes back to its pool, and its own
// ship never stops it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/log.h"
#include "engine/time.h"
#include "games/fight/shipbattle/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::SideEnum;
using testing::ShipBattleApp;

TEST(ShipBattleControls, AThumbOnTheButtonFiresOncePerCooldown) {
    ShipBattleApp app;
    ASSERT_TRUE(app.StartPvp());
    auto* button = app.Find<ShipBattle_ButtonSkill>("RedFireButton");
    ASSERT_NE(button, nullptr);
    std::vector<double> shots;
    app.Gm()->OnShootBullet.Add(app.Gm(), [&](SideEnum s) {
        if (s == SideEnum::Red) shots.push_back(engine::Time::Now());
    });
    // In the right quarter but outside the button's square: nothing.
    app.Touch(ShipBattleApp::RedFireFinger).DownWorld(ShipBattleApp::kRedFire + Vector2(0, 0.9f));
    app.StepSeconds(0.5);
    app.Lift(ShipBattleApp::RedFireFinger);
    EXPECT_TRUE(shots.empty());
    // Resting on its corner for 2.5 s with a cooldown of 1 s: three shots.
    app.Touch(ShipBattleApp::RedFireFinger).DownWorld(ShipBattleApp::kRedFire + Vector2(0.7f, -0.7f));
    app.StepSeconds(2.5);
    app.Lift(ShipBattleApp::RedFireFinger);
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_NEAR(shots[1] - shots[0], 1.0, 1.5 / 60);
    EXPECT_NEAR(shots[2] - shots[1], 1.0, 1.5 / 60);
    // The wipe: a full circle when ready.
    app.StepSeconds(1);
    EXPECT_FLOAT_EQ(button->CooldownLayer->material().GetFloat(kClipAngle), 360);
}

// A broadside in open water: a cannonball from each side gun, 0.06 a frame for 0.4 s
// (about 1.44 units at 60 frames a second), then the splash and back to the pool.
TEST(ShipBattleControls, ABroadsideFliesAShortFixedWay) {
    ShipBattleApp app;
    ASSERT_TRUE(app.StartPvp());
    app.Gm()->OnShootBullet.Raise(SideEnum::Blue);
    std::vector<ShipBattle_Ammo*> balls = app.Balls();
    ASSERT_EQ(balls.size(), 2u);
    std::vector<Vector2> from;
    for (auto* b : balls) from.push_back(Vector2(b->transform()->Position().x, b->transform()->Position().y));
    // Blue faces down: its guns fire across the screen, one each way.
    EXPECT_NEAR(balls[0]->Dir.x, -balls[1]->Dir.x, 1e-4f);
    EXPECT_NEAR(std::fabs(balls[0]->Dir.x), 1, 1e-4f);
    EXPECT_EQ(balls[0]->SelfSpriteRenderer->GetSprite(), balls[0]->BlueBulletSprite);
    // Every gun of both ships sounds.
    EXPECT_EQ(app.CountSound("ShipBattle_Fire"), 4);
    float flown = 0;
    int stoppedAt = -1;
    for (int f = 0; f < 60 && stoppedAt < 0; ++f) {
        app.Step();
        const engine::Vector3 p = balls[0]->transform()->Position();
        flown = Vector2::Distance({p.x, p.y}, from[0]);
        if (!balls[0]->IsSpawn) stoppedAt = f;
    }
    EXPECT_NEAR(flown, 1.44f, 0.061f);
    EXPECT_NEAR(stoppedAt, 24, 1);
    EXPECT_FALSE(balls[0]->SelfCollider->Enabled());
    // Three splash pictures 0.05 s apart, then back in the pool with its collider on.
    ASSERT_TRUE(app.StepUntil([&] { return app.Balls().empty(); }, 0.3));
    EXPECT_TRUE(balls[0]->SelfCollider->Enabled());
    EXPECT_EQ(balls[0]->SelfSpriteRenderer->GetSprite(), balls[0]->ListSpriteBullet.back());
    EXPECT_EQ(app.Gm()->InitScoreRed, 5);
    EXPECT_EQ(app.Gm()->InitScoreBlue, 5);
}

// While the game's clock stands (a paused match), cannonballs stand too: their fixed step
// a frame waits for the clock, as their flight time does.
TEST(ShipBattleControls, CannonballsWaitWhileTheMatchIsPaused) {
    ShipBattleApp app;
    ASSERT_TRUE(app.StartPvp());
    app.Gm()->OnShootBullet.Raise(SideEnum::Red);
    app.Step(5);
    ShipBattle_Ammo* ball = app.Balls().at(0);
    const engine::Vector3 at = ball->transform()->Position();
    engine::Time::SetTimeScale(0);
    app.Step(60);
    EXPECT_EQ(ball->transform()->Position(), at);
    EXPECT_TRUE(ball->IsSpawn);
    engine::Time::SetTimeScale(1);
    app.Step(5);
    EXPECT_GT(engine::Vector3::Distance(ball->transform()->Position(), at), 0.2f);
}

// A cannonball that touches its own side's ship flies on and hits nothing; one that
// reaches a wall ends there.
TEST(ShipBattleControls, OwnShipAndWalls) {
    ShipBattleApp app;
    ASSERT_TRUE(app.StartPvp());
    // Red's own ship sails along its broadside: the ball passes through it.
    app.Gm()->OnShootBullet.Raise(SideEnum::Red);
    auto balls = app.Balls();
    ASSERT_EQ(balls.size(), 2u);
    app.Red()->SelfRigidbody->SetPosition({balls[0]->transform()->Position().x + 0.3f, -2.6f});
    app.Step(5);
    EXPECT_TRUE(balls[0]->gameObject()->ActiveSelf());
    EXPECT_TRUE(balls[0]->IsSpawn);
    EXPECT_EQ(app.Gm()->InitScoreRed, 5);
    app.StepSeconds(1);
    // A broadside fired beside the right wall: that ball ends at the wall at once.
    app.Red()->SelfRigidbody->SetPosition({2.2f, -1});
    app.Step(2);
    app.Gm()->OnShootBullet.Raise(SideEnum::Red);
    balls = app.Balls();
    ASSERT_EQ(balls.size(), 2u);
    ShipBattle_Ammo* right = balls[0]->Dir.x > 0 ? balls[0] : balls[1];
    app.Step(12);
    EXPECT_FALSE(right->gameObject()->ActiveSelf());
    EXPECT_LT(right->transform()->Position().x, 2.85f);
}

// The skill button base has no action of its own: it logs its press and fires nothing.
TEST(ShipBattleControls, SkillButtonBaseOnlyLogsItsPress) {
    ShipBattleApp app;
    engine::GameObject* go = engine::GameObject::Create("SkillButton");
    go->transform()->SetPosition({0, -2, 0});
    auto* base = go->AddComponent<ShipBattle_ButtonSkillBase>();
    base->MoveCooldown = 1;
    ASSERT_TRUE(app.StartPvp());
    int shots = 0;
    app.Gm()->OnShootBullet.Add(app.Gm(), [&](SideEnum) { ++shots; });
    app.Touch(5).DownWorld({0.2f, -2.2f});
    app.Step(3);
    app.Lift(5);
    // The two frames the thumb stayed after landing: it starts no cooldown.
    EXPECT_EQ(app.CountLog("ClickButton"), 2);
    EXPECT_EQ(shots, 0);
    base->IsGameOver = true;
    base->ClickButton();
    EXPECT_EQ(app.CountLog("ClickButton"), 2);
}

}  // namespace
}  // namespace games
