#pragma once
// The volleyball match: both scores, the end at the winning score, and the game's own
// events that tie the controller, the ball, the players and the hit buttons together.
#include "engine/event.h"
#include "engine/singleton.h"
#include "framework/game_config.h"

namespace games {

// The first manager of a scene stays; a later copy destroys its own object.
class Volleyball_GameManager : public engine::SceneSingleton<Volleyball_GameManager> {
  public:
    int WinScore = 7;
    int ScoreRed = 0, ScoreBlue = 0;

    engine::Event<framework::SideEnum> OnSpawnNewBall;  // a new ball for this server
    engine::Event<> OnSetHitNewBall;                    // the server has struck
    engine::Event<framework::SideEnum> OnHitBall;       // a side pressed its hit button
    engine::Event<> OnHitBallForBot;                    // the bot pressed blue's
    engine::Event<> OnScaleBall;                        // the ball's jump
    engine::Event<> OnSetActiveAreaBall;                // hide every hit area
    engine::Event<> OnSetIsTargetBall;                  // clear every target mark
    engine::Event<> OnEndGame;

    // A point for `side`: at WinScore the match ends with that side the winner.
    void SetNewScore(framework::SideEnum side);

  private:
    bool decided_ = false;  // the match's one result has gone out
};

}  // namespace games
