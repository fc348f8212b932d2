#include "games/common/tutorial_kinds.h"

#include "engine/tween_shortcuts.h"

namespace games {

void TutorialElement_FadeImageAndBack::PerformStep() {
    if (gameObject()->ActiveInHierarchy()) StartCoroutine(FadeAndBack());
}

engine::Routine TutorialElement_FadeImageAndBack::FadeAndBack() {
    const framework::DotweenTargetData d = First();
    co_await WaitStepDelay(d.Delay);
    if (!SelfImage) co_return;
    engine::Tween::Fade(SelfImage, EndValueAlpha, d.Duration).SetEase(d.EaseType);
    if (DelayTimeBack > 0.01f) co_await engine::Wait(DelayTimeBack);
    engine::Tween::Fade(SelfImage, InitAlpha, d.Duration).SetEase(d.EaseType);
}

void TutorialElement_FadeImageAndBack::OnOpenTutorial() {
    if (SelfImage) SelfImage->SetColor(SelfImage->GetColor().WithAlpha(InitAlphaAtStartTutorial));
}

}  // namespace games
