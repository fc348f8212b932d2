/*
 * Plays timed changes of a text and a picture during a tutorial step and puts their first looks
 * back. PerformStep starts coroutines that wait and then overwrite the target, while
 * OnOpenTutorial writes the starting value at once. The step-state element has no timer: it
 * listens on the event hub for a jump to its own step.
 */
#include "games/reflex/rockpaperscissor/tutorial.h"

#include "framework/custom_event_manager.h"

namespace games {

// ---- RockPaperScissor_TutorialElement_CoutDownText ---------------------------------------

void RockPaperScissor_TutorialElement_CoutDownText::PerformStep() {
    if (gameObject()->ActiveInHierarchy()) StartCoroutine(ChangeText());
}

engine::Routine RockPaperScissor_TutorialElement_CoutDownText::ChangeText() {
    // This frame comes on top of the wait, so a CountTime of 1.5 lands about 1.517 s after the
    // step at 60 frames a second.
    co_await engine::NextFrame();
    if (CountTime > 0.01f) co_await engine::Wait(CountTime);
    if (Target) Target->SetText(EndText);
}

void RockPaperScissor_TutorialElement_CoutDownText::OnOpenTutorial() {
    if (Target) Target->SetText(InitText);
}

// ---- RockPaperScissor_TutorialElement_SwapImage ------------------------------------------

void RockPaperScissor_TutorialElement_SwapImage::PerformStep() {
    if (!gameObject()->ActiveInHierarchy()) return;
    StartCoroutine(SwapAfter(First().Delay, AfterSwapSprite));
    // Both delays run from the step's start, not one after the other: with 1.5 and 8.6 the second
    // sprite shows for about 7.1 s.
    StartCoroutine(SwapAfter(DelayTimeBack, BeforeSwapSprite));
}

engine::Routine RockPaperScissor_TutorialElement_SwapImage::SwapAfter(float delay,
                                                                      engine::SpritePtr sprite) {
    co_await engine::NextFrame();
    if (delay > 0.01f) co_await engine::Wait(delay);
    Show(sprite);
}

void RockPaperScissor_TutorialElement_SwapImage::Show(const engine::SpritePtr& sprite) {
    if (!SelfImage) return;
    SelfImage->SetSprite(sprite);
    SelfImage->SetNativeSize();
}

void RockPaperScissor_TutorialElement_SwapImage::OnOpenTutorial() {
    Show(InitSpriteAtStartTutorial);
}

// ---- RockPaperScissor_TutorialElement_SetTextStepState -----------------------------------

void RockPaperScissor_TutorialElement_SetTextStepState::Awake() {
    // Without a hub nothing is subscribed, and the text returns only through a direct
    // SetInitStepState call.
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnSetTutorialStepState, this,
                  &RockPaperScissor_TutorialElement_SetTextStepState::OnSetTutorialStepState);
}

void RockPaperScissor_TutorialElement_SetTextStepState::OnSetTutorialStepState(int step) {
    if (step == TutorialStep) SetInitStepState();
}

void RockPaperScissor_TutorialElement_SetTextStepState::SetInitStepState() {
    if (SelfText) SelfText->SetText(InitText);
}

}  // namespace games
