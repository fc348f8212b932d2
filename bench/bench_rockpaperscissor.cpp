// A rock paper scissors frame during whole matches against the bot at each level, with
// the full shell and every long-lived manager: the count, the four pumps of both arms,
// red's random taps on the pick buttons, the bot's picks, the winner's arm.
#include <benchmark/benchmark.h>

#include "bench/match_bench.h"
#include "games/reflex/rockpaperscissor/scene.h"

namespace {

void BM_RockPaperScissorMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(
        state,
        {.Scene = games::kRockPaperScissorScene, .Level = levels[state.range(0)], .Matches = 5});
}
BENCHMARK(BM_RockPaperScissorMatches)
    ->DenseRange(0, 2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
