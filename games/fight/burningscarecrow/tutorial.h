#pragma once
// BurningScareCrow's own tutorial element kinds, on the framework's tutorial base: a fade
// that comes back, a spawn that can take its object away again, a two-picture swap, and
// two components that restore a step's look when the player jumps to it with Next or
// Back. They work on images of the tutorial's canvas.
#include <vector>

#include "engine/event.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "framework/tutorial_elements.h"
#include "games/common/tutorial_fade.h"
#include "games/common/tutorial_kinds.h"

namespace games {

// Fades its image to EndValueAlpha, then (after DelayTimeBack) back to InitAlpha.
class BurningScareCrow_TutorialElement_Fade_Image : public TutorialFadeAndBack_Image {};

// Shows an object from its pool under a parent, and takes it away again after a while.
class BurningScareCrow_TutorialElement_Spawn : public framework::TutorialElement {
  public:
    engine::Prefab SpawnPrefab;
    bool HasParent = false;
    engine::Transform* ParentTransform = nullptr;
    engine::Vector3 LocalPosition;
    engine::Vector3 LocalRotate;  // degrees
    float DeSpawnTime = 0;
    bool IsDeSpawn = false;
    // Every object it spawned since the tutorial last opened.
    std::vector<engine::Ref<engine::GameObject>> SpawnItemList;

    void PerformStep() override;
    void OnOpenTutorial() override;

  private:
    engine::Routine DelaySpawn(float delay);
};

// Shows one picture, then (after DelayTimeBack) another.
class BurningScareCrow_TutorialElement_SwapImage : public framework::TutorialElement {
  public:
    engine::Image* SelfImage = nullptr;
    engine::SpritePtr AfterSwapSprite_1;
    engine::SpritePtr AfterSwapSprite_2;
    float DelayTimeBack = 0;
    engine::SpritePtr InitSpriteAtStartTutorial;

    void PerformStep() override;
    void OnOpenTutorial() override;

  private:
    engine::Routine SwapSprite(float delay);
};

// Jumping to its step clears what the spawn elements left under Parent.
class BurningScareCrow_TutorialElement_SetSpawnStepState
    : public TutorialElement_ClearSpawnedOnStep {};

// Jumping to its step puts its image's first picture and alpha back.
class BurningScareCrow_TutorialElement_SetSwapStepState : public engine::Component {
  public:
    int TutorialStep = 0;
    engine::Image* SelfImage = nullptr;
    engine::SpritePtr InitSprite;
    float InitAlpha = 1;

    void SetInitStepState();
    void Awake() override;

  private:
    void OnSetTutorialStepState(int step);
    engine::Subscriptions subs_;
};

}  // namespace games
