/*
 * Keeps the duel's score and turns button presses into shots. The hub's new game is passed on as
 * OnStartGame, and points go through SetScore, which reports them to the hub and ends the match at
 * WinScore. Buttons and riders meet through the manager's events: OnClickButton opens or closes a
 * button, OnAttack carries its shot out.
 */
#include "games/fight/yabusame/game_manager.h"

#include "framework/custom_event_manager.h"
#include "games/common/match_result.h"

namespace games {

using framework::SideEnum;

void Yabusame_GameManager::Start() {
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &Yabusame_GameManager::OnNewGame);
}

void Yabusame_GameManager::OnNewGame() {
    OnStartGame.Raise(true);
}

void Yabusame_GameManager::SetScore(int redScoreChange, int blueScoreChange) {
    // An arrow that strikes after the end neither changes the score nor reaches the hub.
    if (IsGameOver) return;
    RedScore += redScoreChange;
    BlueScore += blueScoreChange;
    if (auto* hub = framework::CustomEventManager::Instance())
        hub->OnSetScore.Raise({RedScore, BlueScore});
    SideEnum winner;
    // Red is tested first, so it wins if one call brings both sides to WinScore.
    if (RedScore >= WinScore)
        winner = SideEnum::Red;
    else if (BlueScore >= WinScore)
        winner = SideEnum::Blue;
    else
        return;
    RaiseGameOverOnce(IsGameOver, winner, {}, [this] { OnGameOver.Raise(true); });
}

// ---- the shoot button --------------------------------------------------------------------

void Yabusame_AttackButton::Start() {
    UseSideQuarter(Side);
    ActionButton::Start();
    if (auto* gm = Yabusame_GameManager::Instance()) {
        subs_.Add(gm->OnGameOver, this, &Yabusame_AttackButton::OnGameOver);
        subs_.Add(gm->OnClickButton, this, &Yabusame_AttackButton::OnClickButton);
    }
}

void Yabusame_AttackButton::Attack() {
    if (!IsOpen()) return;
    CooldownTimer = AttackCooldown;
    Act();
}

void Yabusame_AttackButton::Act() {
    // The cooldown goes along as the delay from which the rider times its reload.
    if (auto* gm = Yabusame_GameManager::Instance()) gm->OnAttack.Raise(AttackCooldown, Side);
}

void Yabusame_AttackButton::OnClickButton(Yabusame_ClickButtonEnum clickButton, SideEnum side) {
    // Both buttons hear this event; each heeds its own side.
    if (side == Side) ClickButton = clickButton;
}

void Yabusame_AttackButton::OnGameOver(bool isGameOver) {
    IsGameOver = isGameOver;
}

}  // namespace games
