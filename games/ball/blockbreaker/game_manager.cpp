/*
 * Scores broken bricks and decides the end of the match. SetNewScore raises the count event first
 * because its listener, the wall spawner, lowers the totals kept here; if CheckEnd ran before
 * that, it would miss the last brick of a wall.
 */
#include "games/ball/blockbreaker/game_manager.h"

#include "framework/custom_event_manager.h"
#include "games/common/match_result.h"

namespace games {

using framework::SideEnum;

void BlockBreaker_GameManager::SetNewScore(int changeScore, SideEnum sideEnum) {
    if (ended_) return;
    if (sideEnum == SideEnum::Blue) {
        OnCountBlueBreaker.Raise();
        ScoreBlue += changeScore;
    } else if (sideEnum == SideEnum::Red) {
        OnCountRedBreaker.Raise();
        ScoreRed += changeScore;
    }
    CheckEnd();
    if (auto* hub = framework::Hub()) hub->OnSetScore.Raise({ScoreRed, ScoreBlue});
}

void BlockBreaker_GameManager::CheckEnd() {
    // With blue's total at 0 and red's at 19, blue wins.
    const bool blueGone = TotalBlueBreaker <= 0, redGone = TotalRedBreaker <= 0;
    if (!blueGone && !redGone) return;
    // The side whose wall is gone first wins; both at once is a draw.
    const SideEnum winner = blueGone && redGone ? SideEnum::None
                            : blueGone          ? SideEnum::Blue
                                                : SideEnum::Red;
    RaiseGameOverOnce(ended_, winner, [this] { OnEndGame.Raise(); });
}

}  // namespace games
