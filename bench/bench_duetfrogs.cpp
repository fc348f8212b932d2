// A DuetFrogs frame during whole seeded turns, each from Play to the result, with the full
// shell and every long-lived manager: the sim's player holds a finger under each frog's
// lowest fly, flies spawn from the timeline and fall, the frogs check their catching band
// every frame, the ripples drift and are reused, and now and then a fly gets past and the
// revive panel answers.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/match_bench.h"
#include "games/solo/duetfrogs/scene.h"
#include "games/solo/duetfrogs/testing/sim_player.h"

namespace {

void BM_DuetFrogsTurns(benchmark::State& state) {
    auto player = std::make_shared<games::testing::DuetFrogsSimPlayer>(1);
    int seed = 0;
    bench::PlayMatches(state, {.Scene = games::kDuetFrogsScene,
                               .Matches = 6,
                               .Prepare =
                                   [player, seed](framework::testing::GameTestApp&) mutable {
                                       *player = games::testing::DuetFrogsSimPlayer(++seed);
                                   },
                               .Drive = [player](framework::testing::GameTestApp& app, int) {
                                   player->Step(app);
                               }});
}
BENCHMARK(BM_DuetFrogsTurns)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
