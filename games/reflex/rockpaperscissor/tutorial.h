#pragma once
// The how-to-play panel's own elements: a text that changes after a while, a picture
// that swaps and later swaps back, and a text that returns to its first wording when
// the player jumps to its step.
#include <string>

#include "engine/routine.h"
#include "engine/ui.h"
#include "framework/tutorial_elements.h"

namespace games {

class RockPaperScissor_TutorialElement_CoutDownText : public framework::TutorialElement {
  public:
    engine::Text* Target = nullptr;
    std::string InitText;
    std::string EndText;
    float CountTime = 0;  // seconds; 0.01 or less is not waited

    void PerformStep() override;
    void OnOpenTutorial() override;

  private:
    engine::Routine ChangeText();
};

class RockPaperScissor_TutorialElement_SwapImage : public framework::TutorialElement {
  public:
    engine::Image* SelfImage = nullptr;
    engine::SpritePtr BeforeSwapSprite;
    engine::SpritePtr AfterSwapSprite;
    engine::SpritePtr InitSpriteAtStartTutorial;
    float DelayTimeBack = 0;  // seconds; the swap's own delay is item 0's

    void PerformStep() override;
    void OnOpenTutorial() override;

  private:
    engine::Routine SwapAfter(float delay, engine::SpritePtr sprite);
    void Show(const engine::SpritePtr& sprite);
};

// Not an animated element: it only puts its text back when the player jumps to its step
// with Next or Back (or when a control calls SetInitStepState).
class RockPaperScissor_TutorialElement_SetTextStepState : public engine::Component {
  public:
    int TutorialStep = 0;
    engine::Text* SelfText = nullptr;
    std::string InitText;

    void Awake() override;
    void OnSetTutorialStepState(int step);
    void SetInitStepState();

  private:
    engine::Subscriptions subs_;
};

}  // namespace games
