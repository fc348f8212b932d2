#pragma once
// The turn's count: four beats while the arms pump, the label "3", "2", "1" over the
// last three, every frame's time left told to the pickers, and the turn's end: the picks
// compared, the result shown half a second later, then after another second the next
// turn or the end of the match.
#include "engine/routine.h"
#include "engine/ui.h"
#include "games/reflex/rockpaperscissor/game_manager.h"

namespace games {

class RockPaperScissor_Player;
class RockPaperScissor_Bot;

class RockPaperScissor_CountingTime : public engine::Component {
  public:
    float CountTime = 0;  // seconds left of this turn's count
    engine::Text* CountText = nullptr;
    RockPaperScissor_Player* Player = nullptr;
    RockPaperScissor_Bot* Bot = nullptr;
    float Time_Total = 0, Time_3 = 0, Time_2 = 0, Time_1 = 0;
    bool IsStartGame = false;
    bool IsPlayerWin = false, IsBotWin = false;
    int PlayerIndex = 0, BotIndex = 0;

    void Start() override;
    void Update() override;

    // A beat is two halves of a pump and a tenth of a second; a count is four beats.
    void SetCountTime(float time);
    void Counting();
    void CheckWinLose();
    engine::Routine WinnerMoveArm();

  private:
    void OnSetPlayer(RockPaperScissor_Player* player) { Player = player; }
    void OnSetBot(RockPaperScissor_Bot* bot) { Bot = bot; }
    void OnStartGame(bool isStart) { IsStartGame = isStart; }
    void ShowLabel(const char* text);
    engine::Subscriptions subs_;
    const char* shown_ = nullptr;  // the label's text, or null while hidden
    bool labelSet_ = false;
};

}  // namespace games
