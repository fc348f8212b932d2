// Brick-wall frames during whole matches against the bot at each level, with the full
// shell and every long-lived manager: red's finger slides its paddle under the lowest
// ball (random taps seldom meet a ball), balls bounce, break bricks by distance, leave and
// come back, the bot follows the highest ball, and each match ends when a wall is gone.
#include <benchmark/benchmark.h>

#include "bench/match_bench.h"
#include "games/ball/blockbreaker/balls.h"
#include "games/ball/blockbreaker/scene.h"

namespace {

// Red's finger: down once on red's half, then under the lowest ball in play.
struct RedFollows {
    bool down = false;
    void operator()(framework::testing::GameTestApp& app, int frame) {
        if (frame == 0) down = false;  // a new match: the finger lands again
        auto* balls = app.Find<games::BlockBreaker_SpawnBall>("BlockBreaker_SpawnBall");
        if (!balls) return;
        float x = 0, lowest = 100;
        for (games::BlockBreaker_Ball* b : balls->BallList) {
            if (!b->gameObject()->ActiveSelf()) continue;
            const engine::Vector3 p = b->transform()->Position();
            if (p.y < lowest) {
                lowest = p.y;
                x = p.x;
            }
        }
        if (!down) {
            app.Touch(1).DownWorld({x, -3.5f});
            down = true;
            return;
        }
        app.Touch(1).MoveToWorld({x, -3.5f});
    }
};

void BM_BlockBreakerMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(state, {.Scene = games::kBlockBreakerScene,
                               .Level = levels[state.range(0)],
                               .Drive = RedFollows{}});
}
BENCHMARK(BM_BlockBreakerMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
