#pragma once
// The rock paper scissors match: the three picks and who beats whom, the scores, the
// end when a side reaches the target, and the game's own events that tie the count,
// the two hands and the two rows of pick buttons together.
#include <cstdint>

#include "engine/event.h"
#include "engine/singleton.h"

namespace games {

enum class RockPaperScissor_Type : int32_t { Rock = 0, Paper = 1, Scissor = 2 };

// The pick that beats `t`: Rock -> Paper, Paper -> Scissor, Scissor -> Rock.
RockPaperScissor_Type BeatenBy(RockPaperScissor_Type t);
// 1 when `a` beats `b`, -1 when `b` beats `a`, 0 for equal picks.
int Compare(RockPaperScissor_Type a, RockPaperScissor_Type b);

class RockPaperScissor_Player;
class RockPaperScissor_Bot;

// The first manager of a scene stays; a later copy destroys its own object.
class RockPaperScissor_GameManager : public engine::SceneSingleton<RockPaperScissor_GameManager> {
  public:
    engine::Event<RockPaperScissor_Type> OnChangeHandRed;
    engine::Event<RockPaperScissor_Type> OnChangeHandBlue;
    engine::Event<float> OnCountTime;  // seconds left in the turn, before this frame's decrease
    engine::Event<bool, bool> OnSetWinLose;  // red won, blue won
    engine::Event<RockPaperScissor_Player*> OnSetPlayer;
    engine::Event<RockPaperScissor_Bot*> OnSetBot;
    engine::Event<bool> OnStartGame;
    engine::Event<bool> OnNewTurn;
    engine::Event<float> OnSetCountTime;  // the red hand's TimeToRotate

    int RedScore = 0, BlueScore = 0;
    int ScoreToWin = 3;  // at least 1
    bool IsGameOver() const { return isGameOver_; }

    void Start() override;
    // Heard on the hub's OnNewGame.
    void StartGame();
    // A turn's result: one point to its winner (none for a draw); the score line is told
    // in every case.
    void SetScore(bool isPlayerWin, bool isBotWin);
    // The match's one result, for the side that reached the target; there is no draw.
    void GameOver();

  private:
    bool isGameOver_ = false;
    bool decided_ = false;
    engine::Subscriptions subs_;
};

}  // namespace games
