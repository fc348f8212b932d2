#pragma once
// The blue hand. In a two-player match it shows the blue player's picks; against the
// bot it picks for itself: Rock while the arms pump, its pick a tenth of a second before
// the count ends, at random at first and, once the red player has won more turns than
// its level lets pass, always the pick that beats the red hand.
#include "engine/audio.h"
#include "framework/game_config.h"
#include "games/reflex/rockpaperscissor/hands.h"

namespace games {

class RockPaperScissor_Bot : public RockPaperScissor_Controller {
  public:
    RockPaperScissor_Player* Player = nullptr;
    float CountTime = 0;     // the last time left the count told
    bool IsChoose = true;    // it has not picked yet in this turn
    int BotLoseCount = 0;    // turns the red player has won in this scene
    int BotRandomCount = 2;  // red wins it lets pass before it rigs its picks
    int BotIndex = 0;        // a RockPaperScissor_Type: the blue hand's pick
    engine::AudioClip* ClapHandWhenLoseSound = nullptr;

    // Red wins let pass, by level: 3 on Easy, 2 on Normal, 1 on Hard.
    static int RandomCountFor(framework::BotLevel level);

    engine::Routine StartRoutine() override;
    void Update() override;
    void OnChangeHand(RockPaperScissor_Type type) override;
    void OnSetWinLose(bool isPlayerWin, bool isBotWin) override;
    void MoveArm() override;

    // Heard on the hub's OnStartCountdown: how the blue hand plays this match.
    void OnStartingCountdown();
    void OnSetPlayer(RockPaperScissor_Player* player) { Player = player; }
    void OnCountTime(float countTime) { CountTime = countTime; }
    void Choose();
    void SetBot();
    void SetBotWin();
    void ResetHand();

  private:
    // The one mode subscription of the match (the blue picks, or the count): a second
    // countdown in the scene replaces it instead of adding another.
    engine::Subscription modeSub_;
};

}  // namespace games
