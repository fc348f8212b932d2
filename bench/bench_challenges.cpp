// The challenge series' first levels, frame by frame over whole play sessions with the
// full shell, the series frame and every long-lived manager: slicing (TickTock 1) with a
// player tapping five times a second, every tap cutting the picture and uploading it, and
// red light, green light (Gromax 1) with a player who holds on green and lets go on yellow,
// twenty runners stepping, bursting and animating; block stacking (TickTock 5) with a
// player who drops each block nearly over the one below, to the twentieth.
#include <benchmark/benchmark.h>

#include "bench/match_bench.h"
#include "challenges/gromax/level_1.h"
#include "challenges/gromax/scene.h"
#include "challenges/frame/ticktock.h"
#include "challenges/ticktock/level_5.h"
#include "challenges/ticktock/scene.h"
#include "engine/object.h"

namespace {

// Taps below the picture: down on one frame, up on the next, five times a second.
void Taps(framework::testing::GameTestApp& app, int frame) {
    if (frame % 12 == 0) app.Touch(1).DownWorld({0, -2});
    if (frame % 12 == 1) app.Touch(1).Up();
}

// The TickTock series made to play template `n` only: every other template counts as
// played a moment ago, so the random choice falls on it.
std::function<void(framework::testing::GameTestApp&)> OnlyTickTockLevel(int n) {
    return [n](framework::testing::GameTestApp& app) {
        auto* loader =
            app.Find<challenges::TickTockChallenge_LevelLoader>("ChallengeFrame/LevelLoader");
        if (!loader) return;
        if (n == 1) {
            loader->TotalLevel = 1;
            return;
        }
        loader->RecentLevelList.clear();
        for (int k = 1; k <= loader->TotalLevel; ++k)
            if (k != n) loader->RecentLevelList.push_back(k);
    };
}

// A steady stacker: drops the sliding block when it is nearly over the one below.
struct DropWhenOver {
    engine::Ref<challenges::GameController_TickTockChallenge_Level_5> level;
    bool down = false;
    void operator()(framework::testing::GameTestApp& app, int frame) {
        if (frame == 0) {
            level = nullptr;
            down = false;
        }
        if (down) {
            app.Touch(1).Up();
            down = false;
            return;
        }
        if (!level)
            level = engine::FindObjectOfType<challenges::GameController_TickTockChallenge_Level_5>();
        if (!level || !level->CurrentBlock || !level->IsCanTap) return;
        const float x = level->CurrentBlock->AnchoredPosition().x;
        if (x - level->LastPosX < 8 && x - level->LastPosX > -8) {
            app.Touch(1).DownWorld({0, -2});
            down = true;
        }
    }
};

struct HoldOnGreen {
    engine::Ref<challenges::RedLightGreenLightManager> manager;
    bool down = false;
    void operator()(framework::testing::GameTestApp& app, int frame) {
        if (frame == 0) {  // a new session: a new app
            manager = nullptr;
            down = false;
        }
        if (!manager) manager = engine::FindObjectOfType<challenges::RedLightGreenLightManager>();
        const bool go = manager && manager->StateLight ==
                                       challenges::LightState_GromaxChallenge_Level_1::GreenLight;
        if (go && !down) app.Touch(1).DownWorld({0, -2});
        if (!go && down) app.Touch(1).Up();
        down = go;
    }
};

void BM_TickTockSlicing(benchmark::State& state) {
    bench::PlayMatches(state, {.Scene = challenges::kTickTockChallengeScene,
                               .Prepare = OnlyTickTockLevel(1),
                               .Drive = Taps});
}
BENCHMARK(BM_TickTockSlicing)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TickTockStacking(benchmark::State& state) {
    bench::PlayMatches(state, {.Scene = challenges::kTickTockChallengeScene,
                               .Prepare = OnlyTickTockLevel(5),
                               .Drive = DropWhenOver{}});
}
BENCHMARK(BM_TickTockStacking)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GromaxRedLight(benchmark::State& state) {
    bench::PlayMatches(state, {.Scene = challenges::kGromaxChallengeScene, .Drive = HoldOnGreen{}});
}
BENCHMARK(BM_GromaxRedLight)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
