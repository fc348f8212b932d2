#include "games/common/tutorial_kinds.h"

#include <vector>

#include "engine/tween_shortcuts.h"
#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"

namespace games {

void TutorialElement_ClearSpawnedOnStep::Awake() {
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnSetTutorialStepState, this,
                  &TutorialElement_ClearSpawnedOnStep::OnSetTutorialStepState);
}

void TutorialElement_ClearSpawnedOnStep::OnSetTutorialStepState(int step) {
    if (step == TutorialStep) SetInitStepState();
}

void TutorialElement_ClearSpawnedOnStep::SetInitStepState() {
    if (!Parent) return;
    // Every child as it stands now (a despawn or a destroy does not move it out at once).
    std::vector<engine::GameObject*> children;
    for (engine::Transform* child : Parent->Children()) children.push_back(child->gameObject());
    for (engine::GameObject* child : children) framework::PoolingSystem::Despawn(child);
}

}  // namespace games
