/*
 * Keeps the score and the playing flag of one round: the hub's countdown resets both, its new game
 * raises the flag, and a full board lowers it.
 */
#include "games/solo/line98/game_manager.h"

#include "framework/custom_event_manager.h"

namespace games {

void Line98_GameManager::Start() {
    if (auto* hub = framework::Hub()) {
        subs_.Add(hub->OnNewGame, this, &Line98_GameManager::StartGame);
        subs_.Add(hub->OnStartCountdown, this, &Line98_GameManager::OnStartCountdown);
    }
}

void Line98_GameManager::SetScore() {
    Score += 1;
    OnSetScore.Raise(Score);
}

void Line98_GameManager::StartGame() {
    IsPlaying = true;
    OnStartGame.Raise();
}

void Line98_GameManager::OnStartCountdown() {
    Score = 0;
    IsPlaying = false;
}

void Line98_GameManager::Lose() {
    if (!IsPlaying) return;
    // Cleared before the hub hears of the loss, so a handler already sees the round as over.
    IsPlaying = false;
    if (auto* hub = framework::Hub())
        hub->OnGameOver_SinglePlayer.Raise(framework::SinglePlayerWinEnum::Lose);
}

}  // namespace games
