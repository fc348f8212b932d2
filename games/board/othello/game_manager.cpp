/*
 * Holds the turn and the pass count, and decides how a turn start ends. The board answers
 * OnNewTurn with SetScore and then ReOnNewTurn, which ends the match, passes the turn or leaves it
 * with the mover.
 */
#include "games/board/othello/game_manager.h"

#include "framework/custom_event_manager.h"
#include "games/common/match_result.h"

namespace games {

using framework::CustomEventManager;
using framework::SideEnum;

void Othello_GameManager::Start() {
    if (auto* hub = CustomEventManager::Instance()) {
        subs_.Add(hub->OnNewGame, this, &Othello_GameManager::StartGame);
        // The score line shows the starting pieces before play.
        hub->OnSetScore.Raise({2, 2});
    }
}

void Othello_GameManager::StartGame() {
    IsRedTurn = true;
    OnNewTurn.Raise(true);
}

void Othello_GameManager::SetScore(int redScores, int blueScores) {
    if (auto* hub = CustomEventManager::Instance()) hub->OnSetScore.Raise({redScores, blueScores});
}

void Othello_GameManager::ReOnNewTurn(int piecesGhost, int redScores, int blueScores) {
    // On a full board red's pass makes 1 and blue's 2, so the third turn start ends the match; 32
    // to 32 gives None.
    if (CountingTurn >= 2) {
        const SideEnum winner = redScores > blueScores   ? SideEnum::Red
                                : blueScores > redScores ? SideEnum::Blue
                                                         : SideEnum::None;
        RaiseGameOverOnce(decided_, winner);
        return;
    }
    if (piecesGhost != 0) return;
    // No move: the turn passes, and the other side's turn starts before this one ends.
    CountingTurn += 1;
    IsRedTurn = !IsRedTurn;
    OnNewTurn.Raise(IsRedTurn);
}

// Must run before the next turn start, which only adds marks and hints and would leave the old
// ones standing.
void Othello_GameManager::ClearForMove() {
    OffTouch.Raise();
    CountingTurn = 0;
    OffPiecesGhost.Raise();
}

}  // namespace games
