#pragma once
// The volleyball ball, its spawner and the court's edges. The ball flies in a straight
// line at a fixed speed towards the point it was aimed at and on past it, until a hit
// aims it again or it touches an edge: the side whose edge it touched loses the point.
#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/tween.h"

namespace games {

class Volleyball_Ball : public engine::Component {
  public:
    engine::Rigidbody2D* Rigidbody2D = nullptr;
    engine::SpriteRenderer* SpriteRenderer = nullptr;
    engine::AudioClip* WinSound = nullptr;
    engine::AudioClip* LoseSound = nullptr;
    // From the ball's place when it was aimed to its aim point (not normalised).
    engine::Vector2 DirectionBall;
    float SpeedBall = 4;  // world units per second
    bool IsMove = false;

    static constexpr float kSpinDegreesPerSecond = 360;
    static constexpr int kMovingOrder = 10, kRestingOrder = 1;
    static constexpr engine::Vector3 kJumpScale{0.7f, 0.7f, 0}, kRestScale{0.5f, 0.5f, 0};

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    void SetData(bool moving, engine::Vector2 aimPoint);
    void OnSetHitNewBall();
    void OnScaleBall();
    engine::Vector2 Position() const;

  private:
    engine::Subscriptions subs_;
    engine::Sequence jump_;
};

class Volleyball_SpawnBall : public engine::Component {
  public:
    engine::Prefab BallPrefabs;
    Volleyball_Ball* Ball = nullptr;  // the ball in play

    // Takes a ball from the pool at `spawnPoint` and aims it at `aimPoint`.
    void SpawnBall(bool moving, engine::Vector2 spawnPoint, engine::Vector2 aimPoint);
};

// The court's edges: the top and bottom ones stay where the scene puts them; a pair of
// side edges per half stands just outside the visible width.
class Volleyball_FitBorder : public engine::Component {
  public:
    engine::GameObject* UpperBorder = nullptr;
    engine::GameObject* BottomBorder = nullptr;
    engine::GameObject* RedLeftBorder = nullptr;
    engine::GameObject* RedRightBorder = nullptr;
    engine::GameObject* BlueLeftBorder = nullptr;
    engine::GameObject* BlueRightBorder = nullptr;
    float Ratio = 0;  // screen width / height

    static constexpr float kMargin = 0.8f, kHalfY = 2.5f;

    void Start() override;
};

}  // namespace games
