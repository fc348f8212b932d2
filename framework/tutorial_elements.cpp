/*
 * Turns the tutorial's hub events into visible actions on scene objects. A step's start reaches
 * PerformStep on the elements with that number; the single-effect kinds then wait through
 * PerformAfterDelay, while the transform kind puts its whole list into one tween sequence. Opening
 * the tutorial calls OnOpenTutorial, where a kind undoes what it changed. Jumping to a step stops
 * waiting coroutines, and TutorialElement_SetStepState gives its object the look set for that
 * step.
 */
#include "framework/tutorial_elements.h"

#include "engine/tween_shortcuts.h"
#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"

namespace framework {

// ---- TutorialElement -------------------------------------------------------------------

void TutorialElement::Start() {
    if (auto* hub = CustomEventManager::Instance()) {
        subs_.Add(hub->OnStartTutorialStep, this, &TutorialElement::OnStartTutorialStep);
        subs_.Add(hub->OnSetTutorialStepState, this, &TutorialElement::OnSetTutorialStepState);
        // OnOpenTutorial is virtual, so this one subscription calls the derived kind's reset. A
        // Start override that leaves out the base call gets none of the three events.
        subs_.Add(hub->OnOpenTutorial, this, &TutorialElement::OnOpenTutorial);
    }
}

void TutorialElement::OnStartTutorialStep(int step) {
    if (step == TutorialStep) PerformStep();
}

// The step number is ignored because a jump to any step cancels the wait. Tweens already running
// are not coroutines; the manager kills those itself before it raises this event.
void TutorialElement::OnSetTutorialStepState(int /*step*/) {
    // Delayed actions of an interrupted step never fire.
    StopAllCoroutines();
}

DotweenTargetData TutorialElement::First() const {
    return ListTweenData.empty() ? DotweenTargetData{} : ListTweenData.front();
}

void TutorialElement::PerformAfterDelay(std::function<void()> action) {
    // On an inactive object the action is dropped, not kept for when the object becomes active.
    if (!gameObject()->ActiveInHierarchy()) return;
    StartCoroutine(DelayRoutine(std::move(action)));
}

// The action is taken by value so that it lives in the coroutine's frame; PerformAfterDelay has
// returned long before it is called.
engine::Routine TutorialElement::DelayRoutine(std::function<void()> action) {
    co_await engine::NextFrame();
    float delay = First().Delay;
    // A delay of 0.5 runs the action one frame plus 0.5 s after the step starts; a delay of 0.01
    // leaves just the one frame.
    if (delay > 0.01f) co_await engine::Wait(delay);
    action();
}

engine::Routine TutorialElement::WaitStepDelay(float delay) {
    co_await engine::NextFrame();
    if (delay > 0.01f) co_await engine::Wait(delay);
}

// ---- single-effect kinds ---------------------------------------------------------------

void TutorialElement_Fade_Image::PerformStep() {
    PerformAfterDelay([this] {
        // Checked when the action runs, not when it is scheduled. With an empty tween list First
        // gives duration 0 and an unset ease, while the target alpha still comes from
        // EndValueAlpha.
        if (!SelfImage) return;
        DotweenTargetData d = First();
        engine::Tween::Fade(SelfImage, EndValueAlpha, d.Duration).SetEase(d.EaseType);
    });
}

void TutorialElement_Fade_Image::OnOpenTutorial() {
    // Replaces the alpha alone, so the image keeps its colour.
    if (SelfImage) SelfImage->SetColor(SelfImage->GetColor().WithAlpha(InitAlphaAtStartTutorial));
}

void TutorialElement_Fade_SpriteRenderer::PerformStep() {
    PerformAfterDelay([this] {
        if (!SelfSpriteRenderer) return;
        DotweenTargetData d = First();
        engine::Tween::Fade(SelfSpriteRenderer, EndValueAlpha, d.Duration).SetEase(d.EaseType);
    });
}

void TutorialElement_Fade_SpriteRenderer::OnOpenTutorial() {
    if (SelfSpriteRenderer)
        SelfSpriteRenderer->SetColor(
            SelfSpriteRenderer->GetColor().WithAlpha(InitAlphaAtStartTutorial));
}

// A played sound leaves no look to put back, so this kind has no OnOpenTutorial of its own.
void TutorialElement_PlaySound::PerformStep() {
    PerformAfterDelay([this] {
        if (SoundManager* s = SoundManager::Instance()) s->PlayEffect(Sound, 1, 1, -1, "");
    });
}

void TutorialElement_Spawn::PerformStep() {
    PerformAfterDelay([this] {
        engine::GameObject* go =
            PoolingSystem::Spawn(SpawnTemplate, engine::Vector3(), engine::Quaternion());
        if (!go) return;
        // The parent is set before scale and position because both are local values: LocalPosition
        // is measured from ParentTransform when HasParent is set.
        if (HasParent) go->transform()->SetParent(ParentTransform);
        go->transform()->SetLocalScale({1, 1, 1});
        go->transform()->SetLocalPosition(LocalPosition);
        // Each play of the step adds an object, so replaying it with Back can leave several here
        // until the tutorial is opened again.
        SpawnItemList.emplace_back(go);
    });
}

void TutorialElement_Spawn::OnOpenTutorial() {
    // Entries whose reference gives null are skipped. The list is then cleared so that the next
    // opening does not despawn the same objects twice.
    for (auto& item : SpawnItemList)
        if (engine::GameObject* go = item.Get()) PoolingSystem::Despawn(go);
    SpawnItemList.clear();
}

void TutorialElement_SwapImage::PerformStep() {
    PerformAfterDelay([this] {
        if (!SelfImage) return;
        SelfImage->SetSprite(AfterSwapSprite);
        // Follows SetSprite, since the native size comes from the sprite now in place.
        SelfImage->SetNativeSize();
    });
}

void TutorialElement_SwapImage::OnOpenTutorial() {
    if (!SelfImage) return;
    SelfImage->SetSprite(InitSpriteAtStartTutorial);
    SelfImage->SetNativeSize();
}

void TutorialElement_SwapSpriteRenderer::PerformStep() {
    PerformAfterDelay([this] {
        if (SelfSpriteRenderer) SelfSpriteRenderer->SetSprite(AfterSwapSprite);
    });
}

void TutorialElement_SwapSpriteRenderer::OnOpenTutorial() {
    if (SelfSpriteRenderer) SelfSpriteRenderer->SetSprite(InitSpriteAtStartTutorial);
}

// ---- the transform kind ----------------------------------------------------------------

void TutorialElement_Transform::Start() {
    TutorialElement::Start();
    // The pose found in the scene at start overwrites the three fields and is what OnOpenTutorial
    // restores. It is read from the element's own transform even when TargetTransform is set.
    InitPositionAtStartTutorial = transform()->LocalPosition();
    InitScaleAtStartTutorial = transform()->LocalScale();
    InitRotationAtStartTutorial = transform()->LocalEulerAngles();
}

void TutorialElement_Transform::PerformStep() {
    engine::Transform* target = TargetTransform ? TargetTransform : transform();
    // Built at once, without PerformAfterDelay: delays become intervals inside the sequence.
    // Stopping coroutines therefore does not end it; the manager's KillAll does that on a jump.
    MySequence = engine::Sequence::Create();
    for (const DotweenTargetData& d : ListTweenData) {
        // The delay is added before the kind is looked at, so it counts for items that animate
        // nothing too. Move for 0.5 s, Color with delay 1 and Scale for 0.5 s give a move at 0 to
        // 0.5, a pause to 1.5 and scaling to 2.0.
        if (d.Delay > 0.01f) MySequence.AppendInterval(d.Delay);
        switch (d.AnimationType) {
            case AnimationType::Move:
                MySequence.Append(
                    engine::Tween::Move(target, d.EndValue, d.Duration).SetEase(d.EaseType));
                break;
            case AnimationType::LocalMove:
                MySequence.Append(
                    engine::Tween::LocalMove(target, d.EndValue, d.Duration).SetEase(d.EaseType));
                break;
            case AnimationType::Rotate:
                MySequence.Append(engine::Tween::Rotate(target, d.EndValue, d.Duration,
                                                        engine::RotateMode::Shortest)
                                      .SetEase(d.EaseType));
                break;
            case AnimationType::LocalRotate:
                MySequence.Append(engine::Tween::LocalRotate(target, d.EndValue, d.Duration,
                                                             engine::RotateMode::Shortest)
                                      .SetEase(d.EaseType));
                break;
            case AnimationType::Scale:
                MySequence.Append(
                    engine::Tween::Scale(target, d.EndValue, d.Duration).SetEase(d.EaseType));
                break;
            // These kinds add no tween and their duration is ignored; an item of this sort serves
            // as a pause through its delay.
            case AnimationType::None:
            case AnimationType::Color:
            case AnimationType::Fade:
                break;
        }
    }
    MySequence.Play();
}

void TutorialElement_Transform::OnOpenTutorial() {
    // Only its own object: a target elsewhere keeps the place its last animation gave it.
    transform()->SetLocalPosition(InitPositionAtStartTutorial);
    transform()->SetLocalScale(InitScaleAtStartTutorial);
    transform()->SetLocalEulerAngles(InitRotationAtStartTutorial);
}

// ---- TutorialElement_SetStepState ------------------------------------------------------

void TutorialElement_SetStepState::Awake() {
    // Listens for jumps alone. When play runs on to a step by itself this event is not raised, and
    // the object keeps the look the earlier steps gave it.
    if (auto* hub = CustomEventManager::Instance())
        subs_.Add(hub->OnSetTutorialStepState, this,
                  &TutorialElement_SetStepState::OnSetTutorialStepState);
}

void TutorialElement_SetStepState::OnSetTutorialStepState(int step) {
    if (step != TutorialStep) return;
    if (InitTransform) {
        InitTransformPosition = transform()->Position();
        transform()->SetLocalPosition(
            {InitTransformPosition.x + InitPosition.x, InitTransformPosition.y + InitPosition.y, 0});
    } else {
        transform()->SetLocalPosition(InitPosition);
    }
    transform()->SetLocalScale(InitScale);
    transform()->SetLocalEulerAngles(InitRotation);
    if (SelfImage) {
        // Without an InitSprite the current picture and size stay, but the alpha is still set.
        if (InitSprite) {
            SelfImage->SetSprite(InitSprite);
            SelfImage->SetNativeSize();
        }
        SelfImage->SetColor(SelfImage->GetColor().WithAlpha(InitAlpha));
    }
    if (SelfSpriteRenderer) {
        if (InitSprite) SelfSpriteRenderer->SetSprite(InitSprite);
        SelfSpriteRenderer->SetColor(SelfSpriteRenderer->GetColor().WithAlpha(InitAlpha));
    }
}

}  // namespace framework
