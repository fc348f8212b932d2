#pragma once
// The table tennis match: both scores, the end at 7, and the game's own events that tie
// the ball, the pads and the trail together.
#include "engine/event.h"
#include "engine/singleton.h"

namespace games {

class PingPong_PlayerScripts;
class PingPong_BotScripts;
class PingPong_BallScripts;

// The first manager of a scene stays; a later copy destroys its own object.
class PingPong_GameManager : public engine::SceneSingleton<PingPong_GameManager> {
  public:
    static constexpr int kWinningScore = 7;

    int ScoreRed = 0, ScoreBlue = 0;

    engine::Event<bool> OnStartGame;  // play starts (raised with true)
    engine::Event<bool> OnGameOver;   // a side reached 7 (raised with true)
    engine::Event<PingPong_PlayerScripts*> OnSetPlayer;
    engine::Event<PingPong_BotScripts*> OnSetBot;
    engine::Event<PingPong_BallScripts*> OnSetBall;
    // Raised every frame while the ball is off the table.
    engine::Event<> OnNextTurn;

    // The point goes to red (true) or blue; the match ends when a side reaches 7.
    void SetScore(bool isRedWin);

    void Start() override;

  private:
    void OnNewGame();
    engine::Subscriptions subs_;
    bool decided_ = false;  // the match's one result has gone out
};

}  // namespace games
