// Meteor Fall frames over whole seeded matches against the bot at each level: red's
// random finger walks its dinosaur, the bot wanders, chases and flees, meteors fall one,
// two and three at a time until a side has no life left.
#include <benchmark/benchmark.h>

#include "bench/match_bench.h"
#include "games/chase/meteorfall/scene.h"

namespace {

void BM_MeteorFallMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(state, {.Scene = games::kMeteorFallScene, .Level = levels[state.range(0)]});
}
BENCHMARK(BM_MeteorFallMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
