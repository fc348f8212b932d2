#pragma once
// ShipBattle's bot: it steers the blue ship straight at a target point that depends on
// the level (a point wandering over the arena on Easy, points set by the scene on
// Normal and Hard) and fires a broadside at a fixed interval, wherever the red ship is.
#include <map>

#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "framework/game_config.h"

namespace games {

class ShipBattle_Bot : public engine::Component {
  public:
    engine::Transform* PointPosition = nullptr;    // Easy: the wandering point
    engine::Transform* PointNormalMode = nullptr;  // Normal's target
    engine::Transform* PointHardMode = nullptr;    // Hard's target
    engine::Vector2 TargetDirection;               // from the ship to its target, each frame
    float Speed = 2.2f;                            // sailing speed; 0 at the end
    bool IsNewGame = false;
    // Seconds between shots by level. Normal waits longer than Easy, Hard lies between.
    std::map<framework::BotLevel, float> CoolTimeShootForBot{{framework::BotLevel::Easy, 2.5f},
                                                             {framework::BotLevel::Normal, 3.0f},
                                                             {framework::BotLevel::Hard, 2.7f}};
    float CountTimeShoot = 0;

    void OnNewGame() { IsNewGame = true; }
    void OnEndGame() { IsNewGame = false; }
    void Bot();
    void RandomMove();
    void BotMoveToRed();
    void BotMoveToRedPoint();
    void EasyMode() { RandomMove(); }
    void NormalMode() { BotMoveToRed(); }
    void HardMode() { BotMoveToRedPoint(); }
    void BotShoot();

    void Start() override;
    void Update() override;

  private:
    void SteerTo(engine::Transform* target);
    engine::Subscriptions subs_;
};

// The wandering point of Easy: every half second a new random waypoint anywhere over the
// arena (and half a unit beyond its sides), followed at a fixed speed.
class ShipBattle_Point : public engine::Component {
  public:
    float Speed = 3.5f;  // world units per second
    engine::Vector2 WayPoint;
    float Ratio = 0;
    bool IsNewGame = false;

    void OnNewGame();
    engine::Vector2 SetDestination();

    void Start() override;
    void Update() override;

  private:
    engine::Routine MovingPointRandomBot();
    engine::Subscriptions subs_;
};

}  // namespace games
