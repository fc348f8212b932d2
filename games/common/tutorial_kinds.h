#pragma once
// Tutorial element kinds that several games share, over the framework's TutorialElement
// (the image that fades and back is in tutorial_fade.h).
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui.h"
#include "framework/tutorial_elements.h"

namespace games {

// Clears what spawn elements left under Parent when the player jumps to its step with
// Next or Back (their waits were stopped by the jump): every child goes back to its
// pool (one that no pool made is destroyed, with the pool's log line).
class TutorialElement_ClearSpawnedOnStep : public engine::Component {
  public:
    int TutorialStep = 0;
    engine::Transform* Parent = nullptr;

    void SetInitStepState();
    void Awake() override;

  private:
    void OnSetTutorialStepState(int step);
    engine::Subscriptions subs_;
};

}  // namespace games
