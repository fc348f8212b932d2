#pragma once
// The road-crossing game's own tutorial pieces: a score text that turns to its end text
// when its step plays (a crosser scoring), and a text put back to its first value when
// the player jumps to its step with Next or Back.
#include <string>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "framework/tutorial_elements.h"

namespace games {

class CrossyRoad_TutorialElement_ShowScore : public framework::TutorialElement {
  public:
    engine::Text* Target = nullptr;
    std::string InitText;  // before the step
    std::string EndText;   // after it

    // One frame, then item 0's delay when above 0.01 s, then the end text.
    void PerformStep() override;
    void OnOpenTutorial() override;
};

class CrossyRoad_TutorialElement_SetTextStepState : public engine::Component {
  public:
    int TutorialStep = 0;
    engine::Text* SelfText = nullptr;
    std::string InitText;

    void SetInitStepState();
    void OnSetTutorialStepState(int step);

    void Awake() override;

  private:
    engine::Subscriptions subs_;
};

}  // namespace games
