/*
 * Holds both scores and decides the match. A setter changes its side's score at once and starts a
 * coroutine; a frame later Check caps a winning score, announces the result if none has gone out,
 * and reports both scores to the hub. Both sides share ended_, so the first check that finds its
 * side at the target names the winner.
 */
#include "games/ball/fishingcasino/game_manager.h"

#include "framework/custom_event_manager.h"
#include "games/common/match_result.h"

namespace games {

using framework::CustomEventManager;
using framework::SideEnum;

void FishingCasino_GameManager::Start() {
    if (auto* hub = CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &FishingCasino_GameManager::OnNewGame);
}

void FishingCasino_GameManager::OnNewGame() {
    // No score goes out at the start: the score line first shows after a catch.
    OnStartGame.Raise(true);
}

void FishingCasino_GameManager::SetRedScore(FishingCasino_ScoreRedEnum scoreEnum) {
    if (scoreEnum == FishingCasino_ScoreRedEnum::Add) {
        RedScore += kOwnFish;
    } else if (scoreEnum == FishingCasino_ScoreRedEnum::Minus) {
        if (RedScore == 0) return;
        RedScore -= 1;
    } else {
        return;
    }
    // The score has already changed by now; an inactive object only skips the check and the
    // report.
    if (gameObject()->ActiveInHierarchy()) StartCoroutine(RedWin());
}

void FishingCasino_GameManager::SetBlueScore(FishingCasino_ScoreBlueEnum scoreEnum) {
    if (scoreEnum == FishingCasino_ScoreBlueEnum::Add) {
        BlueScore += kOwnFish;
    } else if (scoreEnum == FishingCasino_ScoreBlueEnum::Minus) {
        if (BlueScore == 0) return;
        BlueScore -= 1;
    } else {
        return;
    }
    if (gameObject()->ActiveInHierarchy()) StartCoroutine(BlueWin());
}

engine::Routine FishingCasino_GameManager::RedWin() {
    // Two Adds in one frame from 0 start two checks, and both then report 4.
    co_await engine::NextFrame();
    Check(true);
}

engine::Routine FishingCasino_GameManager::BlueWin() {
    co_await engine::NextFrame();
    Check(false);
}

void FishingCasino_GameManager::Check(bool red) {
    // A reference, so the cap below is written to the field itself.
    int& score = red ? RedScore : BlueScore;
    // A check still pending when the match has ended reports the score and ends nothing.
    if (!ended_ && score >= ScoreToWin) {
        // From 19, an Add gives 21, which is stored and reported as 20.
        score = ScoreToWin;
        RaiseGameOverOnce(ended_, red ? SideEnum::Red : SideEnum::Blue, {},
                          [this] { OnGameOver.Raise(true); });
    }
    if (auto* hub = CustomEventManager::Instance()) hub->OnSetScore.Raise({RedScore, BlueScore});
}

}  // namespace games
