/*
 * Draws numbers from one shared state: InitState fills it, Next advances it, and ranges, floats
 * and circle points take what they need from Next, so one extra call shifts the results that
 * follow.
 */
#include "engine/random.h"

namespace engine {

namespace {
// xoshiro256** seeded by splitmix64: fast, and the same numbers on every machine.
struct State {
    uint64_t s[4];
};
State g_state;

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Seeds the state at start-up, since from an all-zero state Next would return zero for ever.
struct Init {
    Init() { Random::InitState(12345); }
} g_init;
}  // namespace

void Random::InitState(uint64_t seed) {
    uint64_t x = seed;
    for (auto& v : g_state.s) v = SplitMix(x);
}

uint64_t Random::Next() {
    uint64_t* s = g_state.s;
    uint64_t result = Rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened to 64 bits because the difference can overflow an int: -2000000000 to 2000000000
    // spans 4000000000.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

float Random::Value() {
    // 24 random bits over [0, 2^24], so both 0 and 1 can come out.
    uint64_t v = Next() >> 40;  // 0 .. 2^24-1
    return static_cast<float>(static_cast<double>(v) / static_cast<double>((1u << 24) - 1));
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

Vector2 Random::InsideUnitCircle() {
    // Points in the square's corners are drawn again, so the number of Next calls varies.
    for (;;) {
        float x = Range(-1.0f, 1.0f), y = Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

Vector2 Random::OnUnitCircle() {
    float a = Range(0.0f, 2.0f * Mathf::PI);
    return {std::cos(a), std::sin(a)};
}

}  // namespace engine
