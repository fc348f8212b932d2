/*
 * Counts points and sends both scores to the hub after each one, the winning point included.
 */
#include "games/ball/volleyball/game_manager.h"

#include "framework/custom_event_manager.h"
#include "games/common/match_result.h"

namespace games {

using framework::CustomEventManager;
using framework::SideEnum;

void Volleyball_GameManager::SetNewScore(SideEnum side) {
    int& score = side == SideEnum::Red ? ScoreRed : ScoreBlue;
    score += 1;
    if (score >= WinScore) {
        // With WinScore at 7, a further point makes 8 and is cut back to 7.
        score = WinScore;
        RaiseGameOverOnce(decided_, side, [this] { OnEndGame.Raise(); });
    }
    if (auto* hub = CustomEventManager::Instance()) hub->OnSetScore.Raise({ScoreRed, ScoreBlue});
}

}  // namespace games
