// A merge puzzle frame during whole seeded play sessions, each from Play to the loss, with
// the full shell and every long-lived manager: the sim's player aims and drops (and now
// and then takes an Undo or a Clear), fruits fall, roll, stack and merge, the aim ray is
// cast every frame, the line watches the pile.
#include <benchmark/benchmark.h>

#include "bench/match_bench.h"
#include "games/solo/fruitmerge/scene.h"

namespace {

void BM_FruitMergeSessions(benchmark::State& state) {
    bench::PlayMatches(state, {.Scene = games::kFruitMergeScene, .Matches = 3});
}
BENCHMARK(BM_FruitMergeSessions)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
