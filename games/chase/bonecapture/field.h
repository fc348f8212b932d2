#pragma once
// The bone-capture field: the bone that goes to whoever catches it, the two hazards (a
// vacuum robot wandering in one corner that stuns a dog it bumps, water patches that slow
// a dog running in), the two cameras that follow the dogs, the bar between the halves
// that opens as play starts, and the footprints of a slowed dog.
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"

namespace games {

// Moves `t` toward `waypoint` by at most `maxStep` (z 0). False when it already stands
// there (within the engine's vector tolerance): it stays put that frame.
bool BoneCapture_StepToward(engine::Transform* t, engine::Vector2 waypoint, float maxStep);

class BoneCapture_Bone : public engine::Component {
  public:
    engine::GameObject* BoneRound = nullptr;  // the ring round the loose bone

    // Hides the ring and rides on `dog`: (0, 0.55) in front of it, turned 90 degrees.
    void OnCatchBone(engine::Transform* dog);
    void Start() override;

  private:
    engine::Subscriptions subs_;
};

// A hazard: the vacuum robot (IsVaccum) or a water patch.
class BoneCapture_Obstacle : public engine::Component {
  public:
    bool IsVaccum = false;
    float Speed = 3;  // the robot's, world units per second
    // The robot's destination: x a whole number from -7 to -4, y from -7 to -3.6.
    engine::Vector2 WayPoint;
    bool IsNewGame = false;  // the match runs: the robot wanders

    void Start() override;
    void Update() override;
    void OnNewGame(bool isNewGame);
    // The robot stuns a dog it bumps into.
    void OnCollisionEnter2D(engine::Collision2D& collision) override;
    // A water patch slows a dog that runs in.
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static engine::Vector2 RandomWayPoint();

  private:
    engine::Subscriptions subs_;
};

// A half's camera after its dog: x kept 3.5 inside the two clamp marks, y within ±6,
// reached by a spherical step of `Speed` of the way each frame.
class BoneCapture_CameraFollow : public engine::Component {
  public:
    float Speed = 0.1f;                   // the share of the way covered each frame
    engine::Transform* Targer = nullptr;  // the dog
    engine::Transform* TargetClamp_1 = nullptr;
    engine::Transform* TargetClamp_2 = nullptr;
    float PosX_1 = 0, PosX_2 = 0, PosX = 0, PosY = 0;

    void LateUpdate() override;
};

// The bar between the halves: opens to its full width as play starts.
class BoneCapture_ImageBar : public engine::Component {
  public:
    void Start() override;
    void OnNewGame(bool isNewGame);

  private:
    engine::Subscriptions subs_;
};

// A footprint: gone a second after it was made.
class BoneCapture_FootPrintEfect : public engine::Component {
  public:
    void Awake() override;
};

}  // namespace games
