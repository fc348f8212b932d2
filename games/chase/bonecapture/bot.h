#pragma once
// The bone-capture bot's flee target: a point that the bot dog runs after while it
// carries the bone, standing still otherwise. Easy and Normal wander from one random
// spot to the next; Hard goes round the square of half-size 7.5 clockwise, corner to
// side to corner. (The bot dog's own step is BoneCapture_Mug::BotStep.)
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"

namespace games {

class BoneCapture_Points : public engine::Component {
  public:
    float Speed = 2.2f;  // units per second
    // Where it goes: at first a spot with whole-number x and y from -8 to 7.
    engine::Vector2 WayPoint;
    int DestinationCount = 0;  // the place on Hard's loop
    bool IsNewGame = false;
    bool IsHaveBone = false;  // the blue dog carries the bone

    // Hard's loop, the waypoint for DestinationCount 1..14.
    static engine::Vector2 HardWayPoint(int destinationCount);
    static engine::Vector2 RandomWayPoint();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnNewGame(bool isNewGame) { IsNewGame = isNewGame; }
    void OnIsBlueHaveBone(bool isHaveBone) { IsHaveBone = isHaveBone; }

  private:
    engine::Subscriptions subs_;
};

}  // namespace games
