// Whirlwind Battle frames over whole seeded matches against the bot at each level: red's
// random finger steers, the bot escapes, chases, fetches and wanders, rings spin and
// clash, warnings, fireballs and items come on the clock until one side has no heart.
#include <benchmark/benchmark.h>

#include "bench/match_bench.h"
#include "games/fight/whirlwind/scene.h"

namespace {

void BM_WhirlwindBattleMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(state,
                       {.Scene = games::kWhirlwindBattleScene, .Level = levels[state.range(0)]});
}
BENCHMARK(BM_WhirlwindBattleMatches)
    ->DenseRange(0, 2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
