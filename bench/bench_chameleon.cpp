// Chameleon frames over whole seeded matches against the bot at each level: the disc
// turns and speeds up, red holds a finger down while a good beetle comes to its end of the
// middle line, the bot shoots blind on its timer, eaten beetles float their texts from a
// pool and come back in waves until a side has ten points.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/match_bench.h"
#include "engine/object.h"
#include "games/reflex/chameleon/scene.h"
#include "games/reflex/chameleon/turntable.h"

namespace {

void RedShootsAtGoodBeetles(framework::testing::GameTestApp& app, int) {
    static bool down = false;
    auto* table = engine::FindObjectOfType<games::Chameleon_Turntable>();
    bool coming = false;
    if (table)
        for (games::Chameleon_OniKabuto* b : table->ListOniKabuto) {
            if (!b->gameObject()->ActiveSelf() || b->Score < 1) continue;
            const engine::Vector3 p = b->transform()->Position();
            coming = coming || (p.y < -1 && std::abs(p.x + 0.25f) < 0.3f);
        }
    if (coming && !down) app.Touch(1).DownWorld({1.2f, -3.5f});
    if (!coming && down) app.Touch(1).Up();
    down = coming;
}

void BM_ChameleonMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(state, {.Scene = games::kChameleonScene,
                               .Level = levels[state.range(0)],
                               .Drive = RedShootsAtGoodBeetles});
}
BENCHMARK(BM_ChameleonMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
