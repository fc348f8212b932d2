/*
 * Counts play in whole seconds, raises the trap event when the shown number runs out, and lets
 * only the first reported result end the match.
 */
#include "games/chase/assaultsurvivor/game_manager.h"

#include "engine/format.h"
#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "games/common/match_result.h"

namespace games {

void AssaultSurvivor_GameManager::Start() {
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &AssaultSurvivor_GameManager::OnNewGame);
}

void AssaultSurvivor_GameManager::OnNewGame() {
    IsNewGame = true;
}

void AssaultSurvivor_GameManager::Update() {
    MidTime -= engine::Time::DeltaTime();
    if (MidTime > 0 || !IsNewGame) return;
    MidTime = 1;
    // The first count of play turns 30 into 29; when 1 becomes 0 the event goes out and 30 is
    // shown, so 0 never appears.
    --TimeTurn;
    if (TimeTurn <= 0) {
        OnSpawnTrap.Raise();
        TimeTurn = 30;
    }
    if (TimeText) TimeText->SetText(engine::Format("{0}", TimeTurn));
}

bool AssaultSurvivor_GameManager::ReportGameOver(framework::SideEnum winner) {
    return RaiseGameOverOnce(IsGameOver, winner);
}

}  // namespace games
