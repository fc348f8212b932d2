/*
 * Gives a tutorial's score text its first value when the tutorial opens and its end value after a
 * delay once its step plays; a step jump announced by the hub restores the first value where
 * TutorialStep matches.
 */
#include "games/chase/crossyroad/tutorial.h"

#include "framework/custom_event_manager.h"

namespace games {

void CrossyRoad_TutorialElement_ShowScore::PerformStep() {
    PerformAfterDelay([this] {
        if (Target) Target->SetText(EndText);
    });
}

void CrossyRoad_TutorialElement_ShowScore::OnOpenTutorial() {
    if (Target) Target->SetText(InitText);
}

void CrossyRoad_TutorialElement_SetTextStepState::Awake() {
    // With no hub nothing is subscribed, and step jumps leave the text alone.
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnSetTutorialStepState, this,
                  &CrossyRoad_TutorialElement_SetTextStepState::OnSetTutorialStepState);
}

void CrossyRoad_TutorialElement_SetTextStepState::OnSetTutorialStepState(int step) {
    if (step == TutorialStep) SetInitStepState();
}

void CrossyRoad_TutorialElement_SetTextStepState::SetInitStepState() {
    if (SelfText) SelfText->SetText(InitText);
}

}  // namespace games
