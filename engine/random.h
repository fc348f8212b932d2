#pragma once
// One seedable generator for the whole app, so a seed replays a match exactly.
#include <cstdint>

#include "engine/math.h"

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    // Integers: [min, max), the upper end excluded (max <= min gives min).
    static int Range(int min, int max);
    // Floats: [min, max], both ends included.
    static float Range(float min, float max);
    static float Value();  // [0, 1]
    static Vector2 InsideUnitCircle();
    static Vector2 OnUnitCircle();
    static uint64_t Next();  // raw 64 bits
};

}  // namespace engine
