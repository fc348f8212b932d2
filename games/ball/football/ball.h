#pragma once
// The football: kicked by the players at its own speed, never faster, bounced by the
// walls and the players, scoring in the goal it reaches.
#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"

namespace games {

// On the ball, a dynamic body named "Ball".
class Football_Ball : public engine::Component {
  public:
    engine::Rigidbody2D* SelfRigidBody2D = nullptr;
    float Speed = 10;  // the kick's speed and the speed it never goes above
    engine::AudioClip* CollisionWithPlayer = nullptr;
    engine::AudioClip* CollisionWithGoal = nullptr;

    // A kick: the direction made unit length at Speed; a direction of no length stops it.
    void OnSetBallDirection(engine::Vector2 direction);
    // After either goal: stopped at the centre until a player touches it.
    void ResetPositionAfterGoal(bool isRedGoal);
    // The end: stopped and gone.
    void OnEndGame();

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;

  private:
    void OnStartCountdown();
    engine::Subscriptions subs_;
    bool kicksBound_ = false;
};

}  // namespace games
