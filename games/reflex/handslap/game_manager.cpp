/*
 * Keeps the HandSlap score and ends the match: the framework's new-game event is passed on as
 * OnBotUp, touches arrive through SetScore, and the twentieth point raises the result.
 */
#include "games/reflex/handslap/game_manager.h"

#include "framework/custom_event_manager.h"
#include "games/common/match_result.h"

namespace games {

void HandSlap_GameManager::Start() {
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnNewGame, this, &HandSlap_GameManager::StartGame);
}

void HandSlap_GameManager::StartGame() {
    OnBotUp.Raise();
}

void HandSlap_GameManager::SetScore(bool isRedGetScore) {
    // A hand still swinging after the end can touch another; the final score must not move.
    if (IsEndGame) return;
    int& score = isRedGetScore ? RedScores : BlueScores;
    score += 1;
    // Here the final score goes out before the result.
    if (auto* hub = framework::Hub()) hub->OnSetScore.Raise({RedScores, BlueScores});
    if (score >= kWinScore)
        RaiseGameOverOnce(IsEndGame,
                          isRedGetScore ? framework::SideEnum::Red : framework::SideEnum::Blue, {},
                          [this] { OnEndGame.Raise(); });
}

}  // namespace games
