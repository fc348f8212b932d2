#pragma once
// The how-to-play panel: each step's text for three seconds, then the step is
// announced on the hub and given its duration while the tutorial elements animate;
// Next and Back jump one step; closing returns to the game's menu.
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/routine.h"
#include "engine/ui.h"
#include "framework/game_config.h"

namespace framework {

struct TutorialData {
    std::string TutorialStepText;
    float TutorialStepDuration = 0;  // seconds
};

class TutorialManager : public engine::Component {
  public:
    framework::PanelType PanelType = framework::PanelType::Tutorial;
    engine::GameObject* SelfPopup = nullptr;
    engine::GameObject* IntroPanel = nullptr;
    engine::Text* TutorialIntroText = nullptr;
    engine::Button* CloseButton = nullptr;
    engine::Button* NextButton = nullptr;
    engine::Button* BackButton = nullptr;
    engine::Button* BackMainMenuButton = nullptr;
    std::vector<TutorialData> TutorialStepList;
    engine::Coroutine TutorialSequence;
    int CurrentStep = 0;

    void Start() override;
    void ShowPanel(framework::PanelType panelType);
    void PlayNextStep();
    void PlayPreviousStep();
    void CloseTutorial();

  private:
    engine::Routine StepSequence();
    int StepCount() const { return static_cast<int>(TutorialStepList.size()); }
    void SetInteractable(engine::Button* b, bool on);
    void SetShown(engine::Button* b, bool on);
    engine::Subscriptions subs_;
};

// The stage of the demonstration: shown only while the tutorial is open.
class TutorialContainer : public engine::Component {
  public:
    void Start() override;

  private:
    void Show() { gameObject()->SetActive(true); }
    void Hide() { gameObject()->SetActive(false); }
    engine::Subscriptions subs_;
};

// A small looping picture animation on the panel.
class Tutorial_Mascot : public engine::Component {
  public:
    std::vector<engine::SpritePtr> AnimSpriteList;
    engine::Image* MascotImage = nullptr;
    float AnimTime = 0.25f;
    int CurrentIndex = 0;
    void OnEnable() override;

  private:
    engine::Routine Animate();
};

}  // namespace framework
