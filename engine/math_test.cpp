// Spherical interpolation of position vectors: the direction turns about the origin
// while the length goes straight from one to the other.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math.h"

using namespace engine;

TEST(Math, SlerpOfPositionsTurnsTheDirectionAndLerpsTheLength) {
    struct Case {
        const char* Name;
        Vector3 A, B;
        float T;
        Vector3 Expect;
    };
    const float r = std::sqrt(0.5f);
    const Case cases[] = {
        {"a quarter turn, half way", {1, 0, 0}, {0, 1, 0}, 0.5f, {r, r, 0}},
        {"a quarter turn with the length doubling", {1, 0, 0}, {0, 3, 0}, 0.5f, {2 * r, 2 * r, 0}},
        {"the same direction: only the length moves", {0, 0, -10}, {0, 0, -20}, 0.25f, {0, 0, -12.5f}},
        {"t below 0 is the start", {1, 0, 0}, {0, 1, 0}, -1, {1, 0, 0}},
        {"t above 1 is the end", {1, 0, 0}, {0, 1, 0}, 2, {0, 1, 0}},
        {"from zero it is the straight line", {0, 0, 0}, {4, 0, 0}, 0.5f, {2, 0, 0}},
        {"opposite vectors of the plane turn in the plane", {1, 0, 0}, {-1, 0, 0}, 0.5f, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 got = Vector3::Slerp(c.A, c.B, c.T);
        EXPECT_NEAR(got.x, c.Expect.x, 1e-4f) << c.Name;
        EXPECT_NEAR(got.y, c.Expect.y, 1e-4f) << c.Name;
        EXPECT_NEAR(got.z, c.Expect.z, 1e-4f) << c.Name;
    }
    // A follow camera: a step of 0.1 from (0, 0, -10) toward (5, 0, -10) goes along the
    // arc, a little less far across than the straight line and a little off its plane.
    const Vector3 step = Vector3::Slerp({0, 0, -10}, {5, 0, -10}, 0.1f);
    EXPECT_GT(step.x, 0.45f);
    EXPECT_LT(step.x, 0.5f);
    EXPECT_NEAR(step.Magnitude(), 10 + 0.1f * (std::sqrt(125.0f) - 10), 1e-3f);
}
