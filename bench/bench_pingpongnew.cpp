// Arc table tennis frames during whole matches against the bot at each level, with the
// full shell and every long-lived manager: red serves straight and swings its pad
// through every ball that has bounced on its half, the bot plans and plays its returns,
// the ball's arcs, trail and landing marks run, points are settled and served again.
#include <benchmark/benchmark.h>

#include "bench/match_bench.h"
#include "engine/object.h"
#include "games/ball/pingpongnew/ball.h"
#include "games/ball/pingpongnew/game_manager.h"
#include "games/ball/pingpongnew/pads.h"
#include "games/ball/pingpongnew/scene.h"

namespace {

using engine::Vector2;

// Red's finger: when the ball is red's to hit, it lands behind the ball and sweeps
// through it over a few frames, then rests in the corner.
struct RedSwings {
    int frame = -1;  // into the swing, -1: none under way
    Vector2 from, to;
    void operator()(framework::testing::GameTestApp& app, int) {
        auto* ball = engine::FindObjectOfType<games::PingpongNew_Ball>();
        auto* gm = games::PingpongNew_GameManager::Instance();
        if (!ball || !gm || !ball->RedPad) return;
        const Vector2 offset = ball->RedPad->Offset;
        if (frame < 0) {
            if (ball->CurrentTurn != framework::SideEnum::Red || !ball->CanGetHit ||
                gm->IsChangingScore)
                return;
            to = ball->Position() - offset;
            from = to - Vector2(0, 1.2f);
            app.Touch(1).DownWorld(from);
            frame = 0;
            return;
        }
        if (++frame <= 8) {
            app.Touch(1).MoveToWorld(from + (to - from) * (static_cast<float>(frame) / 6));
        } else {
            app.Touch(1).Up();
            frame = -1;
        }
    }
};

void BM_PingpongNewMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(
        state,
        {.Scene = games::kPingpongNewScene, .Level = levels[state.range(0)], .Drive = RedSwings{}});
}
BENCHMARK(BM_PingpongNewMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
