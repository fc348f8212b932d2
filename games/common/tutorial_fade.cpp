#include "games/common/tutorial_fade.h"

#include "engine/tween_shortcuts.h"

namespace games {

void TutorialFadeAndBack_Image::PerformStep() {
    if (!gameObject()->ActiveInHierarchy()) return;
    const framework::DotweenTargetData d = First();
    StartCoroutine(Fade(d.Delay, d.Duration, d.EaseType));
}

void TutorialFadeAndBack_Image::OnOpenTutorial() {
    if (SelfImage) SelfImage->SetColor(SelfImage->GetColor().WithAlpha(InitAlphaAtStartTutorial));
}

engine::Routine TutorialFadeAndBack_Image::Fade(float delay, float duration, engine::Ease ease) {
    co_await WaitStepDelay(delay);
    if (!SelfImage) co_return;
    engine::Tween::Fade(SelfImage, EndValueAlpha, duration).SetEase(ease);
    // Without a pause the fade back starts in the same frame, and being the later one
    // it is the one that shows.
    if (DelayTimeBack > 0.01f) co_await engine::Wait(DelayTimeBack);
    engine::Tween::Fade(SelfImage, InitAlpha, duration).SetEase(ease);
}

}  // namespace games
