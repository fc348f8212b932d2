#pragma once
// MummyAttack's mummies and the spawner that lets them out in waves. Mummies come out
// of the obstacles, where a warning marker shows beforehand; each walks the navigation
// mesh around the obstacles, wandering between random points until a soldier comes
// within its catching range, then at that soldier. Touching a soldier ends the match.
// The spawner counts the dead, and at a wave's quota it starts the next wave.
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/nav.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "framework/game_config.h"

namespace games {

class MummyAttack_Red;
class MummyAttack_Blue;
class MummyAttack_SpawnLevel;

class MummyAttack_Mummy : public engine::Component {
  public:
    engine::NavMeshAgent* Agent = nullptr;       // with the 2D turning
    engine::Collider2D* SelfCollider = nullptr;  // a trigger
    engine::SpriteRenderer* SelfSpriteRenderer = nullptr;
    float CatchRange = 2.5f;  // world units: how near a soldier must be to be chased
    MummyAttack_Red* RedTarget = nullptr;
    MummyAttack_Blue* BlueTarget = nullptr;
    float DistanceToRed = 0, DistanceToBlue = 0;  // measured in the last frame
    engine::Vector2 PointPosition;                // the current wander point
    float Ratio = 0;                              // screen width over height
    bool IsDead = false;                          // no longer acts: killed, or the match has ended
    std::vector<engine::SpritePtr> ListSprite;    // walking frames; [0] is the first look
    int IndexRedSpriteRenderer = 0;
    engine::SpritePtr DeadSprite;
    float WalkSpeed = 2;   // world units per second
    float TurnRate = 120;  // degrees per second toward its path

    // Prepares a mummy just taken from the pool: collider and agent on, walking,
    // wandering and chasing.
    void SetData(MummyAttack_Blue* blue, MummyAttack_Red* red);
    void OnDesSpawnMummy(MummyAttack_Mummy* mummy);
    void OnEndGame(framework::SideEnum loser);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

  private:
    engine::Routine RandomMovePoints(float step);
    engine::Routine MoveAnimation(float step);
    engine::Routine DespawnLater(float delay);
    engine::Subscriptions subs_;
};

class MummyAttack_SpawnMummy : public engine::Component {
  public:
    engine::Prefab MummyPrefab;
    int LimitMummy = 10;      // a wave's quota: released, and removed
    float SpawnTimeInit = 2;  // the first spawn interval of every wave
    float SpawnTime = 2;      // the current interval
    MummyAttack_SpawnLevel* SpawnLevel = nullptr;
    MummyAttack_Red* Red = nullptr;
    MummyAttack_Blue* Blue = nullptr;
    engine::AudioClip* SpawnSound = nullptr;
    engine::Prefab WarningSpawnMummyPrefab;
    std::vector<engine::GameObject*> ListWarningSpawnMummy;
    engine::Vector2 SpawnPosition;              // where the next mummies appear
    std::vector<MummyAttack_Mummy*> ListMummy;  // in play, oldest first
    int TimeSpawnMummy = 0;                     // released in this wave
    int NumberMummy = 0;                        // removed in this wave
    bool IsCanSpawn = false;

    void OnSpawnNewGame();
    void Spawn();
    void SpawnWarningSpawnMummy();
    void DesSpawnWarningSpawnMummy();
    void OnRemoveMummyFormList(MummyAttack_Mummy* mummy);
    void OnNewTurn();
    void OnEndGame(framework::SideEnum loser);
    // Whether a spawn point is chosen (none while the level has no obstacle placed).
    bool HasSpawnPosition() const { return hasSpawnPosition_; }

    void Start() override;

  private:
    engine::Routine SpawnLoop();
    // Picks the next spawn point at an obstacle, announces it and marks it.
    void ChooseSpawnPosition();
    engine::Coroutine loop_;
    bool hasSpawnPosition_ = false;
    engine::Subscriptions subs_;
};

}  // namespace games
