#include "games/ball/pingpong/game_manager.h"

#include "framework/custom_event_manager.h"
#include "games/common/match_result.h"

namespace games {

using framework::CustomEventManager;
using framework::SideEnum;

void PingPong_GameManager::Start() {
    if (auto* hub = CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &PingPong_GameManager::OnNewGame);
}

void PingPong_GameManager::OnNewGame() {
    // No score goes out here: the score line first shows after the first point.
    OnStartGame.Raise(true);
    ScoreRed = 0;
    ScoreBlue = 0;
}

void PingPong_GameManager::SetScore(bool isRedWin) {
    if (isRedWin)
        ScoreRed += 1;
    else
        ScoreBlue += 1;
    // The result goes out before the final score, the game's own end event after it.
    auto over = [this] { OnGameOver.Raise(true); };
    if (ScoreBlue == kWinningScore) RaiseGameOverOnce(decided_, SideEnum::Blue, {}, over);
    if (ScoreRed == kWinningScore) RaiseGameOverOnce(decided_, SideEnum::Red, {}, over);
    if (auto* hub = CustomEventManager::Instance()) hub->OnSetScore.Raise({ScoreRed, ScoreBlue});
}

}  // namespace games
