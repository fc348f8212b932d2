// SnowballFight frames over whole seeded matches against the bot at each level, with a
// red player who flicks at the blue yetis in turn, a throw a second: snowballs fly both
// ways, hit, meet and burst, miss into the borders, and the camera shakes on every hit.
#include <benchmark/benchmark.h>

#include "bench/match_bench.h"
#include "engine/math.h"
#include "framework/testing/game_test_app.h"
#include "games/fight/snowballfight/scene.h"

namespace {

using engine::Vector2;

void RedFlicks(framework::testing::GameTestApp& app, int frame) {
    const int phase = frame % 60;
    const Vector2 from{0, -3};
    const char* yeti =
        (frame / 60) % 2 ? "SnowballFight_FitYeti/LeftBlue" : "SnowballFight_FitYeti/RightBlue";
    const engine::Vector3 at = app.Find(yeti)->transform()->Position();
    const Vector2 dir = (Vector2(at.x, at.y) - from).Normalized();
    if (phase == 0) app.Touch(1).DownWorld(from);
    if (phase > 0 && phase <= 6)
        app.Touch(1).MoveToWorld(from + dir * (0.15f * static_cast<float>(phase)));
    if (phase == 7) app.Touch(1).Up();
}

void BM_SnowballFightMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(
        state,
        {.Scene = games::kSnowballFightScene, .Level = levels[state.range(0)], .Drive = RedFlicks});
}
BENCHMARK(BM_SnowballFightMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
