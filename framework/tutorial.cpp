/*
 * Plays the tutorial's steps in one coroutine and tells the other tutorial objects about them
 * through hub events. ShowPanel resets to step 0 and starts StepSequence, which shows a text,
 * raises the step's start and waits out its duration. Next and Back stop that coroutine, move
 * CurrentStep and start a new one from there. The container follows the open and close events,
 * while the mascot runs a picture loop of its own.
 */
#include "framework/tutorial.h"

#include "engine/tween.h"
#include "framework/custom_event_manager.h"
#include "framework/sound_manager.h"

namespace framework {

// ---- TutorialManager -------------------------------------------------------------------

void TutorialManager::Start() {
    if (CloseButton) CloseButton->OnClick.Add(this, &TutorialManager::CloseTutorial);
    if (BackMainMenuButton) BackMainMenuButton->OnClick.Add(this, &TutorialManager::CloseTutorial);
    if (NextButton) NextButton->OnClick.Add(this, &TutorialManager::PlayNextStep);
    if (BackButton) BackButton->OnClick.Add(this, &TutorialManager::PlayPreviousStep);
    if (auto* hub = CustomEventManager::Instance())
        subs_.Add(hub->OnShowPanel, this, &TutorialManager::ShowPanel);
}

void TutorialManager::SetInteractable(engine::Button* b, bool on) {
    if (b) b->Interactable = on;
}

void TutorialManager::SetShown(engine::Button* b, bool on) {
    if (b) b->gameObject()->SetActive(on);
}

void TutorialManager::ShowPanel(framework::PanelType panelType) {
    // OnShowPanel also carries other panel types, such as the MainMenu raised by CloseTutorial;
    // those must not restart the steps.
    if (panelType != PanelType) return;
    SetShown(BackMainMenuButton, false);
    engine::Tween::KillAll(false);
    StopAllCoroutines();
    if (SelfPopup) SelfPopup->SetActive(true);
    CurrentStep = 0;
    SetInteractable(BackButton, false);
    SetInteractable(NextButton, true);
    TutorialSequence = StartCoroutine(StepSequence());
    if (auto* hub = CustomEventManager::Instance()) hub->OnOpenTutorial.Raise();
}

engine::Routine TutorialManager::StepSequence() {
    co_await engine::NextFrame();
    // The local index is read once and then goes up together with CurrentStep, so a jump needs a
    // new coroutine to take effect.
    int i = CurrentStep;
    for (;;) {
        if (i >= StepCount()) {
            SetShown(BackMainMenuButton, true);
            co_return;
        }
        if (IntroPanel) IntroPanel->SetActive(true);
        if (TutorialIntroText)
            TutorialIntroText->SetText(TutorialStepList[static_cast<size_t>(i)].TutorialStepText);
        co_await engine::Wait(3);
        if (IntroPanel) IntroPanel->SetActive(false);
        if (auto* hub = CustomEventManager::Instance()) hub->OnStartTutorialStep.Raise(i);
        co_await engine::Wait(TutorialStepList[static_cast<size_t>(i)].TutorialStepDuration);
        // CurrentStep moves on when the duration is over: with 3 steps it becomes 1, 2 and finally
        // 3, one past the last index. Next is turned off from 2 on, and Back from 3 gives 2, which
        // replays the last step.
        ++CurrentStep;
        SetInteractable(BackButton, true);
        if (CurrentStep >= StepCount() - 1) SetInteractable(NextButton, false);
        ++i;
    }
}

void TutorialManager::PlayNextStep() {
    if (CurrentStep >= StepCount() - 1) return;
    engine::Tween::KillAll(false);
    StopAllCoroutines();
    ++CurrentStep;
    SetInteractable(BackButton, true);
    if (CurrentStep >= StepCount() - 1) SetInteractable(NextButton, false);
    // Raised after the old coroutine is stopped and before the new one starts, so elements drop
    // delayed actions and take their look before the step's text appears.
    if (auto* hub = CustomEventManager::Instance()) hub->OnSetTutorialStepState.Raise(CurrentStep);
    TutorialSequence = StartCoroutine(StepSequence());
}

void TutorialManager::PlayPreviousStep() {
    if (CurrentStep <= 0) return;
    SetShown(BackMainMenuButton, false);
    engine::Tween::KillAll(false);
    StopAllCoroutines();
    --CurrentStep;
    SetInteractable(NextButton, true);
    if (CurrentStep <= 0) SetInteractable(BackButton, false);
    if (auto* hub = CustomEventManager::Instance()) hub->OnSetTutorialStepState.Raise(CurrentStep);
    TutorialSequence = StartCoroutine(StepSequence());
}

void TutorialManager::CloseTutorial() {
    if (SelfPopup) SelfPopup->SetActive(false);
    // Tweens are paused here, not killed; the next ShowPanel kills them before the steps start
    // again.
    engine::Tween::PauseAll();
    auto* hub = CustomEventManager::Instance();
    if (hub) hub->OnCloseTutorial.Raise();
    StopCoroutine(TutorialSequence);
    if (hub) hub->OnShowPanel.Raise(framework::PanelType::MainMenu);
    PlayButtonSound();
}

// ---- TutorialContainer -----------------------------------------------------------------

void TutorialContainer::Start() {
    if (auto* hub = CustomEventManager::Instance()) {
        subs_.Add(hub->OnOpenTutorial, this, &TutorialContainer::Show);
        subs_.Add(hub->OnCloseTutorial, this, &TutorialContainer::Hide);
    }
    // Hidden after subscribing: OnOpenTutorial still reaches the inactive object and turns it on.
    gameObject()->SetActive(false);
}

// ---- Tutorial_Mascot -------------------------------------------------------------------

void Tutorial_Mascot::OnEnable() {
    StartCoroutine(Animate());
}

engine::Routine Tutorial_Mascot::Animate() {
    co_await engine::Wait(AnimTime);
    for (;;) {
        if (!AnimSpriteList.empty()) {
            // Wraps round to the first picture: with 4 sprites, index 3 gives (3 + 1) % 4 = 0. The
            // empty check above keeps the modulo from dividing by zero.
            CurrentIndex = (CurrentIndex + 1) % static_cast<int>(AnimSpriteList.size());
            if (MascotImage)
                MascotImage->SetSprite(AnimSpriteList[static_cast<size_t>(CurrentIndex)]);
        }
        co_await engine::Wait(AnimTime);
    }
}

}  // namespace framework
