#pragma once
// The demonstration objects of a tutorial: each knows its step, plays its action when
// OnStartTutorialStep names that step, returns to its first look when the tutorial
// opens, and drops pending actions when the player jumps to another step. Games add
// kinds of their own by deriving from TutorialElement.
#include <functional>
#include <vector>

#include "engine/audio.h"
#include "engine/ease.h"
#include "engine/event.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/ui.h"

namespace framework {

enum class AnimationType {
    None = 0,
    Move = 1,
    LocalMove = 2,
    Rotate = 3,
    LocalRotate = 4,
    Scale = 5,
    Color = 6,
    Fade = 7
};

struct DotweenTargetData {
    framework::AnimationType AnimationType = framework::AnimationType::None;
    engine::Ease EaseType = engine::Ease::Unset;
    engine::Vector3 EndValue;  // position, Euler angles in degrees, or scale
    float Duration = 0;
    float Delay = 0;  // 0.01 s or less is not waited
};

class TutorialElement : public engine::Component {
  public:
    int TutorialStep = 0;
    std::vector<DotweenTargetData> ListTweenData;

    // Overridable, in this order: the start of the element (subscribes to the tutorial
    // events; an override calls the base first), PerformStep and OnOpenTutorial.
    void Start() override;
    virtual void PerformStep() {}
    virtual void OnOpenTutorial() {}

    void OnStartTutorialStep(int step);
    void OnSetTutorialStepState(int step);

  protected:
    // Item 0 of ListTweenData (defaults when the list is empty).
    DotweenTargetData First() const;
    // One frame, item 0's delay when above 0.01 s, then `action`.
    void PerformAfterDelay(std::function<void()> action);
    // The same wait as a routine of its own, for kinds whose action goes on with waits
    // of its own: one frame, then `delay` seconds when above 0.01 s.
    static engine::Routine WaitStepDelay(float delay);

  private:
    engine::Routine DelayRoutine(std::function<void()> action);
    engine::Subscriptions subs_;
};

class TutorialElement_Fade_Image : public TutorialElement {
  public:
    engine::Image* SelfImage = nullptr;
    float EndValueAlpha = 1;
    float InitAlphaAtStartTutorial = 0;
    void PerformStep() override;
    void OnOpenTutorial() override;
};

class TutorialElement_Fade_SpriteRenderer : public TutorialElement {
  public:
    engine::SpriteRenderer* SelfSpriteRenderer = nullptr;
    float EndValueAlpha = 1;
    float InitAlphaAtStartTutorial = 0;
    void PerformStep() override;
    void OnOpenTutorial() override;
};

class TutorialElement_PlaySound : public TutorialElement {
  public:
    engine::AudioClip* Sound = nullptr;
    void PerformStep() override;
};

class TutorialElement_Spawn : public TutorialElement {
  public:
    engine::Prefab SpawnTemplate;
    bool HasParent = false;
    engine::Transform* ParentTransform = nullptr;
    engine::Vector3 LocalPosition;
    std::vector<engine::Ref<engine::GameObject>> SpawnItemList;
    void PerformStep() override;
    void OnOpenTutorial() override;
};

class TutorialElement_SwapImage : public TutorialElement {
  public:
    engine::Image* SelfImage = nullptr;
    engine::SpritePtr AfterSwapSprite;
    engine::SpritePtr InitSpriteAtStartTutorial;
    void PerformStep() override;
    void OnOpenTutorial() override;
};

class TutorialElement_SwapSpriteRenderer : public TutorialElement {
  public:
    engine::SpriteRenderer* SelfSpriteRenderer = nullptr;
    engine::SpritePtr AfterSwapSprite;
    engine::SpritePtr InitSpriteAtStartTutorial;
    void PerformStep() override;
    void OnOpenTutorial() override;
};

class TutorialElement_Transform : public TutorialElement {
  public:
    engine::Transform* TargetTransform = nullptr;  // its own transform when not set
    engine::Vector3 InitPositionAtStartTutorial;
    engine::Vector3 InitScaleAtStartTutorial{1, 1, 1};
    engine::Vector3 InitRotationAtStartTutorial;
    engine::Sequence MySequence;
    void Start() override;
    void PerformStep() override;
    void OnOpenTutorial() override;
};

// Restores the look an object has at the start of its step when the player jumps to
// that step with Next or Back.
class TutorialElement_SetStepState : public engine::Component {
  public:
    int TutorialStep = 0;
    engine::Image* SelfImage = nullptr;
    engine::SpriteRenderer* SelfSpriteRenderer = nullptr;
    engine::SpritePtr InitSprite;
    float InitAlpha = 1;
    engine::Vector3 InitPosition;
    engine::Vector3 InitScale{1, 1, 1};
    engine::Vector3 InitRotation;
    // When set, the element's first place is taken from its own world position at that
    // moment (kept in InitTransformPosition): its x and y plus InitPosition's, z 0.
    engine::Transform* InitTransform = nullptr;
    engine::Vector3 InitTransformPosition;

    void Awake() override;
    void OnSetTutorialStepState(int step);

  private:
    engine::Subscriptions subs_;
};

}  // namespace framework
