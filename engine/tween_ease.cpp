/*
 * Turns progress through a tween, normally 0 to 1, into an eased fraction, and evaluates keyframed
 * curves. EvaluateEase sends the flash family to FlashEase and Custom to the caller's
 * AnimationCurve, then pins the end points and computes the rest by closed formulas, with
 * BounceOut and ElasticShift as helpers. The functions hold no mutable state; a curve's one
 * invariant is that its keys stay sorted by time, which AddKey maintains and Evaluate's binary
 * search relies on.
 */
#include <algorithm>
#include <cmath>

#include "engine/ease.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

// Four parabolas with one steepness, 7.5625 = 2.75 * 2.75, so the first reaches 1 exactly at t = 1
// / 2.75. Each later one is shifted and raised to touch 1 at both ends, which keeps the curve
// continuous.
float BounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Phase offset that makes amplitude * sin equal -1 at the anchored end, so the wave lands on 0 or
// 1. Needs amplitude >= 1, otherwise asin gives NaN; callers clamp it first.
float ElasticShift(float amplitude, float period) {
    return period / kTwoPi * std::asin(1 / amplitude);
}

// Splits the duration into n legs that alternately rise and fall. With overshoot 4 and t = 0.3,
// scaled is 1.2, so step is 1 and u is 0.2; the odd leg falls, and plain Flash gives 0.8.
float FlashEase(Ease e, float t, float overshoot) {
    int n = std::max(1, static_cast<int>(std::lround(overshoot)));
    // An even number of legs finishes back at the start value.
    if (t >= 1) return (n % 2 == 1) ? 1.0f : 0.0f;
    float scaled = t * static_cast<float>(n);
    // For t just under 1 the product can round up to n; the cap keeps it in the last leg.
    int step = std::min(n - 1, static_cast<int>(std::floor(scaled)));
    float u = scaled - static_cast<float>(step);
    switch (e) {
        case Ease::InFlash:
            u = u * u;
            break;
        case Ease::OutFlash:
            u = 1 - (1 - u) * (1 - u);
            break;
        case Ease::InOutFlash:
            u = u < 0.5f ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u);
            break;
        default:
            break;
    }
    return (step % 2 == 0) ? u : 1 - u;
}

// clang-format off
const char* const kNames[kEaseCount] = {
    "Unset",     "Linear",     "InSine",       "OutSine",   "InOutSine",  "InQuad",
    "OutQuad",   "InOutQuad",  "InCubic",      "OutCubic",  "InOutCubic", "InQuart",
    "OutQuart",  "InOutQuart", "InQuint",      "OutQuint",  "InOutQuint", "InExpo",
    "OutExpo",   "InOutExpo",  "InCirc",       "OutCirc",   "InOutCirc",  "InElastic",
    "OutElastic", "InOutElastic", "InBack",    "OutBack",   "InOutBack",  "InBounce",
    "OutBounce", "InOutBounce", "Flash",       "InFlash",   "OutFlash",   "InOutFlash",
    "Custom",
};
// clang-format on

}  // namespace

Ease EaseFromNumber(int number) {
    // Out-of-range numbers become Unset, which EvaluateEase plays as OutQuad.
    if (number < 0 || number >= kEaseCount) return Ease::Unset;
    return static_cast<Ease>(number);
}

const char* EaseName(Ease e) {
    int i = static_cast<int>(e);
    // kNames is indexed by enum value, so its order must match Ease.
    return i >= 0 && i < kEaseCount ? kNames[i] : "Unset";
}

