#pragma once
// Carrom's own tutorial element kinds: a score text that changes during its step, and
// the component that puts the text back when the player jumps to its step.
#include <string>

#include "engine/event.h"
#include "engine/ui.h"
#include "framework/tutorial_elements.h"

namespace games {

// Shows EndText in Target during its step (after its first entry's delay) and InitText
// when the tutorial opens.
class Carrom_TutorialElement_ShowScore : public framework::TutorialElement {
  public:
    engine::Text* Target = nullptr;
    std::string InitText, EndText;

    void PerformStep() override;
    void OnOpenTutorial() override;
};

// Jumping to its step with Next or Back shows InitText again.
class Carrom_TutorialElement_SetTextStepState : public engine::Component {
  public:
    int TutorialStep = 0;
    engine::Text* SelfText = nullptr;
    std::string InitText;

    void SetInitStepState();
    void Start() override;

  private:
    void OnSetTutorialStepState(int step);
    engine::Subscriptions subs_;
};

}  // namespace games
