// Musican And Pianist frames over whole seeded matches against the bot at each level:
// red presses its four buttons in turn every 0.4 s, sending in its attacking turn and
// trying to catch in its defending one; the bot sends and answers on its timers; arrows
// fly on tweens from the pool until a pair of turns ends with unequal points.
#include <benchmark/benchmark.h>

#include "bench/match_bench.h"
#include "engine/input.h"
#include "games/reflex/musicanandpianist/scene.h"

namespace {

void RedPresses(framework::testing::GameTestApp& app, int frame) {
    static const char* buttons[] = {"RedLeftButton", "RedUpButton", "RedDownButton", "RedRightButton"};
    app.Touch(1).Up();
    if (frame % 24 != 0) return;
    engine::Vector2 at;
    if (app.ScreenPointOf(std::string("MusicanAndPianist_Board/") + buttons[(frame / 24) % 4], at))
        app.Touch(1).Down(at.x, at.y);
}

void BM_MusicanAndPianistMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(state, {.Scene = games::kMusicanAndPianistScene,
                               .Level = levels[state.range(0)],
                               .Drive = RedPresses});
}
BENCHMARK(BM_MusicanAndPianistMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
