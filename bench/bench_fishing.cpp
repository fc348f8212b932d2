// Fishing frames during whole matches against the bot at each level, with the full shell
// and every long-lived manager: red's seeded random finger shoots its hook (any touch on
// its half does), the bot shoots on its clock, fish of three kinds swim across from
// alternate edges, hooks take and bring them home, and the popups float and fade.
#include <benchmark/benchmark.h>

#include "bench/match_bench.h"
#include "games/ball/fishing/scene.h"

namespace {

void BM_FishingMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(state, {.Scene = games::kFishingScene, .Level = levels[state.range(0)]});
}
BENCHMARK(BM_FishingMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
