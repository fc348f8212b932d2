// A table tennis frame during a match against the bot (Normal) with the full shell and
// every long-lived manager: a red finger that serves and chases the ball along its
// baseline, the bot chasing back, the ball's height animation, trail, bounce effects
// and the pads' glide home between points. The scores are wound back now and then so
// the match never ends.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/match_bench.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "engine/time.h"
#include "framework/testing/game_test_app.h"
#include "games/ball/pingpong/ball.h"
#include "games/ball/pingpong/game_manager.h"
#include "games/ball/pingpong/pads.h"
#include "games/ball/pingpong/scene.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Red's finger for a pad at a canvas point (the pad sits half a world unit ahead).
Vector2 RedFinger(const games::PingPong_PlayerScripts* red, Vector2 canvas) {
    return {canvas.x / red->Factor, canvas.y / red->Factor - 0.5f};
}

void RedPlays(framework::testing::GameTestApp& app, games::PingPong_BallScripts* ball,
              games::PingPong_PlayerScripts* red, int frame) {
    const Vector3 b = ball->transform()->LocalPosition();
    if (ball->IsStartGame && b.y < 0) {
        switch (frame % 60) {
            case 0:
                app.Touch(1).DownWorld(RedFinger(red, {b.x, b.y - 250}));
                break;
            case 20:
                app.Touch(1).MoveToWorld(RedFinger(red, {b.x, b.y - 100}));
                break;
            case 30:
                app.Touch(1).Up();
                break;
        }
    } else if (!ball->IsStartGame && ball->BallDirection.y < 0) {
        const Vector3 p = red->transform()->LocalPosition();
        const float x = p.x + std::clamp(b.x - 30 * (b.x > 0 ? 1.0f : -1.0f) - p.x, -25.0f, 25.0f);
        if (frame % 5 == 0)
            app.Touch(1).DownWorld(RedFinger(red, {x, -650}));
        else
            app.Touch(1).MoveToWorld(RedFinger(red, {x, -650}));
    }
}

void BM_PingPongFrameAgainstTheBot(benchmark::State& state) {
    games::RegisterPingPongScene();
    framework::testing::GameTestApp app;
    app.OpenGame(games::kPingPongScene);
    app.ClickButton("GameShell/MainMenu/PVEButton");
    app.ClickButton("GameShell/HardModeSelection/SelfPopup/NormalButton");
    app.ClickButton("GameShell/HardModeSelection/SelfPopup/PlayButton");
    app.StepUntil([&] { return app.Hub().Count("OnNewGame") > 0; }, 6);
    app.Step(2);
    auto* ball = engine::FindObjectOfType<games::PingPong_BallScripts>();
    auto* red = engine::FindObjectOfType<games::PingPong_PlayerScripts>();
    auto* manager = games::PingPong_GameManager::Instance();
    int frame = 0, points = 0;
    for (auto _ : state) {
        RedPlays(app, ball, red, frame++);
        app.Step();
        if (std::max(manager->ScoreRed, manager->ScoreBlue) >= 5) {
            points += manager->ScoreRed + manager->ScoreBlue;
            manager->ScoreRed = manager->ScoreBlue = 0;
        }
    }
    state.counters["points"] = points + manager->ScoreRed + manager->ScoreBlue;
    state.counters["results"] = app.Hub().Count("OnGameOver");
}
BENCHMARK(BM_PingPongFrameAgainstTheBot)->Unit(benchmark::kMicrosecond);

// Whole seeded matches against the bot at each level, red serving and chasing the ball:
// median and worst frame, allocations per frame.
void BM_PingPongMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(state, {.Scene = games::kPingPongScene,
                               .Level = levels[state.range(0)],
                               .Drive = [](framework::testing::GameTestApp& app, int frame) {
                                   RedPlays(app, engine::FindObjectOfType<games::PingPong_BallScripts>(),
                                            engine::FindObjectOfType<games::PingPong_PlayerScripts>(), frame);
                               }});
}
BENCHMARK(BM_PingPongMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
