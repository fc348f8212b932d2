#pragma once
// BombMan's monsters: pairs enter at both ends of the middle row every spawn period
// and walk cell by cell toward the nearer bomber, planning each step anew with a
// breadth-first search over the free cells. A touch kills a bomber; a blast kills the
// monster; a bomb in the next cell makes it back away.
#include <map>
#include <optional>
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "engine/ui.h"

namespace games {

class BombMan_Monster;
class BombMan_Tile;

class BombMan_SpawnEnemy : public engine::Component {
  public:
    std::vector<BombMan_Monster*> Enemy_Pool;  // every monster made, oldest first
    engine::Prefab EnemyPrefab;
    float DelayTime = 4;   // from the match's start to the first pair
    float SpawnTime = 12;  // the spawn period
    bool IsNewGame = false;

    void OnNewGame();
    // The first inactive monster of the pool (left inactive), else a new one.
    BombMan_Monster* GetEnemy();

    void Start() override;

  private:
    engine::Routine SpawnEnemy();
    void Spawn(const char* name, float x, float rotation);
    engine::Subscriptions subs_;
};

class BombMan_Monster : public engine::Component {
  public:
    engine::Rigidbody2D* SelfRigidbody = nullptr;
    engine::Image* SelfImage = nullptr;
    std::vector<engine::SpritePtr> MoveSpriteList;
    engine::SpritePtr DeadSprite;
    float SpriteChangeTime = 0.2f;
    float FadeTime = 0.6f;
    float DelayTime = 0.1f;  // the pause after each planned step
    float WaitTime = 0.3f;   // the pause before backing away from a bomb
    bool CanMove = true;
    float MoveSpeed = 1.2f;        // world units per second
    float OffsetMove = 6;          // canvas units
    float OffsetReachTarget = 80;  // canvas units
    float Offset = 60;             // canvas units
    engine::Vector2Int LocationInMatrix;
    bool IsDead = false;
    engine::AudioClip* DeadSound = nullptr;
    std::map<std::pair<int, int>, float> Dir_Quaternion{
        {{1, 0}, 0.0f}, {{0, 1}, 90.0f}, {{-1, 0}, 180.0f}, {{0, -1}, 270.0f}};
    bool OnMove = false;
    std::vector<BombMan_Tile*> PathToRed, PathToBlue;  // the latest plans
    engine::Vector2Int MoveDir;
    int TmpX = 0, TmpY = 0;
    int IndexSprite = 0;

    void OnPathFinding();
    void Check(engine::Vector2Int location, int explosionRange);
    // Cells from the first step to the target (start excluded); empty when start is
    // the target; none when the target cannot be reached.
    std::optional<std::vector<BombMan_Tile*>> PathFinding(engine::Vector2Int start,
                                                          engine::Vector2Int target);
    static bool TileIsValid(engine::Vector2Int v);
    bool TileCanMove(engine::Vector2Int v) const;
    void CalculatePlayerLocationInMatrix();
    void TurnTo(engine::Vector2Int dir);
    engine::Vector2 LocalPos() const;

    void OnEnable() override;
    void Start() override;
    void Update() override;

  protected:
    virtual engine::Routine ChangeMoveSprite();

  private:
    engine::Routine MoveToTarget();
    engine::Routine MoveToTile(BombMan_Tile* tile, engine::Vector2Int moveDir);
    engine::Routine RunAwayExplosionArea(engine::Vector2Int currentMoveDir);
    engine::Routine RunToTile(BombMan_Tile* tile, engine::Vector2Int runDir);
    void SetVelocity(engine::Vector2 v);
    bool MatchOver() const;
    // One frame of a walk along dir's axis toward the coordinate `target` (canvas
    // units): false once within OffsetMove of it (or past it, then put back on it).
    bool StepToward(float target, engine::Vector2Int dir);
    engine::Subscriptions subs_;
};

}  // namespace games
