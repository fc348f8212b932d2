// Maze race frames over whole seeded matches against the bot at each level: the board
// drawing a new maze after every round, red stepping cell by cell, the bot walking its
// stored route. Random fingers never find the goal, so red is played by the sim's maze
// player.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/match_bench.h"
#include "games/chase/mazerunner/scene.h"
#include "games/chase/mazerunner/testing/sim_player.h"

namespace {

void BM_MazeRunnerMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    auto red = std::make_shared<games::testing::MazeRunnerSimPlayer>(1, /*blue=*/false);
    bench::PlayMatches(
        state, {.Scene = games::kMazeRunnerScene,
                .Level = levels[state.range(0)],
                .Prepare =
                    [red](framework::testing::GameTestApp&) {
                        *red = games::testing::MazeRunnerSimPlayer(1, false);
                    },
                .Drive = [red](framework::testing::GameTestApp& app, int) { red->Step(app); }});
}
BENCHMARK(BM_MazeRunnerMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
