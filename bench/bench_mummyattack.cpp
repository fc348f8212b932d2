// MummyAttack frames during a match against the bot with the full shell and every
// long-lived manager: mummies walk the navigation mesh and chase, both soldiers fire on
// their own, bombs come from both timers, waves lay out new obstacles and rebuild the
// mesh.
#include <benchmark/benchmark.h>

#include "bench/match_bench.h"
#include "engine/nav.h"
#include "engine/testing/test_app.h"
#include "framework/testing/game_test_app.h"
#include "games/fight/mummyattack/arena.h"
#include "games/fight/mummyattack/game_manager.h"
#include "games/fight/mummyattack/mummies.h"
#include "games/fight/mummyattack/scene.h"

namespace {

// Whole seeded matches at each level: median and worst frame, allocations per frame.
void BM_MummyAttackMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(
        state, {.Scene = games::kMummyAttackScene, .Level = levels[state.range(0)], .Matches = 5});
}
BENCHMARK(BM_MummyAttackMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

// One rebuild of the arena's mesh over a shipped layout (what a new wave or a marked
// bomb costs, once).
void BM_MummyAttackMeshRebuild(benchmark::State& state) {
    games::RegisterMummyAttackScene();
    framework::testing::GameTestApp app;
    app.OpenGame(games::kMummyAttackScene);
    auto* level = app.Find<games::MummyAttack_SpawnLevel>("MummyAttack_SpawnLevel");
    level->LoadData(static_cast<int>(state.range(0)));
    level->SpawnBox();
    auto* surface = app.Find<engine::NavMeshSurface2D>("NavSurface");
    for (auto _ : state) benchmark::DoNotOptimize(surface->BuildNavMesh());
    state.counters["polygons"] = surface->PolygonCount();
}
BENCHMARK(BM_MummyAttackMeshRebuild)->DenseRange(1, 6)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
