#pragma once
// EvadeKame's match: each side's character stands in one of three slots in front of its
// three dodge buttons. Both characters fire bolts at each other's slots on their own,
// faster and faster; a bolt flies for a second and hits when the opponent stands in the
// slot it was aimed at as it lands. A hit takes one of the victim's lives, stops the
// round and, after a pause, starts the next one; the side that takes the other's last
// life wins. The score line shows the lives (red, blue).
//
// The buttons and characters find one another by announcing themselves through the
// manager one frame after the scene starts, when every one of them listens.
#include "engine/event.h"
#include "engine/math.h"
#include "engine/singleton.h"
#include "framework/game_config.h"

namespace games {

class EvadeKame_Button;
class EvadeKame_Player;

// The newest manager is the instance.
class EvadeKame_GameManager : public engine::LatestSingleton<EvadeKame_GameManager> {
  public:
    static constexpr float BOLT_FLY_TIME = 1.0f;  // seconds a bolt flies
    static constexpr float kResetSeconds = 1.5f;  // the pause after a hit, in real time

    int InitScore = 5;                // lives of each side at the start
    engine::Vector2Int CurrentScore;  // x: red lives, y: blue lives

    engine::Event<EvadeKame_Button*, framework::SideEnum, int>
        OnInitEvadeButton;  // (button, side, slot)
    engine::Event<EvadeKame_Player*, framework::SideEnum> OnInitPlayer;
    engine::Event<framework::SideEnum> OnGetHit;  // a bolt of that side has hit
    engine::Event<> OnResetRound;

    void OnStartCountdown();
    // A bolt of `attackSide` hit: the round stops, the victim loses a life, and the
    // match ends when that was its last.
    void OnHitOpponent(framework::SideEnum attackSide);
    bool IsDecided() const { return decided_; }

    void Start() override;

  private:
    engine::Subscriptions subs_;
    bool decided_ = false;
};

}  // namespace games
