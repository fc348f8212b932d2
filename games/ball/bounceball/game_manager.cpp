/*
 * Runs the match as a chain of points: a countdown raises OnNewTurn, and a goal raises OnEndTurn,
 * then leads to the result or another countdown. turnRunning_ is true only between those two
 * events, and decided_ closes the chain for good.
 */
#include "games/ball/bounceball/game_manager.h"

#include "framework/custom_event_manager.h"
#include "games/common/match_result.h"

namespace games {

using framework::SideEnum;

void BounceBall_GameManager::Start() {
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnNewGame, this, &BounceBall_GameManager::StartGame);
}

void BounceBall_GameManager::StartGame() {
    if (auto* hub = framework::Hub()) hub->OnSetScore.Raise({0, 0});
    StartCoroutine(NewTurnCountdown(3));
}

engine::Routine BounceBall_GameManager::NewTurnCountdown(float seconds) {
    co_await engine::Wait(seconds);
    if (decided_) co_return;
    turnRunning_ = true;
    OnNewTurn.Raise();
}

void BounceBall_GameManager::SetScore(bool isRedWin) {
    if (!turnRunning_ || decided_) return;
    // Cleared before any event goes out, so a goal reported while listeners are still ending the
    // point is refused.
    turnRunning_ = false;
    if (isRedWin)
        RedScores += 1;
    else
        BlueScores += 1;
    OnEndTurn.Raise();
    if (auto* hub = framework::Hub()) hub->OnSetScore.Raise({RedScores, BlueScores});
    if (RedScores == WinScores)
        RaiseGameOverOnce(decided_, SideEnum::Red);
    else if (BlueScores == WinScores)
        RaiseGameOverOnce(decided_, SideEnum::Blue);
    else
        StartCoroutine(NewTurnCountdown(3));
}

}  // namespace games
