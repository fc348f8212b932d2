/*
 * Turns the hub's new-game call into the start of play, then adds up the points for eaten cheeses
 * until one side reaches WinScore and the single result goes out.
 */
#include "games/chase/cheesecatcher/game_manager.h"

#include "framework/custom_event_manager.h"
#include "games/common/match_result.h"

namespace games {

using framework::SideEnum;

void CheeseCatcher_GameManager::Start() {
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnNewGame, this, &CheeseCatcher_GameManager::OnNewGame);
}

void CheeseCatcher_GameManager::OnNewGame() {
    OnJoyStick.Raise();
    OnFirtChesseSpawn.Raise();
    IsNewGame = true;
    OnStartGame.Raise(true);
}

void CheeseCatcher_GameManager::SetNewScore(int changedScore, bool isRed) {
    // A cheese reached after the result takes no point and gives no second result.
    if (ended_) return;
    int& score = isRed ? ScoreRed : ScoreBlue;
    score += changedScore;
    if (score >= WinScore) {
        // With WinScore at 5, a step of 2 from 4 gives 6 and is cut back to 5, so the score line
        // stays within WinScore.
        score = WinScore;
        RaiseGameOverOnce(ended_, isRed ? SideEnum::Red : SideEnum::Blue, {},
                          [this] { OnEndGame.Raise(true); });
    }
    if (auto* hub = framework::Hub()) hub->OnSetScore.Raise({ScoreRed, ScoreBlue});
}

}  // namespace games
