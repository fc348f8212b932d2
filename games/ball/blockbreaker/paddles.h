#pragma once
// The paddles: each jumps to its finger's x along its own line; against the bot the blue
// one moves by itself toward the highest ball.
#include <map>

#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "framework/game_config.h"

namespace games {

class BlockBreaker_SpawnBall;

class BlockBreaker_RedPlayer : public engine::Component {
  public:
    static constexpr float kLineY = 4.25f;  // red's line is at −4.25, blue's at 4.25

    void OnTouching(engine::Vector2 touch);
    void Start() override;

  private:
    engine::Subscriptions subs_;
};

class BlockBreaker_BluePlayer : public engine::Component {
  public:
    BlockBreaker_SpawnBall* SpawnBall = nullptr;
    float TargerX = 0;       // the x the bot moves to
    bool IsNewTurn = false;  // the bot may move
    std::map<framework::BotLevel, float> BotSpeed{{framework::BotLevel::Easy, 3.0f},
                                                  {framework::BotLevel::Normal, 5.0f},
                                                  {framework::BotLevel::Hard, 7.0f}};

    void OnTouching(engine::Vector2 touch);
    void Start() override;
    void Update() override;

  private:
    void OnStartCountdown();
    void OnNewGame() { IsNewTurn = true; }
    void OnEndGame() { IsNewTurn = false; }
    engine::Subscriptions subs_;
};

}  // namespace games
