#pragma once
// The pinball duel's match: both scores, the target, and the game's own events that tie
// the ball, the bumpers and the two sides' flipper controllers together.
#include "engine/event.h"
#include "engine/singleton.h"

namespace games {

class PinBall_Ball;
class PinBall_Player;
class PinBall_Bot;

// The result of one physics step of the ball. The names hold in a two-player match too.
enum class PinBall_WinEnum {
    None = 0,
    PlayerWin = 1,  // out through the top goal: red scores
    BotWin = 2,     // out through the bottom goal: blue scores
};

// The first manager of a scene stays; a later copy destroys its own object.
class PinBall_GameManager : public engine::SceneSingleton<PinBall_GameManager> {
  public:
    int RedScore = 0, BlueScore = 0;
    int ScoreToWin = 5;

    engine::Event<bool> OnStartGame;  // true when play starts, false when the match ends
    engine::Event<bool> OnGameOver;   // always true
    engine::Event<PinBall_Ball*> OnSetBall;
    engine::Event<PinBall_Player*> OnSetPlayer;
    engine::Event<PinBall_Bot*> OnSetBot;

    // A goal only counts it; a step without one shows the totals and ends the match at
    // the target.
    void SetScore(PinBall_WinEnum winner);

    void Start() override;

  private:
    void OnNewGame();
    engine::Subscriptions subs_;
    bool decided_ = false;  // the match's one result has gone out
};

}  // namespace games
