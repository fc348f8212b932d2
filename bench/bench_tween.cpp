// Tween update cost: 200 running tweens advanced by one frame, and the heap
// allocations that costs in steady state (the goal is none).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/engine.h"
#include "engine/testing/alloc_counter.h"
#include "engine/testing/test_app.h"
#include "engine/tween.h"

using namespace engine;

// A mix like a busy scene: moves, scales, rotations, colour fades on values, and a
// few sequences, all looping forever so they keep running.
static void BM_Update200Tweens(benchmark::State& state) {
    engine::testing::TestApp app;
    std::vector<float> values(40, 0.0f);
    std::vector<Color> colours(20, Color::white());
    for (int i = 0; i < 40; ++i) {
        Transform* t = GameObject::Create("Mover")->transform();
        Tween::Move(t, {1.0f + i, 2, 0}, 1.0f + 0.01f * i).SetLoops(-1, LoopType::Yoyo);
        Tween::Scale(t, 1.5f, 0.7f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack);
        Tween::LocalRotate(t, {0, 0, 180}, 2)
            .SetLoops(-1, LoopType::Incremental)
            .SetEase(Ease::Linear);
    }
    for (int i = 0; i < 40; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1, 0.5f)
            .SetLoops(-1, LoopType::Restart);
    }
    for (int i = 0; i < 20; ++i) {
        Color* c = &colours[static_cast<size_t>(i)];
        Tween::ToAlpha([c] { return *c; }, [c](Color x) { *c = x; }, 0, 0.8f)
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutSine);
    }
    // 20 sequences of two moves each: 200 root tweens in all, 240 with the nested ones.
    for (int i = 0; i < 20; ++i) {
        Transform* t = GameObject::Create("Hopper")->transform();
        Sequence s = Sequence::Create();
        s.Append(Tween::LocalMoveY(t, 1, 0.3f)).Append(Tween::LocalMoveY(t, 0, 0.3f)).SetLoops(-1);
    }
    app.Step(5);  // every tween started, buffers at their size
    TweenSystem& system = TweenSystem::Get();
    const double dt = 1.0 / 60.0;
    engine::testing::AllocCounter::Start();
    for (auto _ : state) system.Update(dt, dt);
    size_t allocations = engine::testing::AllocCounter::Stop();
    state.counters["tweens"] = static_cast<double>(Tween::ActiveCount());
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Update200Tweens)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
