// SlingPuck frames during whole matches against the bot at each level, with the full
// shell and every long-lived manager: red is the sim's own player (it pulls its puck back
// once it rests and lets go; random taps seldom land on a puck), the bot pulls and shoots
// straight down, pucks slide, slow, bounce and cross, and the bands follow them.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/match_bench.h"
#include "games/ball/slingpuck/scene.h"
#include "games/ball/slingpuck/testing/sim_player.h"

namespace {

void BM_SlingPuckMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    auto red = std::make_shared<games::testing::SlingPuckSimPlayer>(7, false);
    bench::PlayMatches(
        state, {.Scene = games::kSlingPuckScene,
                .Level = levels[state.range(0)],
                .Drive = [red](framework::testing::GameTestApp& app, int) { red->Step(app); }});
}
BENCHMARK(BM_SlingPuckMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
