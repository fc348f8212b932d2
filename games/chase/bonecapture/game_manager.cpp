/*
 * Turns the hub's new-game signal into the match's start, and each reported point into a score
 * broadcast followed by an end test.
 */
#include "games/chase/bonecapture/game_manager.h"

#include "framework/custom_event_manager.h"
#include "games/common/match_result.h"

namespace games {

using framework::SideEnum;

void BoneCapture_GameManager::Start() {
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &BoneCapture_GameManager::OnStartGame);
}

void BoneCapture_GameManager::OnStartGame() {
    if (CameraRed) CameraRed->SetActive(true);
    if (CameraBlue) CameraBlue->SetActive(true);
    OnJoyStick.Raise();
    OnNewGame.Raise(true);
}

void BoneCapture_GameManager::OnInitScore(SideEnum side) {
    // None matches neither side, so no score moves, yet the score line is still sent out.
    if (side == SideEnum::Blue) ++BlueScore;
    if (side == SideEnum::Red) ++RedScore;
    // Sent before the end test so the winning point shows ahead of the result: with a target of
    // 10, red's point at 9 to 4 sends 10 and 4, then CheckGameOver picks red.
    if (auto* hub = framework::CustomEventManager::Instance())
        hub->OnSetScore.Raise({RedScore, BlueScore});
    CheckGameOver();
}

void BoneCapture_GameManager::CheckGameOver() {
    if (IsGameOver) return;
    SideEnum winner = SideEnum::None;
    if (RedScore >= InitScore) {
        RedScore = InitScore;
        winner = SideEnum::Red;
    } else if (BlueScore >= InitScore) {
        BlueScore = InitScore;
        winner = SideEnum::Blue;
    } else {
        return;
    }
    RaiseGameOverOnce(IsGameOver, winner, [this] { OnNewGame.Raise(false); });
}

}  // namespace games
