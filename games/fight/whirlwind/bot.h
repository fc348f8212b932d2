#pragma once
// WhirlwindBattle's bot: it drives the blue runner in a match against the bot. Each frame
// it takes the first of five behaviours that applies: escape to the run-off point after a
// warning, chase red while it has more axes, fetch an announced item, flee red when red
// comes close, or wander between random points. The level sets only how long an escape
// lasts and how close red may come.
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/routine.h"
#include "framework/game_config.h"

namespace games {

class WhirlwindBattle_Blue;

class WhirlwindBattle_Bot : public engine::Component {
  public:
    WhirlwindBattle_Blue* Blue = nullptr;
    engine::Rigidbody2D* Body = nullptr;
    engine::Vector2 BotDirection;
    engine::Vector2 GetOffFireBallDirection;
    engine::Vector2 ItemPosition;
    engine::Vector2 PointPosition;
    bool IsNewGame = false;
    bool IsSpawnWarningZone = false;
    bool IsSpawnItem = false;
    bool IsCanRotation = false;
    float RotatioZ = 0;
    float TimeRunOffFireBall = 0;
    float Ratio = 0;

    // Seconds an escape lasts; how close red may come before the bot flees (inclusive).
    static float TimeRunOffWarningZone(framework::BotLevel level);
    static float DistanceBotToPlayer(framework::BotLevel level);

    // Which behaviour ran last (for what the bot is seen doing).
    enum class Behaviour { None, Escape, Chase, Fetch, Flee, Wander };
    Behaviour LastBehaviour = Behaviour::None;

    void OnNewGame();
    void OnGetWarningZonePosition(engine::Vector2 position);
    void OnNewTurn(framework::SideEnum side);
    void OnGetItemPosition(engine::Vector2 position);
    void OnSetIsSpawnItem();
    void OnEndTurn() {}

    void BotMove();
    void RunOffFireBall();
    void CheckNumberAxe();
    void CheckItems();
    void RandomMove();

    void Start() override;
    void Update() override;

  private:
    engine::Routine RandomMovePoints(float seconds);
    engine::Vector2 Position() const;
    void MoveAlong(engine::Vector2 v);
    void TurnIfAllowed(engine::Vector2 v);
    engine::Subscriptions subs_;
};

}  // namespace games
