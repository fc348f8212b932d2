// How a NinjaFight shuriken ends, by what it touches: a ninja (by its exact name, its
// own thrower included), a rock, a wall, another shuriken, or nothing at all.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/pooling_system.h"
#include "games/fight/ninjafight/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using testing::NinjaFightApp;

struct Shot {
    const char* Name;  // "Red_Shuriken" or "Blue_Shuriken"
    Vector2 From;
    Vector2 Dir;
};

int ActiveEffects() {
    int n = 0;
    for (auto* e : engine::FindObjectsOfType<NinjaFight_BulletEffect>()) n += e->gameObject()->ActiveSelf();
    return n;
}

struct EndCase {
    const char* What;
    std::vector<Shot> Shots;
    float Life;  // DestroyTime for this case
    std::string Score;  // the score line afterwards ("" : no change)
    int HitSounds, ClashSounds, Effects;
};

class ShurikenEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(ShurikenEnds, ByWhatItTouches) {
    const EndCase& c = GetParam();
    NinjaFightApp app;
    ASSERT_TRUE(app.StartPvp());
    const engine::Prefab prefab = app.Red()->ShurikenPrefab;
    std::vector<NinjaFight_Shuriken*> shots;
    // The shurikens' life for this case: it is read when the pool hands one out.
    for (size_t i = 0; i < c.Shots.size(); ++i)
        framework::PoolingSystem::Spawn<NinjaFight_Shuriken>(prefab)->DestroyTime = c.Life;
    for (auto* sh : engine::FindObjectsOfType<NinjaFight_Shuriken>())
        framework::PoolingSystem::Despawn(sh->gameObject());
    for (const Shot& s : c.Shots) {
        const float turn = -std::atan2(s.Dir.x, s.Dir.y) * engine::Mathf::Rad2Deg;
        auto* sh = framework::PoolingSystem::Spawn<NinjaFight_Shuriken>(
            prefab, {s.From.x, s.From.y, 0}, engine::Quaternion::Euler({0, 0, turn}));
        ASSERT_NE(sh, nullptr);
        sh->gameObject()->SetName(s.Name);
        sh->SetDirection();
        shots.push_back(sh);
    }
    int effects = 0;
    ASSERT_TRUE(app.StepUntil(
        [&] {
            effects = std::max(effects, ActiveEffects());
            for (auto* s : shots)
                if (s->gameObject()->ActiveSelf()) return false;
            return true;
        },
        3));
    EXPECT_EQ(effects, c.Effects);
    EXPECT_EQ(app.Hub().Last("OnSetScore")->Args, c.Score.empty() ? "10 10" : c.Score);
    EXPECT_EQ(app.CountSound("NinjaFight_HitNinja"), c.HitSounds);
    EXPECT_EQ(app.CountSound("NinjaFight_Clash"), c.ClashSounds);
}

// The ninjas stand at (0, -3) and (0, 3); the big rock Rock_1 at (-1.45, 1.25).
INSTANTIATE_TEST_SUITE_P(
    NinjaFight, ShurikenEnds,
    ::testing::Values(
        EndCase{"RedHitsBlue", {{"Red_Shuriken", {0, 2.2f}, {0, 1}}}, 2, "10 9", 1, 0, 1},
        // Named after the thrower, not the target: it costs its own thrower a point.
        EndCase{"BlueHitsItsOwnThrower", {{"Blue_Shuriken", {0, 2.2f}, {0, 1}}}, 2, "10 9", 1, 0, 1},
        EndCase{"RedIsHit", {{"Blue_Shuriken", {0, -2.2f}, {0, -1}}}, 2, "9 10", 1, 0, 1},
        EndCase{"Rock", {{"Red_Shuriken", {-0.6f, 1.25f}, {-1, 0}}}, 2, "", 0, 1, 1},
        EndCase{"Wall", {{"Blue_Shuriken", {1.8f, 0.4f}, {1, 0}}}, 2, "", 0, 0, 1},
        // Two meet: both end with a mark, and the clash sounds once.
        EndCase{"TwoMeet",
                {{"Red_Shuriken", {-0.8f, -0.3f}, {1, 0}}, {"Blue_Shuriken", {0.8f, -0.3f}, {-1, 0}}},
                2, "", 0, 1, 2},
        EndCase{"Nothing", {{"Red_Shuriken", {0, 0.4f}, {1, 0}}}, 0.2f, "", 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.What); });

}  // namespace
}  // namespace games
