/*
 * Swaps a tutorial text between two wordings. The starting one goes in when the tutorial opens and
 * again whenever the hub announces the step this component is set to; the ending one replaces it
 * once the performed step's delay has run out.
 */
#include "games/ball/carrom/tutorial.h"

#include "framework/custom_event_manager.h"

namespace games {

void Carrom_TutorialElement_ShowScore::PerformStep() {
    PerformAfterDelay([this] {
        if (Target) Target->SetText(EndText);
    });
}

void Carrom_TutorialElement_ShowScore::OnOpenTutorial() {
    if (Target) Target->SetText(InitText);
}

void Carrom_TutorialElement_SetTextStepState::Start() {
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnSetTutorialStepState, this,
                  &Carrom_TutorialElement_SetTextStepState::OnSetTutorialStepState);
}

void Carrom_TutorialElement_SetTextStepState::OnSetTutorialStepState(int step) {
    if (step == TutorialStep) SetInitStepState();
}

void Carrom_TutorialElement_SetTextStepState::SetInitStepState() {
    if (SelfText) SelfText->SetText(InitText);
}

}  // namespace games
