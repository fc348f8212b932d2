#include "games/chase/meteorfall/game_manager.h"

#include "framework/custom_event_manager.h"
#include "games/common/match_result.h"

namespace games {

using framework::SideEnum;

namespace {
constexpr float kPause = 2;  // seconds from play or a death to the timeline
}

void MeteorFall_GameManager::Start() {
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnNewGame, this, &MeteorFall_GameManager::StartGame);
    StartCoroutine(ShowLives());
}

engine::Routine MeteorFall_GameManager::ShowLives() {
    // The score line shows the lives before play.
    co_await engine::NextFrame();
    if (auto* hub = framework::Hub()) hub->OnSetScore.Raise({RedScores, BlueScores});
}

void MeteorFall_GameManager::StartGame() {
    RestartTimelineLater();
    OnJoyStick.Raise();
    if (OnBotMove.HasListeners()) OnBotMove.Raise();
}

void MeteorFall_GameManager::RestartTimelineLater() {
    if (pause_) StopCoroutine(pause_);
    pause_ = StartCoroutine(PauseThenSpawn());
}

engine::Routine MeteorFall_GameManager::PauseThenSpawn() {
    co_await engine::Wait(kPause);
    pause_ = {};
    OnSpawnWarningZone.Raise();
}

void MeteorFall_GameManager::SetScore(bool isRedDie) {
    // Zones that were falling at the end stay lethal until they land; they take nothing.
    if (ended_) return;
    if (isRedDie)
        RedScores -= 1;
    else
        BlueScores -= 1;
    OnRedDie.Raise(isRedDie);
    IsCanSpawnWarningZone = true;
    StartCoroutine(CheckAtEndOfFrame());
}

engine::Routine MeteorFall_GameManager::CheckAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame();
    Check();
}

void MeteorFall_GameManager::Check() {
    // Two deaths in one frame run two checks; the first one that finds a winner ends it.
    if (ended_) return;
    if (auto* hub = framework::Hub()) hub->OnSetScore.Raise({RedScores, BlueScores});
    bool decided = false;
    SideEnum winner = SideEnum::None;
    if (RedScores == LoseScores) {
        decided = true;
        winner = BlueScores == LoseScores ? SideEnum::None : SideEnum::Blue;
    } else if (BlueScores == LoseScores) {
        decided = true;
        winner = SideEnum::Red;
    }
    if (decided) {
        // A restart still waiting from an earlier death would bring meteors back.
        if (pause_) StopCoroutine(pause_);
        pause_ = {};
        RaiseGameOverOnce(ended_, winner, {}, [this] { OnEndGame.Raise(); });
        return;
    }
    if (!IsCanSpawnWarningZone) return;  // an earlier check of this frame restarted it
    IsCanSpawnWarningZone = false;
    RestartTimelineLater();
}

}  // namespace games
