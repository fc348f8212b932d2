/*
 * Keeps the kill counts and turns a losing side into the winner that is announced when the match
 * ends.
 */
#include "games/fight/mummyattack/game_manager.h"

#include "framework/custom_event_manager.h"
#include "games/common/match_result.h"

namespace games {

using framework::SideEnum;

void MummyAttack_GameManager::SetScore(SideEnum side) {
    if (side == SideEnum::Red) ++RedScore;
    if (side == SideEnum::Blue) ++BlueScore;
    // Without a hub the kill still counts; just the score line misses it.
    if (auto* hub = framework::CustomEventManager::Instance())
        hub->OnSetScore.Raise({RedScore, BlueScore});
}

bool MummyAttack_GameManager::EndGame(SideEnum loser) {
    if (loser == SideEnum::None) return false;
    const SideEnum winner = loser == SideEnum::Red ? SideEnum::Blue : SideEnum::Red;
    return RaiseGameOverOnce(IsGameOver, winner, [this, loser] { OnEndGame.Raise(loser); });
}

}  // namespace games
