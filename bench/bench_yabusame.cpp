// Yabusame's frame during whole matches against the bot at each level: both riders
// gallop, turn and aim every frame; red keeps a thumb on its shoot button (a shot each
// time it is ready and open), the bot casts its ray every frame and shoots when level;
// arrows fly, stick in posts, strike riders or end at the bounds.
#include <benchmark/benchmark.h>

#include "bench/match_bench.h"
#include "games/fight/yabusame/scene.h"

namespace {

void RedHoldsItsButton(framework::testing::GameTestApp& app, int frame) {
    if (frame == 0) app.Touch(1).DownWorld({1.4f, -4.15f});
}

void BM_YabusameMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(state, {.Scene = games::kYabusameScene,
                               .Level = levels[state.range(0)],
                               .Drive = RedHoldsItsButton});
}
BENCHMARK(BM_YabusameMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
