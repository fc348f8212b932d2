/*
 * Keeps the score: a coin reports its crossing to SetScore, which adds the point, asks the spawner
 * for the scorer's next coin, updates the score line and ends the match at WinScores.
 */
#include "games/ball/slingpuck/game_manager.h"

#include "framework/custom_event_manager.h"
#include "games/common/match_result.h"

namespace games {

using framework::SideEnum;

void SlingPuck_GameManager::Start() {
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnNewGame, this, &SlingPuck_GameManager::StartGame);
}

void SlingPuck_GameManager::StartGame() {
    if (auto* hub = framework::Hub()) hub->OnSetScore.Raise({RedScores, BlueScores});
    OnSpawnCoin.Raise(true);
    OnSpawnCoin.Raise(false);
}

void SlingPuck_GameManager::SetScore(bool isRedGoal) {
    if (decided_) return;
    if (isRedGoal)
        RedScores += 1;
    else
        BlueScores += 1;
    OnSpawnCoin.Raise(isRedGoal);
    if (auto* hub = framework::Hub()) hub->OnSetScore.Raise({RedScores, BlueScores});
    auto end = [this] { OnEndGame.Raise(); };
    // Equality is enough, since a score grows by one per call. The winning point has already
    // brought out a new coin, which the end event then stops.
    if (RedScores == WinScores) RaiseGameOverOnce(decided_, SideEnum::Red, {}, end);
    if (BlueScores == WinScores) RaiseGameOverOnce(decided_, SideEnum::Blue, {}, end);
}

}  // namespace games
