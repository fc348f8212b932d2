/*
 * Keeps both sides' health and turns throw damage into the end of the match. The hub's new-game
 * event resets the state; each throw then lowers the other side's health through OnSetScore, which
 * either reports the new values or closes the match through EndGame and RaiseResult. IsEndGame is
 * the latch: once it is set, later damage is ignored.
 */
#include "games/board/fruitbattle/game_manager.h"

#include "framework/custom_event_manager.h"
#include "games/common/match_result.h"

namespace games {

using framework::CustomEventManager;
using framework::SideEnum;

void FruitBattle_GameManager::Start() {
    // Heard before the boards (made after the manager), so the state is reset once and
    // before they spawn their first fruits.
    if (auto* hub = CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &FruitBattle_GameManager::OnNewGame);
}

void FruitBattle_GameManager::OnNewGame() {
    // A SetCanSpawn wait left running would grant a permission after the reset had cleared it.
    StopAllCoroutines();
    NewGame();
}

void FruitBattle_GameManager::NewGame() {
    IsGamePlaying = true;
    IsEndGame = false;
    IsCanTouch = true;
    CurrentMaxExponent = 1;
    IsCanSpawnRed = IsCanSpawnBlue = false;
    HealRed = HealBlue = kStartHealth;
    if (auto* hub = CustomEventManager::Instance()) hub->OnSetScore.Raise({HealRed, HealBlue});
}

void FruitBattle_GameManager::EndGame() {
    IsGamePlaying = false;
    IsEndGame = true;
    StopAllCoroutines();
    OnEndGame.Raise();
}

engine::Routine FruitBattle_GameManager::SetCanSpawn(bool isRed) {
    co_await engine::Wait(kSpawnDelay);
    if (isRed)
        IsCanSpawnRed = true;
    else
        IsCanSpawnBlue = true;
}

void FruitBattle_GameManager::RaiseResult(bool redWins) {
    RaiseGameOverOnce(decided_, redWins ? SideEnum::Red : SideEnum::Blue);
}

void FruitBattle_GameManager::OnSetScore(bool isRed, int score) {
    if (IsEndGame) return;
    if (isRed)
        HealBlue -= score;
    else
        HealRed -= score;
    bool redWins;
    if (HealRed <= 0) {
        HealRed = 0;
        redWins = false;
    } else if (HealBlue <= 0) {
        // Health is clamped before it is reported: blue at 5 hit for 8 falls to -3, and the hub
        // hears 0.
        HealBlue = 0;
        redWins = true;
    } else {
        if (auto* hub = CustomEventManager::Instance()) hub->OnSetScore.Raise({HealRed, HealBlue});
        return;
    }
    // The result goes out before the final health.
    EndGame();
    RaiseResult(redWins);
    if (auto* hub = CustomEventManager::Instance()) hub->OnSetScore.Raise({HealRed, HealBlue});
}

}  // namespace games
