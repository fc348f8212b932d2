// A colour-lines frame during whole seeded games, each from Play to the full board, with
// the full shell and every long-lived manager: the sim's player picks balls and cells a few
// times a second (now and then a booster), balls bounce, travel, break, grow and are sown.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/match_bench.h"
#include "games/solo/line98/scene.h"
#include "games/solo/line98/testing/sim_player.h"

namespace {

void BM_Line98Sessions(benchmark::State& state) {
    // A fresh player for each game (seeds 1, 2, 3, as the games' own).
    auto seed = std::make_shared<uint64_t>(0);
    auto player = std::make_shared<games::testing::Line98SimPlayer>(1);
    bench::PlayMatches(state,
                       {.Scene = games::kLine98Scene,
                        .Matches = 3,
                        .Drive = [seed, player](framework::testing::GameTestApp& app, int frame) {
                            if (frame == 0) *player = games::testing::Line98SimPlayer(++*seed);
                            player->Step(app);
                        }});
}
BENCHMARK(BM_Line98Sessions)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
