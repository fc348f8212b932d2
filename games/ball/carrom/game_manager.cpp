/*
 * Keeps the carrom scores and settles the match. The hub's new-game event is passed on as the
 * game's own start event. Adding points never ends the match by itself; that waits for a call to
 * CheckGameOver.
 */
#include "games/ball/carrom/game_manager.h"

#include "framework/custom_event_manager.h"
#include "games/common/match_result.h"

namespace games {

using framework::CustomEventManager;
using framework::SideEnum;

void Carrom_GameManager::Start() {
    if (auto* hub = CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &Carrom_GameManager::OnNewGame);
}

void Carrom_GameManager::OnNewGame() {
    OnStartGame.Raise(true);
}

void Carrom_GameManager::SetScore(int addScore, SideEnum side) {
    if (side == SideEnum::Blue)
        BlueScore += addScore;
    else if (side == SideEnum::Red)
        RedScore += addScore;
    // Raised even when the side matched neither, with unchanged totals.
    if (auto* hub = CustomEventManager::Instance()) hub->OnSetScore.Raise({RedScore, BlueScore});
}

void Carrom_GameManager::CheckGameOver(bool boardEmpty) {
    // Each path below assigns this or returns. With a target of 9, 9 to 9 goes to red; an emptied
    // board at 3 to 3 gives None.
    SideEnum winner;
    if (RedScore >= WinScore)
        winner = SideEnum::Red;
    else if (BlueScore >= WinScore)
        winner = SideEnum::Blue;
    else if (boardEmpty)
        winner = RedScore > BlueScore   ? SideEnum::Red
                 : BlueScore > RedScore ? SideEnum::Blue
                                        : SideEnum::None;
    else
        return;
    RaiseGameOverOnce(decided_, winner, {}, [this] { OnGameOver.Raise(true); });
}

}  // namespace games
