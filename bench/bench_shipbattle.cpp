// ShipBattle frames over whole seeded matches against the bot at each level, with a red
// captain who sails at the blue ship and keeps firing: broadsides fly, splash and hit,
// ships burn and wrap around at the walls.
#include <benchmark/benchmark.h>

#include "bench/match_bench.h"
#include "engine/math.h"
#include "framework/testing/game_test_app.h"
#include "games/fight/shipbattle/scene.h"

namespace {

using engine::Vector2;

void RedSailsAndFires(framework::testing::GameTestApp& app, int frame) {
    const Vector2 stick{-1.45f, -4.05f}, fire{1.45f, -4.05f};
    if (frame == 0) {
        app.Touch(1).DownWorld(stick);
        app.Touch(2).DownWorld(fire);  // a thumb resting on the button fires each cooldown
        return;
    }
    if (frame % 15 == 1) {
        const engine::Vector3 red = app.Find("RedShip")->transform()->Position();
        const engine::Vector3 blue = app.Find("BlueShip")->transform()->Position();
        // Toward a point beside the blue ship, so a broadside can reach it.
        Vector2 d{blue.x + 1.0f - red.x, blue.y - red.y};
        if (d.Magnitude() > 0.001f) d = d.Normalized();
        app.Touch(1).MoveToWorld(stick + d);
    }
}

void BM_ShipBattleMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(state, {.Scene = games::kShipBattleScene,
                               .Level = levels[state.range(0)],
                               .Drive = RedSailsAndFires});
}
BENCHMARK(BM_ShipBattleMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
