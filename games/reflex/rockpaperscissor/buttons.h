#pragma once
// The pick buttons of one side ("ButtonRed" or "ButtonBlue"): a tap during the count
// marks a pick (a later tap moves the mark; of taps in one frame the first button
// wins), and a tenth of a second before the count ends the marked pick, or a random one
// when nothing was tapped, goes to the side's hand.
#include <vector>

#include "engine/random.h"
#include "engine/routine.h"
#include "engine/ui.h"
#include "games/reflex/rockpaperscissor/game_manager.h"

namespace games {

class RockPaperScissor_Button : public engine::Component {
  public:
    bool IsChoose = false;  // tapped in this frame
    engine::Button* Button = nullptr;

    void Start() override;
    void ClickButton();
    // The button's second child: the mark of a pick.
    engine::GameObject* Highlight() const;

  private:
    engine::Routine ChangeIsChoose();
    engine::Subscriptions subs_;
};

class RockPaperScissor_ButtonManager : public engine::Component {
  public:
    std::vector<RockPaperScissor_Button*> ButtonList;  // Rock, Paper, Scissor
    float CountTime = 4;                               // the last time left the count told
    bool IsRandomChoose = true;                        // nobody has tapped in this turn
    bool IsStartGame = false;

    void Start() override;
    void Update() override;

    void Choose(int chooseIndex);
    void CancelChoose(int j);
    void RandomChoose() { Choose(engine::Random::Range(0, 3)); }
    void OnCountTime(float countTime) { CountTime = countTime; }
    void OnStartGame(bool isStart) { IsStartGame = isStart; }
    void OnNewTurn(bool isNewTurn);
    void OnStartCountdown();
    bool IsRed() const;

  private:
    void ChooseIconWhenCounting();
    void ChooseIconAfterCounting();
    engine::Routine ArmRandomPick();
    engine::Subscriptions subs_;
};

}  // namespace games
