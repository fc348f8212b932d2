#pragma once
// RhythmHammer's how-to-play pieces: a picture put back to its first look when the
// player jumps to its step, and a chain of moves, turns and scalings towards markers
// placed in the tutorial.
#include <vector>

#include "engine/ease.h"
#include "engine/math.h"
#include "engine/tween.h"
#include "framework/tutorial_elements.h"

namespace games {

// The framework's step-state element, under this game's name.
class RhythmHammer_TutorialSetStepState : public framework::TutorialElement_SetStepState {};

struct RhythmHammer_DotweenTargetData {
    framework::AnimationType AnimationType = framework::AnimationType::None;
    engine::Ease EaseType = engine::Ease::Linear;
    engine::Transform* StartTransform = nullptr;
    engine::Transform* EndTransform = nullptr;
    engine::Vector3 StartValue;  // added to StartTransform's place
    engine::Vector3 EndValue;    // added to EndTransform's place, or a rotation or scale
    float Duration = 0;
    float Delay = 0;  // 0.01 s or less: no pause
};

class RhythmHammer_TutotialTransform : public framework::TutorialElement {
  public:
    engine::Transform* TargetTransform = nullptr;  // its own transform when not set
    std::vector<RhythmHammer_DotweenTargetData> ListTweenData_Custom;
    engine::Vector3 InitPositionAtStartTutorial;
    engine::Vector3 InitScaleAtStartTutorial{1, 1, 1};
    engine::Vector3 InitRotationAtStartTutorial;
    engine::Sequence MySequence;

    void Start() override;
    void PerformStep() override;
    void OnOpenTutorial() override;
    void PlayTween();
    void Append(const RhythmHammer_DotweenTargetData& data);
};

}  // namespace games
