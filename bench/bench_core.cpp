// Engine core costs: event raise, an idle frame, routine resumption, settings write-back.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/testing/test_app.h"

using namespace engine;
using engine::testing::TestApp;

namespace {
int g_sink = 0;

class Listener : public Component {
public:
    void OnValue(int v) { g_sink += v; }
};

class Idle : public Component {
public:
    void Update() override {}
};

class Waiter : public Component {
public:
    Routine Loop() {
        for (;;) co_await NextFrame();
    }
};
}  // namespace

static void BM_EventRaise8(benchmark::State& state) {
    TestApp app;
    Event<int> ev;
    std::vector<Listener*> ls;
    for (int i = 0; i < 8; ++i) {
        auto* l = GameObject::Create("L")->AddComponent<Listener>();
        ev.Add(l, &Listener::OnValue);
    }
    for (auto _ : state) {
        ev.Raise(1);
        benchmark::DoNotOptimize(g_sink);
    }
}
BENCHMARK(BM_EventRaise8);

static void BM_Direct8Functions(benchmark::State& state) {
    TestApp app;
    std::vector<std::function<void(int)>> fns;
    std::vector<Listener*> ls;
    for (int i = 0; i < 8; ++i) {
        auto* l = GameObject::Create("L")->AddComponent<Listener>();
        fns.push_back([l](int v) { l->OnValue(v); });
    }
    for (auto _ : state) {
        for (auto& f : fns) f(1);
        benchmark::DoNotOptimize(g_sink);
    }
}
BENCHMARK(BM_Direct8Functions);

static void BM_FrameWith1000IdleComponents(benchmark::State& state) {
    TestApp app;
    for (int i = 0; i < 1000; ++i) GameObject::Create("Idle")->AddComponent<Idle>();
    app.Step(2);
    for (auto _ : state) app.Step();
}
BENCHMARK(BM_FrameWith1000IdleComponents)->Unit(benchmark::kMicrosecond);

static void BM_EmptyFrame(benchmark::State& state) {
    TestApp app;
    app.Step(2);
    for (auto _ : state) app.Step();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

static void BM_FrameResuming1000Routines(benchmark::State& state) {
    TestApp app;
    for (int i = 0; i < 1000; ++i) {
        auto* w = GameObject::Create("W")->AddComponent<Waiter>();
        w->StartCoroutine(w->Loop());
    }
    app.Step(2);
    for (auto _ : state) app.Step();
}
BENCHMARK(BM_FrameResuming1000Routines)->Unit(benchmark::kMicrosecond);

// The main thread's share of a settings change: the frame that writes it back hands
// the serialised state to the background writer and goes on.
static void BM_SettingsWriteBackMainThread(benchmark::State& state) {
    TestApp app;
    for (int i = 0; i < 40; ++i) Settings::SetInt("Key_" + std::to_string(i), i);
    app.Step();
    Files::FlushWrites();
    int n = 0;
    for (auto _ : state) {
        Settings::SetInt("Level_BombMan", ++n);
        app.Step();
    }
}
BENCHMARK(BM_SettingsWriteBackMainThread)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
