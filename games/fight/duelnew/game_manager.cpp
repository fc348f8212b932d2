/*
 * Keeps the lives and turns a landed swing into a freeze, a new score and then either another
 * round or the match's end. It stores no swordsman or control: they reach each other through its
 * events, while the score goes out through the hub.
 */
#include "games/fight/duelnew/game_manager.h"

#include "engine/tween.h"
#include "framework/custom_event_manager.h"
#include "games/common/match_result.h"

namespace games {

using framework::SideEnum;

void DuelNew_GameManager::Start() {
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnStartCountdown, this, &DuelNew_GameManager::OnStartCountdown);
}

void DuelNew_GameManager::OnStartCountdown() {
    // The lives are filled here rather than in Start, so a countdown begins from InitScore.
    CurrentScore = {InitScore, InitScore};
    if (auto* hub = framework::CustomEventManager::Instance()) hub->OnSetScore.Raise(CurrentScore);
}

void DuelNew_GameManager::SetPlayer(engine::Transform* playerTransform, SideEnum side) {
    OnInitPlayerTransform.Raise(playerTransform, side);
}

void DuelNew_GameManager::SetJoystick(DuelNew_Joystick* joystick, SideEnum side) {
    OnInitJoystick.Raise(joystick, side);
}

void DuelNew_GameManager::SetAttackButton(DuelNew_AttackButton* attackButton, SideEnum side) {
    OnInitAttackButton.Raise(attackButton, side);
}

void DuelNew_GameManager::OnHitOpponent(SideEnum attackSide) {
    if (IsGameOver) return;
    // Raised before the lives change, so both swordsmen are frozen by the time the score goes out.
    OnGetHit.Raise(attackSide);
    // The side passed in is the attacker, so the other one pays: from 5 5, a hit by Blue gives 4
    // 5.
    if (attackSide == SideEnum::Blue)
        --CurrentScore.x;
    else if (attackSide == SideEnum::Red)
        --CurrentScore.y;
    if (auto* hub = framework::CustomEventManager::Instance()) hub->OnSetScore.Raise(CurrentScore);
    if (CurrentScore.x <= 0 || CurrentScore.y <= 0) {
        // The swordsmen stay frozen.
        RaiseGameOverOnce(IsGameOver, attackSide);
        return;
    }
    // Real time: the next round comes even while the game's clock is stopped.
    engine::Tween::DelayedCall(
        0.5f, [this] { OnResetRound.Raise(); }, true)
        .SetTarget(this);
}

}  // namespace games
