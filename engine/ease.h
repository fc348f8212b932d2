#pragma once
// Easing curves for tweens, and keyframed animation curves.
//
// The numbers of `Ease` are stored in scene data, so the order below is fixed: never
// insert or reorder entries.
#include <initializer_list>
#include <vector>

namespace engine {

// clang-format off
enum class Ease : int {
    Unset = 0,  // the default ease (OutQuad)
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    // Flashes: the value blinks between start and end; the overshoot is the number of
    // flashes (an odd count ends at the end value, an even one back at the start).
    Flash, InFlash, OutFlash, InOutFlash,
    // Set by SetEase(AnimationCurve).
    Custom,
};
// clang-format on

constexpr int kEaseCount = static_cast<int>(Ease::Custom) + 1;

// The ease of a stored number; out-of-range numbers give the default ease.
Ease EaseFromNumber(int number);
const char* EaseName(Ease e);

struct Keyframe {
    float Time = 0;
    float Value = 0;
    float InTangent = 0;
    float OutTangent = 0;
};

// Cubic Hermite segments between keyframes, held flat before the first and after the
// last key.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    void AddKey(Keyframe k);
    void AddKey(float time, float value) { AddKey(Keyframe{time, value, 0, 0}); }
    const std::vector<Keyframe>& Keys() const { return keys_; }
    int Length() const { return static_cast<int>(keys_.size()); }
    float Evaluate(float time) const;

  private:
    std::vector<Keyframe> keys_;
};

// Default parameters of the back and elastic families.
constexpr float kDefaultOvershoot = 1.70158f;
constexpr float kDefaultPeriod = 0.0f;  // 0: the family's own period

// Eased progress for a normalised time in [0, 1]: 0 at 0 and 1 at 1 for every ease
// but the even flashes. `overshoot` is the back overshoot, the elastic amplitude or
// the flash count; `period` the elastic period (0 for the standard one).
float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot,
                   float period = kDefaultPeriod, const AnimationCurve* curve = nullptr);

}  // namespace engine
