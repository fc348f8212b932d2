// PaintFight's frame during whole matches against the bot at each level: the bot walks
// its spots and throws every 3 seconds. In the second set red plays too: a thumb kept
// on its throw button and the other steering its aim, so both sides' buckets fly, land
// and paint the picture. (The first set shows the game's own frame without fingers on
// the screen, whose pointer hit-testing costs of its own.)
#include <benchmark/benchmark.h>

#include "bench/match_bench.h"
#include "engine/math.h"
#include "games/fight/paintfight/scene.h"

namespace {

using engine::Vector2;

void RedPaints(framework::testing::GameTestApp& app, int frame) {
    const Vector2 stick{-1.45f, -3.9f}, button{1.45f, -3.9f};
    const Vector2 ways[4] = {{0.5f, 0}, {0, 0.5f}, {-0.5f, 0}, {0, -0.5f}};
    if (frame == 0) app.Touch(2).DownWorld(button);
    const int f = frame % 60;
    if (f == 0) app.Touch(1).DownWorld(stick);
    if (f == 1) app.Touch(1).MoveToWorld(stick + ways[(frame / 60) % 4]);
    if (f == 25) app.Touch(1).Up();
}

void NoFingers(framework::testing::GameTestApp&, int) {}

// range(0): the bot's level; range(1): 1 when red plays.
void BM_PaintFightMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(state, {.Scene = games::kPaintFightScene,
                               .Level = levels[state.range(0)],
                               .Drive = state.range(1) ? RedPaints : NoFingers});
}
BENCHMARK(BM_PaintFightMatches)
    ->ArgsProduct({{0, 1, 2}, {1, 0}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
