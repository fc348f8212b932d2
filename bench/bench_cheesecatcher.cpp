// Cheese Catcher frames over whole seeded matches against the bot at each level: red's
// random finger runs its mouse, the bot turns towards the cheese, the red mouse or its
// point, the robot wanders and stuns, cheese after cheese until a side has five.
#include <benchmark/benchmark.h>

#include "bench/match_bench.h"
#include "games/chase/cheesecatcher/scene.h"

namespace {

void BM_CheeseCatcherMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(state,
                       {.Scene = games::kCheeseCatcherScene, .Level = levels[state.range(0)]});
}
BENCHMARK(BM_CheeseCatcherMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
