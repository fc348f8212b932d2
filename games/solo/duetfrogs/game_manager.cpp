/*
 * Keeps the counts of a turn and raises the events that start, freeze-end and finish it. StartGame
 * clears the counts before listeners fill in the new level, and EndTurn lets one result through.
 */
#include "games/solo/duetfrogs/game_manager.h"

#include "framework/custom_event_manager.h"

namespace games {

void DuetFrogs_GameManager::Start() {
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &DuetFrogs_GameManager::StartGame);
}

void DuetFrogs_GameManager::StartGame() {
    Score = 0;
    FlyCount = 0;
    MissedFlies = 0;
    ForgivenMisses = 0;
    openMisses_ = 0;
    IsMissOpen = false;
    IsTurnOver = false;
    OnNewTurn.Raise();
}

void DuetFrogs_GameManager::SetScore() {
    Score += 1;
    OnSetScore.Raise(Score);
}

bool DuetFrogs_GameManager::ReportMiss() {
    ++MissedFlies;
    // Counted even when false is returned: two flies in one frame give true, then false, and a
    // revive forgives both.
    ++openMisses_;
    if (IsMissOpen || IsTurnOver) return false;
    IsMissOpen = true;
    return true;
}

void DuetFrogs_GameManager::ForgiveMisses() {
    ForgivenMisses += openMisses_;
    openMisses_ = 0;
}

void DuetFrogs_GameManager::ResumeGame() {
    if (IsTurnOver) return;
    IsMissOpen = false;
    openMisses_ = 0;
    OnResumeGame.Raise();
}

bool DuetFrogs_GameManager::EndTurn(framework::SinglePlayerWinEnum result) {
    if (IsTurnOver) return false;
    // Set before the event, so a listener that calls back in finds the turn already over.
    IsTurnOver = true;
    if (auto* hub = framework::CustomEventManager::Instance()) hub->OnGameOver_SinglePlayer.Raise(result);
    return true;
}

}  // namespace games
