// Pinball duel frames during whole matches against the bot at each level, with the full
// shell and every long-lived manager: red flicks the flipper on the ball's side while
// the ball is near its goal, the bot works blue's, the ball runs on Box2D with its
// gravity by half, speed cap and material swaps, the bumpers come and go, and the score
// goes out every physics step.
#include <benchmark/benchmark.h>

#include "bench/match_bench.h"
#include "engine/object.h"
#include "games/ball/pinball/ball.h"
#include "games/ball/pinball/flippers.h"
#include "games/ball/pinball/scene.h"

namespace {

// Red's finger: down on the quarter of the ball's side for eight frames when the ball
// comes near red's goal.
struct RedFlicks {
    bool down = false;
    int held = 0;
    void operator()(framework::testing::GameTestApp& app, int) {
        auto* ball = engine::FindObjectOfType<games::PinBall_Ball>(true);
        if (!ball) return;
        const engine::Vector3 b = ball->transform()->LocalPosition();
        if (down && ++held > 8) {
            app.Touch(1).Up();
            down = false;
        } else if (!down && b.y < -3.0f && b.y > -4.5f) {
            app.Touch(1).DownWorld({b.x < 0 ? -1.4f : 1.4f, -2.5f});
            down = true;
            held = 0;
        }
    }
};

// The test app notes every hub event, and the score goes out every physics step: room
// for a long match is kept ahead, so the list's growth (a copy of every note so far) is
// not counted as a frame of the game.
void KeepRoomForTheScoreNotes(framework::testing::GameTestApp& app) {
    app.Hub().Events.reserve(16384);
}

void BM_PinBallMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(state, {.Scene = games::kPinBallScene,
                               .Level = levels[state.range(0)],
                               .Prepare = KeepRoomForTheScoreNotes,
                               .Drive = RedFlicks{}});
}
BENCHMARK(BM_PinBallMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
