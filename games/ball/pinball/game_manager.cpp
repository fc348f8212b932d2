#include "games/ball/pinball/game_manager.h"

#include "framework/custom_event_manager.h"
#include "games/common/match_result.h"

namespace games {

using framework::CustomEventManager;
using framework::SideEnum;

void PinBall_GameManager::Start() {
    if (auto* hub = CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &PinBall_GameManager::OnNewGame);
}

void PinBall_GameManager::OnNewGame() {
    OnStartGame.Raise(true);
}

void PinBall_GameManager::SetScore(PinBall_WinEnum winner) {
    switch (winner) {
        case PinBall_WinEnum::BotWin:
            BlueScore += 1;
            return;
        case PinBall_WinEnum::PlayerWin:
            RedScore += 1;
            return;
        case PinBall_WinEnum::None:
            break;
    }
    // Every step the ball is in play: a goal of the step before shows here, and the
    // match ends here, with the ball already back in the middle.
    if (auto* hub = CustomEventManager::Instance()) hub->OnSetScore.Raise({RedScore, BlueScore});
    // The ball stops its checks, the bumpers stop after the one that is up, and the
    // ball goes.
    auto end = [this] {
        OnStartGame.Raise(false);
        OnGameOver.Raise(true);
    };
    if (RedScore == ScoreToWin)
        RaiseGameOverOnce(decided_, SideEnum::Red, {}, end);
    else if (BlueScore == ScoreToWin)
        RaiseGameOverOnce(decided_, SideEnum::Blue, {}, end);
}

}  // namespace games
