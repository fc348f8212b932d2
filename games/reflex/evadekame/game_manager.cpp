/*
 * Keeps both sides' lives: the countdown fills them, and each landed bolt stops the round, takes a
 * life from the other side, publishes the score and then either reports the winner or schedules
 * the next round.
 */
#include "games/reflex/evadekame/game_manager.h"

#include "engine/tween.h"
#include "framework/custom_event_manager.h"
#include "games/common/match_result.h"

namespace games {

using framework::SideEnum;

void EvadeKame_GameManager::Start() {
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnStartCountdown, this, &EvadeKame_GameManager::OnStartCountdown);
}

void EvadeKame_GameManager::OnStartCountdown() {
    CurrentScore = {InitScore, InitScore};
    if (auto* hub = framework::Hub()) hub->OnSetScore.Raise(CurrentScore);
}

void EvadeKame_GameManager::OnHitOpponent(SideEnum attackSide) {
    // Goes first, so the bolts still flying are gone before lives change and cannot land in the
    // same frame.
    OnGetHit.Raise(attackSide);
    if (attackSide == SideEnum::Blue)
        CurrentScore.x -= 1;
    else
        CurrentScore.y -= 1;
    if (auto* hub = framework::Hub()) hub->OnSetScore.Raise(CurrentScore);
    if (CurrentScore.x <= 0 || CurrentScore.y <= 0) {
        RaiseGameOverOnce(decided_, attackSide);
        return;
    }
    // The pause runs on the real clock, so a stopped game clock does not hold it.
    engine::Tween::DelayedCall(
        kResetSeconds, [this] { OnResetRound.Raise(); }, true)
        .SetTarget(this);
}

}  // namespace games
