/*
 * Marks the toy as started on a new game, and while too many refills are counted asks every frame
 * for the Continue panel, with refills and colliders off.
 */
#include "games/solo/popit/game_manager.h"

#include "framework/custom_event_manager.h"

namespace games {

void PopIt_GameManager::Start() {
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &PopIt_GameManager::OnNewGame);
}

void PopIt_GameManager::LateUpdate() {
    // Counts 0 to 2 return here; 3 starts the wait.
    if (ResetPopTime <= kRefillsBeforeContinue) return;
    OnSetActiveContinueButton.Raise(true);
    IsReset = false;
    OnEnableCollider.Raise(false);
}

}  // namespace games
