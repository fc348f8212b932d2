#pragma once
// The arc table tennis pads: each follows its player's finger in its half (the bot moves
// blue's against the bot), and its velocity is what the finger did since the last frame,
// as the ball reads it when it is hit. Positions are world units, the table's centre at
// the origin, y toward blue.
#include "engine/event.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "framework/game_config.h"

namespace games {

class PingpongNew_Pad : public engine::Component {
  public:
    framework::SideEnum Side = framework::SideEnum::Red;
    engine::Vector2 Offset;  // from the finger to the pad
    bool IsGameStarted = false;
    engine::Vector2 LastPos;          // the finger's last position
    engine::Vector2 CurrentVelocity;  // as the ball reads it

    void Start() override;
    void OnNewGame();
    void OnStartTouching(engine::Vector2 touch);
    void OnDragging(engine::Vector2 touch);
    void OnStopTouching();
    // The bot's swing, set without moving the pad.
    void SetVelocityForBotPad(engine::Vector2 velocity) { CurrentVelocity = velocity; }

  private:
    engine::Routine SetUp();
    void MoveTo(engine::Vector2 touch);
    engine::Subscriptions subs_, touchSubs_;
};

}  // namespace games
