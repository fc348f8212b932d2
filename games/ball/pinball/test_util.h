#pragma once
// Test support for the pinball duel: the scene opened as from the home list, its menu
// pressed as a player would, fingers on the four quarters, and the table's pieces.
#include <string>

#include "engine/object.h"
#include "engine/physics.h"
#include "engine/world.h"
#include "games/ball/pinball/ball.h"
#include "games/ball/pinball/bumpers.h"
#include "games/ball/pinball/flippers.h"
#include "games/ball/pinball/game_manager.h"
#include "games/ball/pinball/scene.h"
#include "games/common/testing/two_player_app.h"

namespace games::testing {

class PinBallApp : public TwoPlayerGameApp {
  public:
    explicit PinBallApp(uint64_t seed = 1, int width = 1080, int height = 1920)
        : TwoPlayerGameApp(kPinBallScene, RegisterPinBallScene, seed, width, height) {}

    PinBall_GameManager* Gm() const { return PinBall_GameManager::Instance(); }
    PinBall_Ball* Ball() const { return engine::FindObjectOfType<PinBall_Ball>(true); }
    PinBall_Player* Red() const { return engine::FindObjectOfType<PinBall_Player>(); }
    PinBall_Bot* Blue() const { return engine::FindObjectOfType<PinBall_Bot>(); }
    PinBall_SpawnBumper* Spawner() const { return engine::FindObjectOfType<PinBall_SpawnBumper>(); }
    PinBall_Stick* Stick(const std::string& name) const {
        return Find<PinBall_Stick>("PinBall_Table/" + name);
    }
    engine::Vector3 BallAt() const { return Ball()->transform()->LocalPosition(); }

    // A point in a quarter of the screen: the bottom (red) or top (blue) half, its left
    // or right side as the screen shows it.
    static engine::Vector2 Quarter(bool red, bool left) {
        return {left ? -1.4f : 1.4f, red ? -2.5f : 2.5f};
    }
    void Press(int finger, bool red, bool left) { Touch(finger).DownWorld(Quarter(red, left)); }

    static long long PhysicsSteps() {
        return engine::World::Get().GetSystem<engine::PhysicsSystem>().StepCount();
    }
    // Frames until `n` more physics steps have run.
    void StepPhysics(int n = 1) {
        const long long target = PhysicsSteps() + n;
        while (PhysicsSteps() < target) Step();
    }
    // Play starts and the first serve has come off.
    bool StartPvpAndServe() {
        return StartPvp() && StepUntil([this] { return IsServed(); }, 2);
    }
    bool StartBotAndServe(framework::BotLevel level) {
        return StartBot(level) && StepUntil([this] { return IsServed(); }, 2);
    }
    bool IsServed() const {
        return Ball()->IsStartGame && Ball()->Rigid->BodyType() == engine::RigidbodyType2D::Dynamic;
    }
    // Holds the ball still at a local point (kinematic, so nothing moves it).
    void HoldBall(engine::Vector2 at) {
        Ball()->Rigid->SetBodyType(engine::RigidbodyType2D::Kinematic);
        Ball()->Rigid->SetVelocity({0, 0});
        Ball()->transform()->SetLocalPosition({at.x, at.y, 0});
    }
    // Puts the ball at a local point with a velocity, dynamic (as if in play).
    void PlaceBall(engine::Vector2 at, engine::Vector2 velocity = {}) {
        auto* rb = Ball()->Rigid;
        rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
        Ball()->transform()->SetLocalPosition({at.x, at.y, 0});
        rb->SetVelocity(velocity);
    }
};

}  // namespace games::testing
