// Whack A Mole frames over whole seeded matches against the bot at each level: moles come
// up in the four columns on their timers, red swings the hammer of every column whose
// mole comes up (a press on the hammer), the bot swings blue's on its own timers, and
// hammers spin out along their columns and back until a side has ten points.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/match_bench.h"
#include "engine/camera.h"
#include "games/reflex/whackamole/game_manager.h"
#include "games/reflex/whackamole/scene.h"

namespace {

// Red as a player plays: a press on the hammer of a column the moment its mole is up.
void RedSwingsAtMoles(framework::testing::GameTestApp& app, int) {
    static bool down = false;
    if (down) {
        app.Touch(1).Up();
        down = false;
        return;
    }
    auto* gm = games::WhackAMole_GameManager::Instance();
    if (!gm) return;
    for (int c = 0; c < 4; ++c) {
        if (!gm->CheckMole(c)) continue;
        engine::Vector2 at;
        if (!app.ScreenPointOf("RedHammer" + std::to_string(c), at)) continue;
        app.Touch(1).Down(at.x, at.y);
        down = true;
        return;
    }
}

void BM_WhackAMoleMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(state, {.Scene = games::kWhackAMoleScene,
                               .Level = levels[state.range(0)],
                               .Drive = RedSwingsAtMoles});
}
BENCHMARK(BM_WhackAMoleMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
