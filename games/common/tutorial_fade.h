#pragma once
// The tutorial element of several games that fades its image and back: on its step it
// waits a frame (and the first entry's delay when above 0.01 s), fades the image to
// EndValueAlpha with the first entry's duration and easing, then, after DelayTimeBack
// (none when 0.01 s or less, so both fades start together and the later one shows),
// fades back to InitAlpha the same way. Opening the tutorial sets the alpha to
// InitAlphaAtStartTutorial. A game's element is a thin type over it.
#include "engine/ease.h"
#include "engine/routine.h"
#include "engine/ui.h"
#include "framework/tutorial_elements.h"

namespace games {

class TutorialFadeAndBack_Image : public framework::TutorialElement {
  public:
    engine::Image* SelfImage = nullptr;
    float InitAlpha = 1;
    float EndValueAlpha = 1;
    float DelayTimeBack = 0;
    float InitAlphaAtStartTutorial = 0;

    void PerformStep() override;
    void OnOpenTutorial() override;

  private:
    engine::Routine Fade(float delay, float duration, engine::Ease ease);
};

}  // namespace games
