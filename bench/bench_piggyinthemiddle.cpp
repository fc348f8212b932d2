// Keep-away frames over whole seeded matches against the bot at each level: the bot's
// passers passing away from the red ghost, the ball flying and caught in hands, the
// points a second, the countdown between the roles, the bot's ghost chasing red's
// passes. Random fingers never run a ghost into the ball, so red is played by the sim's
// keep-away player.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/match_bench.h"
#include "games/chase/piggyinthemiddle/scene.h"
#include "games/chase/piggyinthemiddle/testing/sim_player.h"

namespace {

void BM_PiggyInTheMiddleMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    auto red = std::make_shared<games::testing::PiggyInTheMiddleSimPlayer>(1, /*blue=*/false);
    bench::PlayMatches(
        state, {.Scene = games::kPiggyInTheMiddleScene,
                .Level = levels[state.range(0)],
                .Prepare =
                    [red](framework::testing::GameTestApp&) {
                        *red = games::testing::PiggyInTheMiddleSimPlayer(1, false);
                    },
                .Drive = [red](framework::testing::GameTestApp& app, int) { red->Step(app); }});
}
BENCHMARK(BM_PiggyInTheMiddleMatches)
    ->DenseRange(0, 2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
