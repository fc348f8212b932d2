// Fighting Bullet frames over whole seeded matches against the bot at each level: red's
// random finger taps lane buttons now and then, the bot sends into random lanes, lanes
// resolve their pushes every frame and chickens walk, push, eat corn and leave until one
// side's corn is gone.
#include <benchmark/benchmark.h>

#include "bench/match_bench.h"
#include "games/fight/fightingbullet/scene.h"

namespace {

void BM_FightingBulletMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(state,
                       {.Scene = games::kFightingBulletScene, .Level = levels[state.range(0)]});
}
BENCHMARK(BM_FightingBulletMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
