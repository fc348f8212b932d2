/*
 * Keeps the score and passes events between the count, hands and buttons. The hub's new game
 * starts the first turn through OnStartGame; later turns are started by the count through
 * OnNewTurn. SetScore only notes that the target was reached, and the count asks for GameOver
 * later, once the winning arm has had time to move.
 */
#include "games/reflex/rockpaperscissor/game_manager.h"

#include "framework/custom_event_manager.h"
#include "games/common/match_result.h"

namespace games {

using framework::CustomEventManager;
using framework::SideEnum;

RockPaperScissor_Type BeatenBy(RockPaperScissor_Type t) {
    switch (t) {
        case RockPaperScissor_Type::Rock:
            return RockPaperScissor_Type::Paper;
        case RockPaperScissor_Type::Paper:
            return RockPaperScissor_Type::Scissor;
        case RockPaperScissor_Type::Scissor:
            return RockPaperScissor_Type::Rock;
    }
    return RockPaperScissor_Type::Paper;
}

int Compare(RockPaperScissor_Type a, RockPaperScissor_Type b) {
    if (a == b) return 0;
    // For Paper against Rock, BeatenBy(Rock) is Paper, which equals a, so the result is 1;
    // swapped, BeatenBy(Paper) is Scissor, not Rock, giving -1.
    return BeatenBy(b) == a ? 1 : -1;
}

void RockPaperScissor_GameManager::Start() {
    if (auto* hub = CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &RockPaperScissor_GameManager::StartGame);
}

void RockPaperScissor_GameManager::StartGame() {
    if (auto* hub = CustomEventManager::Instance()) hub->OnSetScore.Raise({0, 0});
    OnStartGame.Raise(true);
}

void RockPaperScissor_GameManager::SetScore(bool isPlayerWin, bool isBotWin) {
    if (isPlayerWin)
        RedScore += 1;
    else if (isBotWin)
        BlueScore += 1;
    if (auto* hub = CustomEventManager::Instance()) hub->OnSetScore.Raise({RedScore, BlueScore});
    // Equality is enough because a call adds at most one point.
    if (RedScore == ScoreToWin || BlueScore == ScoreToWin) isGameOver_ = true;
}

void RockPaperScissor_GameManager::GameOver() {
    SideEnum winner = SideEnum::None;
    if (RedScore == ScoreToWin)
        winner = SideEnum::Red;
    else if (BlueScore == ScoreToWin)
        winner = SideEnum::Blue;
    if (winner == SideEnum::None) return;
    RaiseGameOverOnce(decided_, winner, {}, [this] { OnNewTurn.Raise(false); });
}

}  // namespace games
