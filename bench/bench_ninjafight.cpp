// NinjaFight frames over whole seeded matches against the bot at each level, with a red
// player who fights back: the left thumb walks a square, the right thumb keeps aiming
// at the blue ninja, so shurikens fly both ways, hit, clash and mark the floor, and the
// camera shakes on every hit.
#include <benchmark/benchmark.h>

#include "bench/match_bench.h"
#include "engine/math.h"
#include "framework/testing/game_test_app.h"
#include "games/fight/ninjafight/scene.h"

namespace {

using engine::Vector2;

void RedFightsBack(framework::testing::GameTestApp& app, int frame) {
    const Vector2 move{-1.45f, -4.05f}, aim{1.45f, -4.05f};
    const Vector2 ways[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    if (frame == 0) {
        app.Touch(1).DownWorld(move);
        app.Touch(2).DownWorld(aim);
        return;
    }
    if (frame % 45 == 1) app.Touch(1).MoveToWorld(move + ways[(frame / 45) % 4]);
    if (frame % 10 == 1) {
        const engine::Vector3 red = app.Find("Red")->transform()->Position();
        const engine::Vector3 blue = app.Find("Blue")->transform()->Position();
        Vector2 d{blue.x - red.x, blue.y - red.y};
        if (d.Magnitude() > 0.001f) d = d.Normalized();
        app.Touch(2).MoveToWorld(aim + d);
    }
}

void BM_NinjaFightMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(state, {.Scene = games::kNinjaFightScene,
                               .Level = levels[state.range(0)],
                               .Drive = RedFightsBack});
}
BENCHMARK(BM_NinjaFightMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
