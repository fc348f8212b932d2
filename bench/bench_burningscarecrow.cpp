// BurningScareCrow frames over whole seeded matches against the bot at each level, with a
// red player who swipes at the blue row again and again: torches fly and spin, meet and
// go out, scarecrows burn with their flames, and the referee brings torches back.
#include <benchmark/benchmark.h>

#include "bench/match_bench.h"
#include "engine/math.h"
#include "framework/testing/game_test_app.h"
#include "games/fight/burningscarecrow/scene.h"

namespace {

using engine::Vector2;

// A swipe every 40 frames, each at the next blue scarecrow along the row.
void RedSwipes(framework::testing::GameTestApp& app, int frame) {
    const int phase = frame % 40;
    const Vector2 from{0.3f, -3.3f};
    const float x = -2.2f + 0.73f * static_cast<float>((frame / 40) % 7);
    const Vector2 dir = (Vector2(x, 4.2f) - Vector2(0, -2.9f)).Normalized();
    if (phase == 0) app.Touch(1).DownWorld(from);
    if (phase > 0 && phase <= 8) app.Touch(1).MoveToWorld(from + dir * (0.2f * static_cast<float>(phase)));
    if (phase == 9) app.Touch(1).Up();
}

void BM_BurningScareCrowMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(state, {.Scene = games::kBurningScareCrowScene,
                               .Level = levels[state.range(0)],
                               .Drive = RedSwipes});
}
BENCHMARK(BM_BurningScareCrowMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
