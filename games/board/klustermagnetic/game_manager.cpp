/*
 * Counts down the magnets each side has left, reporting every change to the hub, and raises the
 * result when a checked count reaches zero.
 */
#include "games/board/klustermagnetic/game_manager.h"

#include "engine/random.h"
#include "framework/custom_event_manager.h"
#include "games/common/match_result.h"

namespace games {

using framework::CustomEventManager;
using framework::SideEnum;

void KlusterMagnetic_GameManager::Start() {
    StartCoroutine(SetUp());
}

engine::Routine KlusterMagnetic_GameManager::SetUp() {
    // An OnNewGame raised before this resumes, a frame after Start, goes unheard.
    co_await engine::NextFrame();
    if (auto* hub = CustomEventManager::Instance()) {
        subs_.Add(hub->OnNewGame, this, &KlusterMagnetic_GameManager::StartGame);
        hub->OnSetScore.Raise({RedScores, BlueScores});
    }
}

void KlusterMagnetic_GameManager::StartGame() {
    // A draw of 0 gives red the first turn.
    OnChangeTurn.Raise(engine::Random::Range(0, 2) == 0);
}

void KlusterMagnetic_GameManager::SetScore(bool isRedTurn, int deltaScore, bool checkEndGame) {
    (isRedTurn ? RedScores : BlueScores) += deltaScore;
    auto* hub = CustomEventManager::Instance();
    if (hub) hub->OnSetScore.Raise({RedScores, BlueScores});
    // Skipping the check lets a count touch 0 and rise again, as when a last magnet pulls others
    // back.
    if (!checkEndGame) return;
    if (RedScores == 0)
        RaiseGameOverOnce(decided_, SideEnum::Red);
    else if (BlueScores == 0)
        RaiseGameOverOnce(decided_, SideEnum::Blue);
}

}  // namespace games
