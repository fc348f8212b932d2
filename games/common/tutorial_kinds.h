#pragma once
// Tutorial element kinds that several games share, over the framework's TutorialElement.
#include "engine/ui.h"
#include "framework/tutorial_elements.h"

namespace games {

// An image that fades to EndValueAlpha when its step starts (after one frame and the
// first animation entry's delay, when above 0.01 s) and back to InitAlpha: after
// DelayTimeBack when that is above 0.01 s, otherwise at once beside the first fade,
// which it then decides, being started later. Both fades take the entry's duration and
// easing. When the tutorial opens it takes InitAlphaAtStartTutorial at once.
class TutorialElement_FadeImageAndBack : public framework::TutorialElement {
  public:
    engine::Image* SelfImage = nullptr;
    float InitAlpha = 1;
    float EndValueAlpha = 0;
    float DelayTimeBack = 0;
    float InitAlphaAtStartTutorial = 1;

    void PerformStep() override;
    void OnOpenTutorial() override;

  private:
    engine::Routine FadeAndBack();
};

}  // namespace games
