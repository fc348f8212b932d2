#include "games/common/match_result.h"

#include "framework/custom_event_manager.h"

namespace games {

bool RaiseGameOverOnce(bool& decided, framework::SideEnum winner,
                       const std::function<void()>& before, const std::function<void()>& after) {
    if (decided) return false;
    // Set first: a listener of the result may end up here again.
    decided = true;
    if (before) before();
    if (auto* hub = framework::CustomEventManager::Instance()) hub->OnGameOver.Raise(winner);
    if (after) after();
    return true;
}

}  // namespace games
