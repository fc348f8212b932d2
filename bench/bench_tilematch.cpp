// A tile match frame during whole seeded play sessions, each from Play to the level's end,
// with the full shell and every long-lived manager: the sim's player taps the cards it can
// see (half the seeds carelessly now and then, so bars fill and revives are offered), cards
// shuffle, fly into the bar, triples leave and the timer runs.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/match_bench.h"
#include "games/solo/tilematch/scene.h"
#include "games/solo/tilematch/testing/sim_player.h"

namespace {

void BM_TileMatchSessions(benchmark::State& state) {
    std::shared_ptr<games::testing::TileMatchSimPlayer> player;
    uint64_t seed = 0;
    bench::PlayMatches(state, {.Scene = games::kTileMatchScene,
                               .Matches = 6,
                               .Drive = [&](framework::testing::GameTestApp& app, int frame) {
                                   if (frame == 0)
                                       player = std::make_shared<games::testing::TileMatchSimPlayer>(++seed);
                                   player->Step(app);
                               }});
}
BENCHMARK(BM_TileMatchSessions)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
