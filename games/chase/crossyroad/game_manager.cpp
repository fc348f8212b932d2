/*
 * Relays the hub's new-game event to the match's own objects and keeps the tally of crossings,
 * passing each change to the hub and ending the match once.
 */
#include "games/chase/crossyroad/game_manager.h"

#include "framework/custom_event_manager.h"
#include "games/common/match_result.h"

namespace games {

using framework::SideEnum;

void CrossyRoad_GameManager::Start() {
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnNewGame, this, &CrossyRoad_GameManager::OnNewGame);
}

void CrossyRoad_GameManager::OnNewGame() {
    OnStartGame.Raise();
}

void CrossyRoad_GameManager::SetScore(CrossyRoad_RedScoreEnum redScoreEnum,
                                      CrossyRoad_BlueScoreEnum blueScoreEnum) {
    if (redScoreEnum == CrossyRoad_RedScoreEnum::Add) RedScore += 1;
    if (blueScoreEnum == CrossyRoad_BlueScoreEnum::Add) BlueScore += 1;
    // Sent before the winner is worked out, so the winning point shows ahead of the result.
    if (auto* hub = framework::Hub()) hub->OnSetScore.Raise({RedScore, BlueScore});
    SideEnum winner = SideEnum::None;
    // Red is tested first: if blue wins 3-2 and red then lands for 3-3, this picks Red, and only
    // decided_ stops a second result.
    if (RedScore >= WinScore)
        winner = SideEnum::Red;
    else if (BlueScore >= WinScore)
        winner = SideEnum::Blue;
    if (winner == SideEnum::None) return;
    // The hub hears the result first, the game's own objects after it.
    RaiseGameOverOnce(decided_, winner, {}, [this] { OnGameOver.Raise(true); });
}

}  // namespace games