float EvaluateEase(Ease ease, float t, float overshoot, float period, const AnimationCurve* curve) {
    switch (ease) {
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash:
            // Handled before the end-point pinning below, because an even flash must end at 0, not
            // 1.
            return FlashEase(ease, std::max(0.0f, t), overshoot);
        case Ease::Custom:
            // The curve's own end values are kept, so it need not start at 0 or end at 1. Without
            // a curve the result is linear.
            return curve ? curve->Evaluate(t) : t;
        default:
            break;
    }
    // Exact end points, whatever rounding the formulas below would give.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float s = overshoot;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad:
            return t * t;
        case Ease::Unset:
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            // In the second half u runs from 1 down to 0, mirroring the first half. At t = 0.75, u
            // is 0.5 and the result is 1 - 0.125 / 2 = 0.9375.
            float u = -2 * t + 2;
            return 1 - u * u * u / 2;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            float u = 1 - t;
            return 1 - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8 * t * t * t * t;
            float u = -2 * t + 2;
            return 1 - u * u * u * u / 2;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            float u = 1 - t;
            return 1 - u * u * u * u * u;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16 * t * t * t * t * t;
            float u = -2 * t + 2;
            return 1 - u * u * u * u * u / 2;
        }
        case Ease::InExpo:
            // Approaches 2^-10, not 0, as t nears 0, so the exact start comes from the pinning
            // above.
            return std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2
                            : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: {
            float u = t - 1;
            return std::sqrt(1 - u * u);
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return (1 - std::sqrt(1 - 4 * t * t)) / 2;
            float u = -2 * t + 2;
            return (std::sqrt(1 - u * u) + 1) / 2;
        }
        case Ease::InElastic: {
            float p = period > 0 ? period : 0.3f;
            // Amplitudes below 1 are raised to 1 to keep ElasticShift's asin in its domain.
            float a = std::max(1.0f, s);
            float shift = ElasticShift(a, p);
            float u = t - 1;
            return -(a * std::pow(2.0f, 10 * u) * std::sin((u - shift) * kTwoPi / p));
        }
        case Ease::OutElastic: {
            float p = period > 0 ? period : 0.3f;
            float a = std::max(1.0f, s);
            float shift = ElasticShift(a, p);
            return a * std::pow(2.0f, -10 * t) * std::sin((t - shift) * kTwoPi / p) + 1;
        }
        case Ease::InOutElastic: {
            float p = period > 0 ? period : 0.45f;
            float a = std::max(1.0f, s);
            float shift = ElasticShift(a, p);
            // Maps t to -1..1; both halves give 0.5 at u = 0, so they join without a jump.
            float u = t * 2 - 1;
            if (u < 0)
                return -0.5f * a * std::pow(2.0f, 10 * u) * std::sin((u - shift) * kTwoPi / p);
            return a * std::pow(2.0f, -10 * u) * std::sin((u - shift) * kTwoPi / p) * 0.5f + 1;
        }
        case Ease::InBack:
            // Negative while t < s / (s + 1): with s = 1 and t = 0.25 it gives -0.03125. Callers
            // must accept results outside 0..1.
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            float k = s * 1.525f;
            float u = t * 2;
            if (u < 1) return 0.5f * u * u * ((k + 1) * u - k);
            u -= 2;
            return 0.5f * (u * u * ((k + 1) * u + k) + 2);
        }
        case Ease::InBounce:
            // The In form is the Out form reversed in time and value.
            return 1 - BounceOut(1 - t);
        case Ease::OutBounce:
            return BounceOut(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - BounceOut(1 - 2 * t)) * 0.5f
                            : BounceOut(2 * t - 1) * 0.5f + 0.5f;
        default:
            return t;
    }
}

// ---- animation curves ----------------------------------------------------------------

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    // Going through AddKey lets the keys be listed in any order.
    for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so the slope falls back to 0.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve{{t0, v0, 0, slope}, {t1, v1, slope, 0}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    // Flat tangents leave only the value blend 3u² - 2u³: a quarter of the way through, 0.15625 of
    // the change is done.
    return AnimationCurve{{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

void AnimationCurve::AddKey(Keyframe k) {
    // A key with an existing time goes after it, so between the curve's ends the later-added one
    // supplies the value at that moment.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), k.Time,
                               [](float t, const Keyframe& key) { return t < key.Time; });
    keys_.insert(it, k);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().Time) return keys_.front().Value;
    if (time >= keys_.back().Time) return keys_.back().Value;
    // The time is now strictly between the first and last keys, so the search finds a key that has
    // a predecessor.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& key) { return t < key.Time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float dt = b.Time - a.Time;
    if (dt <= 0) return b.Value;
    // An infinite tangent on either side holds the earlier value until the next key, and keeps
    // infinities out of the blend below.
    if (!std::isfinite(a.OutTangent) || !std::isfinite(b.InTangent)) return a.Value;  // a step
    float u = (time - a.Time) / dt;
    float u2 = u * u, u3 = u2 * u;
    float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    // Cubic Hermite blend. Tangents are slopes per unit of time while u spans 0..1, hence the
    // factor dt. For Linear(0, 0, 2, 4) at time 0.5, u is 0.25 and the terms 0.5625 + 0.625 -
    // 0.1875 give 1.
    return h00 * a.Value + h10 * dt * a.OutTangent + h01 * b.Value + h11 * dt * b.InTangent;
}

}  // namespace engine
