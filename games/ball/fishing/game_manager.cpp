/*
 * Starts the match on the hub's new-game event and keeps both scores until one side wins.
 */
#include "games/ball/fishing/game_manager.h"

#include "framework/custom_event_manager.h"
#include "games/common/match_result.h"

namespace games {

using framework::SideEnum;

void Fishing_GameManager::Start() {
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnNewGame, this, &Fishing_GameManager::OnNewGame);
}

void Fishing_GameManager::OnNewGame() {
    OnSpawnFish.Raise();
    OnStartGame.Raise(true);
}

void Fishing_GameManager::SetNewScore(int changedScore, bool isRedGetScore) {
    if (decided_) return;
    // With the default WinScore of 15, 14 plus 4 is cut to 15 and wins, while 1 minus 2 becomes 0.
    // The score line goes out last, so it carries the limited value even on the winning catch.
    int& score = isRedGetScore ? ScoreRed : ScoreBlue;
    score += changedScore;
    if (score <= 0) {
        score = 0;
    } else if (score >= WinScore) {
        score = WinScore;
        RaiseGameOverOnce(decided_, isRedGetScore ? SideEnum::Red : SideEnum::Blue, {},
                          [this] { OnEndGame.Raise(true); });
    }
    if (auto* hub = framework::Hub()) hub->OnSetScore.Raise({ScoreRed, ScoreBlue});
}

}  // namespace games
