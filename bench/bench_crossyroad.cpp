// Road-crossing frames over whole seeded matches against the bot at each level: six lanes
// of traffic and logs, both crossers hopping, riding and dying, the bot deciding at its
// level's pace. Random fingers never press a move button in time, so red is played by
// the sim's careful player.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/match_bench.h"
#include "games/chase/crossyroad/scene.h"
#include "games/chase/crossyroad/testing/sim_player.h"

namespace {

void BM_CrossyRoadMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    auto red = std::make_shared<games::testing::CrossyRoadSimPlayer>(1, /*blue=*/false);
    bench::PlayMatches(
        state, {.Scene = games::kCrossyRoadScene,
                .Level = levels[state.range(0)],
                .Prepare =
                    [red](framework::testing::GameTestApp&) {
                        *red = games::testing::CrossyRoadSimPlayer(1, false);
                    },
                .Drive = [red](framework::testing::GameTestApp& app, int) { red->Step(app); }});
}
BENCHMARK(BM_CrossyRoadMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
