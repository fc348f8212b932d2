#pragma once
// The paddles: each slides along its line under its finger, narrowing every 10 seconds of
// a point and back to full width at its end; against the bot the blue one follows the
// highest ball.
#include <map>

#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "framework/game_config.h"

namespace games {

class BounceBall_SpawnBall;

class BounceBall_Red : public engine::Component {
  public:
    static constexpr float kLineY = 4;  // red's line at −4, blue's at 4
    static constexpr float kWidth = 1.81f, kHeight = 0.42f;
    static constexpr float kShrink = 0.1f;  // narrower by this every 10 seconds of a point

    engine::SpriteRenderer* SelfSpriteRenderer = nullptr;  // sliced: its size is the paddle's

    void MoveRed(engine::Vector2 touch);
    void Start() override;

  protected:
    // Red hears its half from its start.
    virtual void BindTouch();
    void OnNewTurn();
    void OnEndTurn();
    engine::Routine ShrinkAfter(float seconds);
    engine::Subscriptions subs_;
};

class BounceBall_Blue : public BounceBall_Red {
  public:
    BounceBall_SpawnBall* SpawnBall = nullptr;
    float TargerX = 0;       // the x the bot aims at
    bool IsNewTurn = false;  // a point is being played
    std::map<framework::BotLevel, float> BotSpeed{{framework::BotLevel::Easy, 2.0f},
                                                  {framework::BotLevel::Normal, 3.0f},
                                                  {framework::BotLevel::Hard, 5.0f}};

    void MoveBlue(engine::Vector2 touch);
    // The bot's choice: the highest ball in play.
    void CheckTarget();
    void Start() override;
    void Update() override;

  protected:
    // Blue hears its half only in a two-player match, from the countdown.
    void BindTouch() override {}

  private:
    void OnStartCountdown();
    void OnBlueNewTurn() { IsNewTurn = true; }
    void OnBlueEndTurn() { IsNewTurn = false; }
};

}  // namespace games
