// Duel frames over whole seeded matches against the bot at each level, with a red player
// who strikes and blocks by turns: strokes land and are blocked both ways, poses and
// flashes change and the score line counts down.
#include <benchmark/benchmark.h>

#include "bench/match_bench.h"
#include "engine/math.h"
#include "framework/testing/game_test_app.h"
#include "games/fight/duel/scene.h"

namespace {

// A tap every 40 frames, sword twice then shield.
void RedFights(framework::testing::GameTestApp& app, int frame) {
    const int phase = frame % 40;
    const bool sword = (frame / 40) % 3 != 2;
    const char* button =
        sword ? "Duel/RedButtons/RedSwordButton" : "Duel/RedButtons/RedShieldButton";
    engine::Vector2 at;
    if (phase == 0 && app.ScreenPointOf(button, at)) app.Touch(1).Down(at.x, at.y);
    if (phase == 1) app.Touch(1).Up();
}

void BM_DuelMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(
        state, {.Scene = games::kDuelScene, .Level = levels[state.range(0)], .Drive = RedFights});
}
BENCHMARK(BM_DuelMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
