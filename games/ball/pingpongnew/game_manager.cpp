/*
 * Settles one point at a time: the award that raises the flag shuts out later ones until the pause
 * ends and the next turn is announced.
 */
#include "games/ball/pingpongnew/game_manager.h"

#include "framework/custom_event_manager.h"
#include "games/common/match_result.h"

namespace games {

using framework::SideEnum;

void PingpongNew_GameManager::ChangeScore(SideEnum winner) {
    if (IsChangingScore || winner == SideEnum::None) return;
    IsChangingScore = true;
    (winner == SideEnum::Red ? CurrentScore.x : CurrentScore.y) += 1;
    const SideEnum server = winner == SideEnum::Red ? SideEnum::Blue : SideEnum::Red;
    // With WinScore 7, red winning at 6-3 makes it 7-3, so no turn is started.
    if (CurrentScore.x < WinScore && CurrentScore.y < WinScore) {
        if (gameObject()->ActiveInHierarchy()) StartCoroutine(NextTurn(server));
    } else {
        // The guard stays set: nothing is scored after the result.
        RaiseGameOverOnce(decided_, winner);
    }
    if (auto* hub = framework::CustomEventManager::Instance()) hub->OnSetScore.Raise(CurrentScore);
}

engine::Routine PingpongNew_GameManager::NextTurn(SideEnum server) {
    co_await engine::Wait(kNextTurnSeconds);
    OnNewTurn.Raise(server);
    // Lowered after the announcement, so an award made during it is still ignored.
    IsChangingScore = false;
}

}  // namespace games
