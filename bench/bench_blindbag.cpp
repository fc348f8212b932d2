// The bag game's frame over whole sessions with the full shell and every long-lived
// manager: the sim's player picks a wish, opens the bags under a wandering finger (the
// deals, the openings, the scoring flights, the rolls and the showroom), takes or
// declines the offer, is paid out and leaves by the exit. Only the game's own frames
// count: the session ends when the player presses the exit.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/match_bench.h"
#include "engine/scene.h"
#include "games/solo/blindbag/scene.h"
#include "games/solo/blindbag/testing/sim_player.h"

namespace {

void PlaySessions(benchmark::State& state, const char* scene) {
    auto player = std::make_shared<games::testing::BlindBagSimPlayer>(1);
    auto seed = std::make_shared<uint64_t>(0);
    bench::MatchBench b;
    b.Scene = scene;
    b.Matches = 3;
    b.Prepare = [player, seed](framework::testing::GameTestApp&) {
        *player = games::testing::BlindBagSimPlayer(++*seed);
    };
    b.Drive = [player](framework::testing::GameTestApp& app, int) { player->Step(app); };
    b.Over = [player](framework::testing::GameTestApp&) { return player->Exited(); };
    bench::PlayMatches(state, b);
}

void BM_BlindBagSessions(benchmark::State& state) {
    PlaySessions(state, games::kBlindBagScene);
}
BENCHMARK(BM_BlindBagSessions)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BlindBagToySessions(benchmark::State& state) {
    PlaySessions(state, games::kBlindBagToyScene);
}
BENCHMARK(BM_BlindBagToySessions)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
