// A tile-pair frame during whole seeded play sessions, each from Play to the result, with
// the full shell and every long-lived manager: the sim's player finds pairs at its own
// pace (a few wrong ones among them) and answers the revive offer; the board checks every
// frame for a removable pair, draws the paths, removes the cards, and the time bar runs.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/match_bench.h"
#include "games/solo/pikachu/scene.h"
#include "games/solo/pikachu/testing/sim_player.h"

namespace {

void BM_PikachuSessions(benchmark::State& state) {
    auto player = std::make_shared<games::testing::PikachuSimPlayer>(1);
    bench::PlayMatches(state, {.Scene = games::kPikachuScene,
                               .Matches = 3,
                               .Prepare = [player](framework::testing::GameTestApp&) {
                                   static uint64_t seed = 0;
                                   *player = games::testing::PikachuSimPlayer(++seed);
                               },
                               .Drive = [player](framework::testing::GameTestApp& app, int) { player->Step(app); }});
}
BENCHMARK(BM_PikachuSessions)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
