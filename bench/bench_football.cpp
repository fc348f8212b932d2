// Football frames during whole matches against the bot at each level, with the full shell
// and every long-lived manager: red's thumb rests on its half and drags toward the ball
// (random taps seldom steer a floating joystick), the bot looks for the ball twice a
// second, both kick, goals send everyone back, and the clock ends each match.
#include <benchmark/benchmark.h>

#include "bench/match_bench.h"
#include "games/ball/football/ball.h"
#include "games/ball/football/players.h"
#include "games/ball/football/scene.h"

namespace {

using engine::Vector2;

// Red's thumb: down once, then dragged each frame toward the ball as seen from red.
struct RedChases {
    bool down = false;
    void operator()(framework::testing::GameTestApp& app, int frame) {
        if (frame == 0) down = false;  // a new match: the finger lands again
        auto* red = app.Find<games::Football_Red>("Red");
        auto* ball = app.Find<games::Football_Ball>("Ball");
        if (!red || !ball) return;
        const Vector2 home{0, -3};
        if (!down) {
            app.Touch(1).DownWorld(home);
            down = true;
            return;
        }
        const engine::Vector3 r = red->transform()->Position(), b = ball->transform()->Position();
        const Vector2 d = Vector2(b.x - r.x, b.y - r.y - 0.3f).Normalized();
        app.Touch(1).MoveToWorld(home + d * 0.6f);
    }
};

void BM_FootballMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(
        state,
        {.Scene = games::kFootballScene, .Level = levels[state.range(0)], .Drive = RedChases{}});
}
BENCHMARK(BM_FootballMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
