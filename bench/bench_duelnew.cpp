// DuelNew's frame during whole matches against the bot at each level: the bot closes in,
// swings and backs away; rounds freeze and start again until five hits. Random fingers
// never walk red up to the bot, so red is played by the sim's duellist: its stick walks
// at the blue swordsman and it swings when close.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/match_bench.h"
#include "games/fight/duelnew/scene.h"
#include "games/fight/duelnew/testing/sim_player.h"

namespace {

void BM_DuelNewMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    auto red = std::make_shared<games::testing::DuelNewSimPlayer>(1, /*blue=*/false);
    bench::PlayMatches(
        state, {.Scene = games::kDuelNewScene,
                .Level = levels[state.range(0)],
                .Prepare =
                    [red](framework::testing::GameTestApp&) {
                        *red = games::testing::DuelNewSimPlayer(1, false);
                    },
                .Drive = [red](framework::testing::GameTestApp& app, int) { red->Step(app); }});
}
BENCHMARK(BM_DuelNewMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
