/*
 * Plays a chain of timed moves, turns and scalings on a tutorial picture when its step comes up.
 * Start records the object's own local pose, and OnOpenTutorial writes it back. PerformStep goes
 * through PlayTween, which builds a fresh sequence and has Append add the items in list order, so
 * each one waits for those before it.
 */
#include "games/reflex/rhythmhammer/tutorial.h"

namespace games {

using framework::AnimationType;

void RhythmHammer_TutotialTransform::Start() {
    framework::TutorialElement::Start();
    InitPositionAtStartTutorial = transform()->LocalPosition();
    InitScaleAtStartTutorial = transform()->LocalScale();
    InitRotationAtStartTutorial = transform()->LocalEulerAngles();
}

void RhythmHammer_TutotialTransform::OnOpenTutorial() {
    transform()->SetLocalPosition(InitPositionAtStartTutorial);
    transform()->SetLocalScale(InitScaleAtStartTutorial);
    transform()->SetLocalEulerAngles(InitRotationAtStartTutorial);
}

void RhythmHammer_TutotialTransform::PerformStep() {
    PlayTween();
}

void RhythmHammer_TutotialTransform::PlayTween() {
    MySequence = engine::Sequence::Create();
    for (const RhythmHammer_DotweenTargetData& d : ListTweenData_Custom) {
        // The pause is added before Append looks at the item's kind, so a Color item with a Delay
        // of 0.5 adds no tween but still holds back the next item by half a second.
        if (d.Delay > 0.01f) MySequence.AppendInterval(d.Delay);
        Append(d);
    }
}

void RhythmHammer_TutotialTransform::Append(const RhythmHammer_DotweenTargetData& data) {
    using engine::Tween;
    engine::Transform* target = TargetTransform ? TargetTransform : transform();
    switch (data.AnimationType) {
        // StartTransform and StartValue are not read here: the move sets out from wherever the
        // target is.
        case AnimationType::Move: {
            const engine::Vector3 end =
                (data.EndTransform ? data.EndTransform->Position() : engine::Vector3{}) +
                data.EndValue;
            MySequence.Append(Tween::Move(target, end, data.Duration).SetEase(data.EaseType));
            break;
        }
        case AnimationType::LocalMove: {
            const engine::Vector3 start =
                (data.StartTransform ? data.StartTransform->LocalPosition() : engine::Vector3{}) +
                data.StartValue;
            const engine::Vector3 end =
                (data.EndTransform ? data.EndTransform->LocalPosition() : engine::Vector3{}) +
                data.EndValue;
            // The zero-length move puts the target at the start first, so a replay does not set
            // out from where the last run ended. With markers at x -2 and 2 and offsets 0 and 1,
            // it jumps to -2 and slides to 3.
            MySequence.Append(Tween::LocalMove(target, start, 0).SetEase(data.EaseType));
            MySequence.Append(Tween::LocalMove(target, end, data.Duration).SetEase(data.EaseType));
            break;
        }
        case AnimationType::Rotate:
            MySequence.Append(
                Tween::Rotate(target, data.EndValue, data.Duration, engine::RotateMode::Shortest)
                    .SetEase(data.EaseType));
            break;
        case AnimationType::LocalRotate:
            MySequence.Append(
                Tween::LocalRotate(target, data.EndValue, data.Duration).SetEase(data.EaseType));
            break;
        case AnimationType::Scale:
            MySequence.Append(Tween::Scale(target, data.EndValue, data.Duration).SetEase(data.EaseType));
            break;
        case AnimationType::None:
        case AnimationType::Color:
        case AnimationType::Fade:
            break;
    }
}

}  // namespace games
