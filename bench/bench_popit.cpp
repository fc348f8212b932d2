// The pop toy's frame during seeded play sessions, each from Play until the sim's player
// would leave (the toy has no end of its own), with the full shell and every long-lived
// manager: a finger slides over the design popping bubbles, designs turn over and fill
// again, the wait for Continue comes and is answered, other designs are picked.
#include <benchmark/benchmark.h>

#include "app/sim_styles.h"
#include "bench/match_bench.h"
#include "games/solo/popit/scene.h"

namespace {

void BM_PopItSessions(benchmark::State& state) {
    bench::PlayMatches(state, {.Scene = games::kPopItScene,
                               .Matches = 3,
                               .MaxSeconds = app::SoloStyleFor(games::kPopItScene).LeaveAfterSeconds});
}
BENCHMARK(BM_PopItSessions)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
