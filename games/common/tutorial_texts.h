#pragma once
// Tutorial pieces of texts that several games' demonstrations use: a score text that
// turns to its end text when its step plays, and a text put back to its first value when
// the player jumps to its step with Next or Back. A game's named kinds derive from these.
#include <string>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "framework/tutorial_elements.h"

namespace games {

class TutorialScoreText : public framework::TutorialElement {
  public:
    engine::Text* Target = nullptr;
    std::string InitText;  // before the step, and whenever the tutorial opens
    std::string EndText;   // after it

    // One frame, then item 0's delay when above 0.01 s, then the end text.
    void PerformStep() override;
    void OnOpenTutorial() override;
};

class TutorialTextStepState : public engine::Component {
  public:
    int TutorialStep = 0;
    engine::Text* SelfText = nullptr;
    std::string InitText;

    // Shows InitText, whatever the step.
    void SetInitStepState();
    void OnSetTutorialStepState(int step);

    void Awake() override;

  private:
    engine::Subscriptions subs_;
};

}  // namespace games
