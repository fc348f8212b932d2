#pragma once
// The fishing casino's tutorial element kinds: a picture that fades in and back, objects
// and texts spawned from pools for a while (laid out in world units under the tutorial's
// canvas), and a component that clears what spawn elements left behind when the player
// jumps to a step.
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "framework/tutorial_elements.h"
#include "games/common/tutorial_fade.h"
#include "games/common/tutorial_kinds.h"

namespace games {

class FishingCasino_TutorialElement_Fade_Image : public TutorialFadeAndBack_Image {};

class FishingCasino_TutorialElement_Spawn : public framework::TutorialElement {
  public:
    engine::Prefab SpawnPrefab;
    bool HasParent = false;
    engine::Transform* ParentTransform = nullptr;
    engine::Vector3 LocalPosition, LocalRotate;
    float DeSpawnTime = 0;
    std::vector<engine::Ref<engine::GameObject>> SpawnItemList;

    // World-unit templates under a canvas of 192 units per world unit.
    static constexpr float kLocalScale = 192;

    void PerformStep() override;
    void OnOpenTutorial() override;

  protected:
    // Spawns, parents and places one object (a text element sets its text too).
    virtual engine::GameObject* Place();
    void Keep(engine::GameObject* go) { SpawnItemList.emplace_back(go); }
    // Every spawned object back to its pool, and the lists emptied.
    virtual void ReturnAll();

  private:
    engine::Routine SpawnForAWhile();
};

class FishingCasino_TutorialElement_SpawnText : public FishingCasino_TutorialElement_Spawn {
  public:
    std::string Text;
    // The spawned texts (the same objects the spawn list holds).
    std::vector<engine::Ref<engine::Text>> TextList;

  protected:
    engine::GameObject* Place() override;
    void ReturnAll() override;
};

class FishingCasino_TutorialElement_SetSpawnStepState : public TutorialElement_ClearSpawnedOnStep {
};

}  // namespace games
