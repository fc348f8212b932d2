#pragma once
// MummyAttack's blue soldier and the bot that walks it when one person plays alone. The
// bot reloads and fires like a player's soldier; it only decides where to walk, as a
// navigation agent: away from where the next mummies come out, away from mummies and
// marked bombs that come close, and otherwise by level: wandering after a moving point
// (Easy), now the point and now the red soldier (Normal), or at the red soldier (Hard).
#include <array>

#include "engine/math.h"
#include "engine/nav.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/routine.h"
#include "games/fight/mummyattack/soldiers.h"

namespace games {

class MummyAttack_SpawnBombs;

// Times at which a flag is to be cleared, each set by a sighting of its own: the flag
// falls at the first one due, whatever came after. A fixed ring, so sightings in every
// frame cost nothing.
class MummyAttack_Clears {
  public:
    void Schedule(double at);
    // True when one or more were due by `now` (they are then dropped).
    bool Due(double now);
    void Clear() { head_ = count_ = 0; }
    bool Empty() const { return count_ == 0; }

  private:
    std::array<double, 512> at_{};
    size_t head_ = 0, count_ = 0;
};

class MummyAttack_Blue : public MummyAttack_Red {
  public:
    engine::Transform* Red = nullptr;    // the red soldier
    engine::Transform* Point = nullptr;  // the wandering point (MummyAttack_RandomPoint)
    MummyAttack_SpawnBombs* SpawnBombs = nullptr;
    engine::Collider2D* SelfCollider = nullptr;  // a trigger against the bot
    engine::NavMeshAgent* Agent = nullptr;       // its speed is the bot's
    bool IsRunFormMummy = false;                 // fleeing
    bool IsSpawnMummy = false;                   // keeping away from the announced spawn point
    engine::Vector2 SpawnMummyPos;
    bool IsRedTarget = false;  // the Normal bot's choice, flipped every 1.5 s

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnEndGame(framework::SideEnum loser) override;
    void OnNewGame() override;
    void OnNewTurn() override;

    void OnGetDataSpawnMummy(engine::Vector2 position);
    // One frame of the bot's walking.
    void Bot();
    void RunFormMummy();
    void BotMove();
    void RandomMove();
    void MoveRandomOrToRed();
    void MoveToRed();

  private:
    engine::Routine TargetLoop();
    void Head(engine::Vector2 destination);
    MummyAttack_Clears fleeClears_, spawnClears_;
};

// The point the Easy and Normal bots wander after: a new goal every 2 s anywhere on
// the screen, crossed in a straight line, obstacles and all.
class MummyAttack_RandomPoint : public engine::Component {
  public:
    float Speed = 3.2f;  // the point moves at half of it
    float Ratio = 0;
    engine::Vector2 PointPosition;

    void Start() override;
    void Update() override;
    void OnNewGame();

  private:
    engine::Routine GoalLoop();
    engine::Coroutine loop_;
    engine::Subscriptions subs_;
};

}  // namespace games
