// The running game's placeholder components: an object that carries them behaves exactly
// as the same object without them, and none of them listens to the hub or to touch.
#include "games/chase/ninjarun/placeholders.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/custom_event_manager.h"
#include "framework/testing/game_test_app.h"
#include "framework/touch_controller.h"

namespace games {
namespace {

// Two falling, spinning bodies side by side: "With" carries all five components,
// "Without" none.
void BuildPair() {
    engine::SceneMaker s;
    s.Camera();
    for (const char* name : {"With", "Without"}) {
        engine::GameObject* go =
            s.Object(name, nullptr, {std::string(name) == "With" ? -1.0f : 1.0f, 2, 0});
        auto* rb = go->AddComponent<engine::Rigidbody2D>();
        // The spin gives the angle comparison at the end something to differ in.
        rb->SetAngularVelocity(90);
        go->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
    }
    s.Object("Floor", nullptr, {0, -3, 0})->AddComponent<engine::BoxCollider2D>()->SetSize({10, 1});
}

// Subscriber counts of the events a game component would be likely to join; equal counts before
// and after mean that nobody was added.
struct Listeners {
    int NewGame, StartCountdown, GameOver, RedStart, BlueStart;
    bool operator==(const Listeners&) const = default;
};
Listeners Count() {
    auto* hub = framework::Hub();
    auto* touch = framework::TouchController::Instance();
    return {hub->OnNewGame.Count(), hub->OnStartCountdown.Count(), hub->OnGameOver.Count(),
            touch->OnStartTouching_RedSide.Count(), touch->OnStartTouching_BlueSide.Count()};
}

TEST(NinjaRunPlaceholders, CarryingThemChangesNothing) {
    framework::testing::GameTestApp app;
    engine::SceneManager::Register("NinjaRunPair", BuildPair);
    app.OpenGame("NinjaRunPair");
    // Taken once the scene is open but before the components are added, so listeners of the
    // framework itself count on both sides.
    const Listeners before = Count();
    engine::GameObject* with = app.Find("With");
    with->AddComponent<NinjaRun_GameManager>();
    with->AddComponent<NinjaRun_Ground>();
    with->AddComponent<NinjaRun_HealthPlus>();
    with->AddComponent<NinjaRun_Player>();
    with->AddComponent<NinjaRun_Trap>();
    // Raised while the components are attached, so one that reacted to a new game would show it in
    // the body's motion.
    framework::Hub()->OnStartCountdown.Raise();
    framework::Hub()->OnNewGame.Raise();
    // A circle of radius 0.3 resting on the floor's top at -2.5 has its centre at -2.2, so this
    // touch lies inside the place where "With" comes to rest.
    app.Touch(1).DownWorld({-1, -2});
    app.StepSeconds(1.5);
    app.Touch(1).Up();
    app.Step();
    EXPECT_EQ(Count(), before);
    const engine::Vector3 a = with->transform()->Position(),
                          b = app.Find("Without")->transform()->Position();
    // The bodies start at x = -1 and x = 1, so an undisturbed pair stays exactly 2 apart.
    EXPECT_FLOAT_EQ(a.x + 2, b.x);
    EXPECT_FLOAT_EQ(a.y, b.y);
    // Two bodies that never moved from y = 2 would also pass the equalities above; this rules that
    // out.
    EXPECT_LT(a.y, 1) << "both fell";
    EXPECT_FLOAT_EQ(with->transform()->EulerAngles().z,
                    app.Find("Without")->transform()->EulerAngles().z);
    EXPECT_FALSE(app.HasError());
}

}  // namespace
}  // namespace games
