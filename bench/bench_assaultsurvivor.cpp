// Cat-chase frames over whole seeded matches against the bot at each level: the red mouse
// run by the sim's thumbs (away from the cat, round the traps, the skill when close), the
// bot mouse touring, fleeing and swerving, the cat hunting, dashing and getting trapped.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/match_bench.h"
#include "games/chase/assaultsurvivor/scene.h"
#include "games/chase/assaultsurvivor/testing/sim_player.h"

namespace {

void BM_AssaultSurvivorMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    auto red = std::make_shared<games::testing::AssaultSurvivorSimPlayer>(1, /*blue=*/false);
    bench::PlayMatches(
        state, {.Scene = games::kAssaultSurvivorScene,
                .Level = levels[state.range(0)],
                .Prepare =
                    [red](framework::testing::GameTestApp&) {
                        *red = games::testing::AssaultSurvivorSimPlayer(1, false);
                    },
                .Drive = [red](framework::testing::GameTestApp& app, int) { red->Step(app); }});
}
BENCHMARK(BM_AssaultSurvivorMatches)
    ->DenseRange(0, 2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
