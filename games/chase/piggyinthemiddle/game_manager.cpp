/*
 * Keeps both totals and relays the match's events: a new game opens the first role and then the
 * ball, each point is added and sent on at once, and the end compares the totals.
 */
#include "games/chase/piggyinthemiddle/game_manager.h"

#include "framework/custom_event_manager.h"
#include "games/common/match_result.h"

namespace games {

using framework::SideEnum;

void PiggyInTheMiddle_GameManager::Start() {
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnNewGame, this, &PiggyInTheMiddle_GameManager::StartGame);
}

void PiggyInTheMiddle_GameManager::StartGame() {
    if (auto* hub = framework::Hub()) hub->OnSetScore.Raise({RedScores, BlueScores});
    // The role goes before the ball because a passer that is still hidden ignores the ball's
    // contact.
    OnSetRole.Raise(true);
    SetBall.Raise();
}

void PiggyInTheMiddle_GameManager::SetScore(bool isRedGetScore) {
    (isRedGetScore ? RedScores : BlueScores) += 1;
    if (auto* hub = framework::Hub()) hub->OnSetScore.Raise({RedScores, BlueScores});
}

void PiggyInTheMiddle_GameManager::SetBallDirection(engine::Vector2 direction) {
    OnSetBallDirection.Raise(direction);
}

void PiggyInTheMiddle_GameManager::EndGame() {
    // Totals of 1 red and 3 blue give Blue; 2 and 2 give None.
    const SideEnum winner = RedScores == BlueScores  ? SideEnum::None
                            : RedScores > BlueScores ? SideEnum::Red
                                                     : SideEnum::Blue;
    RaiseGameOverOnce(decided_, winner, [this] { OnEndGame.Raise(); });
}

}  // namespace games
