#pragma once
// The pop toy's state and its own events. The designs, their bubbles, the picker buttons,
// the Continue panel and the counter talk to each other through it.
#include "engine/event.h"
#include "engine/singleton.h"

namespace games {

// One a scene: a later copy destroys its own object.
class PopIt_GameManager : public engine::SceneSingleton<PopIt_GameManager> {
  public:
    // Refills in a row, since the last Continue, that the toy allows before it waits.
    static constexpr int kRefillsBeforeContinue = 2;

    bool IsNewGame = false;  // from the first new game on, for good: bubbles pop
    int ResetPopTime = 0;    // refills since the last Continue
    bool IsReset = true;     // a design whose last bubble pops refills

    engine::Event<int> OnGetOnPop;    // a design id: that design is the one shown
    engine::Event<int> OnSetScore;    // the bubbles left, for the counter
    engine::Event<> OnActiveButton;   // every bubble shown, its collider on
    engine::Event<int> OnMinusScore;  // a design id: one of its bubbles popped
    engine::Event<bool> OnSetActiveContinueButton;
    engine::Event<> OnResetPop;             // the player continued
    engine::Event<bool> OnEnableCollider;  // every bubble's collider on or off

    void Start() override;
    // The wait for Continue, checked after the frame's turns have ended, so a design that
    // has just refilled for the third time never takes a pop before the panel is up.
    void LateUpdate() override;

  private:
    void OnNewGame() { IsNewGame = true; }
    engine::Subscriptions subs_;
};

}  // namespace games
