// Multi-ball frames during whole matches against the bot at each level, with the full
// shell and every long-lived manager: red's finger slides its paddle under the lowest
// ball, the bot follows the highest, up to three balls bounce off the walls, the paddles
// and each other, the paddles shrink through a point, and goals start the next point.
#include <benchmark/benchmark.h>

#include "bench/match_bench.h"
#include "games/ball/bounceball/balls.h"
#include "games/ball/bounceball/scene.h"

namespace {

// Red's finger: down once on red's half, then sliding toward the lowest ball in play at
// a hand's pace (2.5 units a second), a little off its centre, so it misses now and then.
struct RedFollows {
    bool down = false;
    float at = 0;
    void operator()(framework::testing::GameTestApp& app, int frame) {
        if (frame == 0) down = false;  // a new match: the finger lands again
        auto* spawn = app.Find<games::BounceBall_SpawnBall>("BounceBall_SpawnBall");
        if (!spawn) return;
        float x = 0, lowest = 100;
        for (games::BounceBall_Ball* b : spawn->BallList) {
            if (!b->gameObject()->ActiveSelf()) continue;
            const engine::Vector3 p = b->transform()->Position();
            if (p.y < lowest) {
                lowest = p.y;
                x = p.x;
            }
        }
        const float off = (frame / 90) % 2 ? 0.45f : -0.45f;
        at = engine::Mathf::MoveTowards(at, x + off, 2.5f / 60);
        if (!down) {
            app.Touch(1).DownWorld({at, -3});
            down = true;
            return;
        }
        app.Touch(1).MoveToWorld({at, -3});
    }
};

void BM_BounceBallMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(
        state,
        {.Scene = games::kBounceBallScene, .Level = levels[state.range(0)], .Drive = RedFollows{}});
}
BENCHMARK(BM_BounceBallMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
