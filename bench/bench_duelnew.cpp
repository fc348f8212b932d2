// DuelNew's frame during whole matches against the bot at each level: red's thumbs walk
// at the blue swordsman and swing when close (the game's own sim fingers), the bot
// closes in, swings, backs away; rounds freeze and start again until five hits.
#include <benchmark/benchmark.h>

#include "bench/match_bench.h"
#include "games/fight/duelnew/scene.h"

namespace {

void BM_DuelNewMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(state, {.Scene = games::kDuelNewScene, .Level = levels[state.range(0)]});
}
BENCHMARK(BM_DuelNewMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
