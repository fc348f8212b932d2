/*
 * Adds up one game's score, while EndGame lets out at most one result per game. EndGame and the
 * game-over event both set the ended flag, so a result raised elsewhere also blocks a later one
 * here, until the new-game event clears it.
 */
#include "games/solo/pikachu/game_manager.h"

#include "framework/custom_event_manager.h"

namespace games {

using framework::SinglePlayerWinEnum;

void Pikachu_GameManager::Start() {
    if (auto* hub = framework::CustomEventManager::Instance()) {
        subs_.Add(hub->OnNewGame, this, &Pikachu_GameManager::OnNewGame);
        subs_.Add(hub->OnGameOver_SinglePlayer, this, &Pikachu_GameManager::OnGameOver);
    }
}

void Pikachu_GameManager::OnNewGame() {
    ended_ = false;
    Score = 0;
    OnSetScore.Raise(Score);
}

void Pikachu_GameManager::OnGameOver(SinglePlayerWinEnum) {
    ended_ = true;
}

void Pikachu_GameManager::SetScore(int totalCard) {
    // With 4 cards at 10 points, the second pair makes 20, and 4 * 10 == 2 * 20 wins.
    Score += AddScore;
    // Whole numbers: the last pair brings the score to half the cards times the points.
    if (totalCard * AddScore == 2 * Score) EndGame(SinglePlayerWinEnum::Win);
    OnSetScore.Raise(Score);
}

void Pikachu_GameManager::EndGame(SinglePlayerWinEnum result) {
    if (ended_) return;
    ended_ = true;
    if (auto* hub = framework::CustomEventManager::Instance()) hub->OnGameOver_SinglePlayer.Raise(result);
}

}  // namespace games
