// Fishing casino frames during whole matches against the bot at each level, with the
// full shell and every long-lived manager: red taps when a red fish swims near the point
// its net reaches, the bot counts the fish near its own reach every frame, fish swim in
// their frames and go back to the pool, nets grow and shrink, and score pop-ups drift
// and fade.
#include <benchmark/benchmark.h>

#include "bench/match_bench.h"
#include "engine/object.h"
#include "games/ball/fishingcasino/fish.h"
#include "games/ball/fishingcasino/nets.h"
#include "games/ball/fishingcasino/scene.h"

namespace {

using engine::Vector2;

// Red's finger: a tap (down, up the next frame) when a red fish is near its net's reach.
struct RedNets {
    bool down = false;
    void operator()(framework::testing::GameTestApp& app, int) {
        if (down) {
            app.Touch(1).Up();
            down = false;
            return;
        }
        auto* net = engine::FindObjectOfType<games::FishingCasino_Player>();
        if (!net || !net->IsBackCurrentPos || !net->Pad) return;
        const engine::Vector3 pad = net->Pad->Position();
        const Vector2 reach(pad.x + 1.2f, -5 + net->EndY);
        for (auto* f : engine::FindObjectsOfType<games::FishingCasino_Fish>()) {
            const engine::Vector3 p = f->transform()->Position();
            if (f->FishEnum == games::FishingCasino_FishEnum::RedFish &&
                (Vector2(p.x, p.y) - reach).Magnitude() < 0.8f) {
                app.Touch(1).DownWorld({1.5f, -3});
                down = true;
                return;
            }
        }
    }
};

void BM_FishingCasinoMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(
        state,
        {.Scene = games::kFishingCasinoScene, .Level = levels[state.range(0)], .Drive = RedNets{}});
}
BENCHMARK(BM_FishingCasinoMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
