#pragma once
// DuetFrogs' scenery: the two leaves the frogs sit on and the water drifting down the
// pond behind them.
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/routine.h"
#include "engine/scene.h"

namespace games {

class DuetFrogs_Leaf : public engine::Component {
  public:
    engine::GameObject* LeftLeaf = nullptr;
    engine::GameObject* RightLeaf = nullptr;
    float Ratio = 9.0f / 16.0f;

    void Start() override;
};

// Keeps about twenty drifting ripples on the pond.
class DuetFrogs_SpawnWater : public engine::Component {
  public:
    engine::Prefab Water;  // of DuetFrogs_Water
    float Ratio = 9.0f / 16.0f;

    engine::Routine SpawnWater(float seconds);
    engine::Routine SpawnWarterSingle(float seconds);
    void Start() override;
};

class DuetFrogs_Water : public engine::Component {
  public:
    engine::Rigidbody2D* SelfRigidbody2D = nullptr;
    static constexpr float kDrift = 0.5f;  // units a second, straight down
    static constexpr float kGoneY = -5.5f;

    void OnEnable() override;
    void Update() override;
};

}  // namespace games
