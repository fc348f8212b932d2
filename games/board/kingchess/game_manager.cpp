/*
 * Keeps the side to move, the capture counts and the end state of a match, and passes each change
 * on through events. After a king falls, OnEndGame has to be raised before OnNextTurn, because
 * ended_ is what stops the turn change from enabling colliders again.
 */
#include "games/board/kingchess/game_manager.h"

#include "framework/custom_event_manager.h"
#include "games/common/match_result.h"

namespace games {

using framework::SideEnum;

void KingChess_GameManager::Start() {
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &KingChess_GameManager::OnNewGame);
    subs_.Add(OnEndGame, this, &KingChess_GameManager::EndGame);
}

void KingChess_GameManager::OnNewGame() {
    IsNewGame = true;
    OnRedTurn.Raise(true);
}

// The side passed in is the one that lost the piece: red's first capture raises BlueScore to 1 and
// sends {1, 0}.
void KingChess_GameManager::SetNewScore(int changedScore, SideEnum side) {
    if (side == SideEnum::Red)
        RedScore += changedScore;
    else
        BlueScore += changedScore;
    if (auto* hub = framework::CustomEventManager::Instance())
        hub->OnSetScore.Raise({BlueScore, RedScore});
}

void KingChess_GameManager::DeclareWinner(SideEnum winner) {
    RaiseGameOverOnce(decided_, winner);
}

void KingChess_GameManager::EndGame(bool) {
    ended_ = true;
}

void KingChess_GameManager::OnNextTurn() {
    if (IsRedTurn == SideEnum::Blue) {
        IsRedTurn = SideEnum::Red;
        if (!ended_) {
            OnEnebleCollider.Raise(false, SideEnum::Blue);
            OnEnebleCollider.Raise(true, SideEnum::Red);
        }
        // Raised even after the end, so the turn display still follows the last move.
        OnRedTurn.Raise(true);
    } else {
        IsRedTurn = SideEnum::Blue;
        if (!ended_) {
            OnEnebleCollider.Raise(true, SideEnum::Blue);
            OnEnebleCollider.Raise(false, SideEnum::Red);
        }
        OnRedTurn.Raise(false);
    }
}

}  // namespace games
