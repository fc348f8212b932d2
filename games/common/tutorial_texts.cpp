/*
 * Sets tutorial texts at two moments: a score text changes after its step's delay and resets on
 * opening, while the other resets when the hub announces its own step number.
 */
#include "games/common/tutorial_texts.h"

#include "framework/custom_event_manager.h"

namespace games {

void TutorialScoreText::PerformStep() {
    // Target is tested when the delay ends, not when the step begins.
    PerformAfterDelay([this] {
        if (Target) Target->SetText(EndText);
    });
}

void TutorialScoreText::OnOpenTutorial() {
    if (Target) Target->SetText(InitText);
}

void TutorialTextStepState::Awake() {
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnSetTutorialStepState, this,
                  &TutorialTextStepState::OnSetTutorialStepState);
}

void TutorialTextStepState::OnSetTutorialStepState(int step) {
    if (step == TutorialStep) SetInitStepState();
}

void TutorialTextStepState::SetInitStepState() {
    if (SelfText) SelfText->SetText(InitText);
}

}  // namespace games
