#pragma once
// The balls of a point: up to three at once from the middle, sent off along the line from
// a paddle's centre through theirs at every paddle hit, bouncing freely in between.
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/routine.h"
#include "engine/scene.h"

namespace games {

class BounceBall_Ball : public engine::Component {
  public:
    static constexpr float kStartSpeed = 5;
    static constexpr float kPadSpeed = 10;
    // A ball always travels at least this fast along the table, so none bounces from wall
    // to wall for good where no paddle reaches it.
    static constexpr float kMinAlongSpeed = 1;

    bool IsRedWin = false;     // the last goal this ball scored was red's
    bool IsSetActive = false;  // its start velocity has been given
    engine::Rigidbody2D* Rb2D = nullptr;
    engine::AudioClip* CollisionWithBorder = nullptr;
    engine::AudioClip* CollisionWithBall = nullptr;
    engine::AudioClip* CollisionWithPad = nullptr;

    // The velocity becomes `direction` × 10.
    void AddVelocityWhenCollision(engine::Vector2 direction);

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

  private:
    void OnEndTurn();
    void KeepCrossing();
    engine::Subscriptions subs_;
};

class BounceBall_SpawnBall : public engine::Component {
  public:
    engine::Prefab BallPrefab;
    std::vector<BounceBall_Ball*> BallList;  // the ball objects of the match
    float SecondBallAfter = 10, ThirdBallAfter = 20;

    void Start() override;

  private:
    void OnNewTurn();
    void OnEndTurn();
    engine::Routine SpawnAfter(float seconds);
    engine::Subscriptions subs_;
};

}  // namespace games
