// Fruit Battle frames during whole matches against the bot at each level, with the full
// shell and every long-lived manager: red's seeded random finger lands, slides and lifts
// in its half (each lift drops its held fruit), the bot slides and drops on its rhythm,
// fruits fall, roll, merge and fly across, bursts fade, the aim lines follow the held
// fruits and the overflow lines count.
#include <benchmark/benchmark.h>

#include "bench/match_bench.h"
#include "games/board/fruitbattle/scene.h"

namespace {

void BM_FruitBattleMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(
        state, {.Scene = games::kFruitBattleScene, .Level = levels[state.range(0)], .Matches = 5});
}
BENCHMARK(BM_FruitBattleMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
