#pragma once
// Test support for Football: the scene opened as from the home list, the players, the
// ball and the clock at hand, and the ball put where a test needs it.
#include <string>

#include "engine/math.h"
#include "engine/physics.h"
#include "games/ball/football/ball.h"
#include "games/ball/football/game_manager.h"
#include "games/ball/football/players.h"
#include "games/ball/football/scene.h"
#include "games/common/testing/two_player_app.h"

namespace games::testing {

class FootballApp : public TwoPlayerGameApp {
  public:
    explicit FootballApp(uint64_t seed = 1, int width = 1080, int height = 1920)
        : TwoPlayerGameApp(kFootballScene, RegisterFootballScene, seed, width, height) {}

    Football_GameManager* Gm() const { return Football_GameManager::Instance(); }
    Football_Red* Red() const { return Find<Football_Red>("Red"); }
    Football_Blue* Blue() const { return Find<Football_Blue>("Blue"); }
    Football_Ball* Ball() const { return Find<Football_Ball>("Ball"); }
    Football_Time* Clock() const { return Find<Football_Time>("Football_Time"); }
    Football_RedJoyStick* RedStick() const { return Find<Football_RedJoyStick>("RedJoyStick"); }
    Football_BlueJoyStick* BlueStick() const { return Find<Football_BlueJoyStick>("BlueJoyStick"); }

    engine::Vector2 Pos(const engine::Component* c) const {
        const engine::Vector3 p = c->transform()->Position();
        return {p.x, p.y};
    }
    engine::Vector2 BallVelocity() const { return Ball()->SelfRigidBody2D->Velocity(); }
    // The ball at `at` moving with `velocity`.
    void PutBall(engine::Vector2 at, engine::Vector2 velocity = {}) {
        Ball()->transform()->SetPosition({at.x, at.y, 0});
        Ball()->SelfRigidBody2D->SetVelocity(velocity);
    }
    // A player at `at`, standing still.
    void PutPlayer(Football_Red* p, engine::Vector2 at) {
        p->transform()->SetPosition({at.x, at.y, 0});
        p->SelfRigidbody2D->SetVelocity({0, 0});
    }
    std::string ClockText() { return ReadText("FootballClockCanvas/TimeText"); }
};

}  // namespace games::testing
