/*
 * Credits a pair to the side on turn, announces the result once the cards run out, and hands the
 * turn over; IsRed decides whose score grows.
 */
#include "games/board/matchingpairs/game_manager.h"

#include "framework/custom_event_manager.h"
#include "games/common/match_result.h"

namespace games {

using framework::SideEnum;

void MatchingPairs_GameManager::SetNewScore(int changedScore, MathchingPairs_StateEnum,
                                            int maxCardCount) {
    if (IsRed)
        RedScore += changedScore;
    else
        BlueScore += changedScore;
    if (CountCard >= maxCardCount) {
        // With an odd number of pairs there is no tie.
        RaiseGameOverOnce(decided_, BlueScore < RedScore ? SideEnum::Blue : SideEnum::Red,
                          [this] { OnEndGame.Raise(true); });
    }
    if (auto* hub = framework::CustomEventManager::Instance())
        hub->OnSetScore.Raise({BlueScore, RedScore});
}

void MatchingPairs_GameManager::NextTurn() {
    const bool old = IsRed;
    IsRed = !IsRed;
    // If the top player was on turn, OnRedTurn carries true and OnBlueTurn false; the next change
    // swaps them.
    OnRedTurn.Raise(old);
    OnBlueTurn.Raise(IsRed);
}

}  // namespace games
