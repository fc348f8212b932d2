// The floating circle: gravity never pulls it, it turns only when allowed, and what a
// scene leaves unset stays the engine's default. A wall box stops it unless it is a
// trigger.
#include "games/common/scene_bodies.h"

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "engine/testing/test_app.h"

namespace games {
namespace {

// Carries the new pieces out of the scene callbacks, which return nothing; each scene load
// overwrites it.
FloatingCircle Built;

FloatingCircle BuildIn(engine::testing::TestApp& app, const FloatingCircleOptions& options) {
    // The options are captured by value because the callback is stored beyond this line. The tests
    // count on a later registration under the same name taking the place of the earlier one.
    engine::SceneManager::Register("KitFloatingCircle", [options] {
        Built = AddFloatingCircle(engine::GameObject::Create("Circle"), options);
    });
    app.LoadScene("KitFloatingCircle");
    return Built;
}

TEST(FloatingCircle, StaysWhereItIsAndTurnsOnlyWhenAllowed) {
    for (bool frozen : {true, false}) {
        SCOPED_TRACE(frozen ? "frozen" : "free to turn");
        engine::testing::TestApp app;
        FloatingCircle c = BuildIn(app, {.Radius = 0.3f, .FreezeRotation = frozen});
        app.Step();
        // The same impulse goes to both runs, so only FreezeRotation can account for a different
        // rotation.
        c.Body->AddTorque(5, engine::ForceMode2D::Impulse);
        app.StepSeconds(1);
        // Torque turns a circle without shifting it, so a drift from the origin would point to
        // gravity.
        EXPECT_EQ(c.Body->Position(), engine::Vector2(0, 0));
        if (frozen)
            EXPECT_EQ(c.Body->Rotation(), 0);
        else
            EXPECT_NE(c.Body->Rotation(), 0);
    }
}

TEST(FloatingCircle, UnsetValuesKeepTheEngineDefaults) {
    engine::testing::TestApp app;
    FloatingCircle plain = BuildIn(app, {});
    // A body and a collider with nothing set serve as the reference, so no default numbers are
    // written into the test.
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    const auto* body = bare->AddComponent<engine::Rigidbody2D>();
    const auto* circle = bare->AddComponent<engine::CircleCollider2D>();
    EXPECT_EQ(plain.Body->BodyType(), body->BodyType());
    EXPECT_EQ(plain.Body->Mass(), body->Mass());
    EXPECT_EQ(plain.Body->Drag(), body->Drag());
    EXPECT_EQ(plain.Body->AngularDrag(), body->AngularDrag());
    EXPECT_EQ(plain.Body->RestSpeed(), body->RestSpeed());
    EXPECT_EQ(plain.Collider->Radius(), circle->Radius());
    EXPECT_EQ(plain.Collider->SharedMaterial().Name, circle->SharedMaterial().Name);
    EXPECT_FALSE(plain.Collider->IsTrigger());
    // Gravity is the exception: the helper sets it to 0 whatever the options say.
    EXPECT_EQ(plain.Body->GravityScale(), 0);

    // The options hold only a pointer to this material, so it has to live until the scene is
    // built.
    const engine::PhysicsMaterial2D rubber{"Rubber", 0.2f, 0.9f};
    FloatingCircle set = BuildIn(app, {.Radius = 0.2f,
                                       .Material = &rubber,
                                       .IsTrigger = true,
                                       .BodyType = engine::RigidbodyType2D::Kinematic,
                                       .Mass = 3,
                                       .Drag = 1.5f,
                                       .AngularDrag = 0,
                                       .RestSpeed = 0.1f});
    EXPECT_EQ(set.Body->BodyType(), engine::RigidbodyType2D::Kinematic);
    EXPECT_EQ(set.Body->Mass(), 3);
    EXPECT_EQ(set.Body->Drag(), 1.5f);
    // Zero is a set value here, so it goes through the setter like the others.
    EXPECT_EQ(set.Body->AngularDrag(), 0);
    EXPECT_EQ(set.Body->RestSpeed(), 0.1f);
    EXPECT_EQ(set.Collider->Radius(), 0.2f);
    EXPECT_EQ(set.Collider->Bounciness(), 0.9f);
    EXPECT_TRUE(set.Collider->IsTrigger());
}

TEST(WallBox, BouncesAFloatingCircleBackUnlessItIsATrigger) {
    for (bool trigger : {false, true}) {
        SCOPED_TRACE(trigger ? "trigger" : "solid");
        engine::testing::TestApp app;
        // Static, so the callback can take its address without capturing it.
        static const engine::PhysicsMaterial2D kBouncy{"Bouncy", 0, 1};
        engine::SceneManager::Register("KitWallBox", [trigger] {
            engine::SceneMaker s;
            // The wall is 0.5 wide around x 2, so its faces are at 1.75 and 2.25. A ball of radius
            // 0.2 touches it with its centre at 1.55.
            WallBox(s, "Wall", nullptr, {2, 0, 0}, {0.5f, 4},
                    {.Material = &kBouncy, .IsTrigger = trigger});
            Built = AddFloatingCircle(engine::GameObject::Create("Ball"),
                                      {.Radius = 0.2f, .Material = &kBouncy});
        });
        app.LoadScene("KitWallBox");
        app.Step();
        // At 4 units a second the ball reaches the wall after about 0.39 s, which leaves time in
        // the second to come back.
        Built.Body->SetVelocity({4, 0});
        app.StepSeconds(1);
        if (trigger) {
            // Past 2.5 the whole ball is beyond the far face: 2.5 - 0.2 is 2.3, more than 2.25.
            EXPECT_GT(Built.Body->Position().x, 2.5f);
        } else {
            // The limit of 1.6 leaves a little slack over the contact point at 1.55.
            EXPECT_LT(Built.Body->Position().x, 1.6f);
            EXPECT_NEAR(Built.Body->Velocity().x, -4, 0.1f);
        }
    }
}

}  // namespace
}  // namespace games
