// Engine core costs: event raise against plain calls, an idle frame, routine resumption,
// settings write-back, and how destroying objects and adding and removing listeners grow
// with their number.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/testing/alloc_counter.h"
#include "engine/testing/test_app.h"

using namespace engine;
using engine::testing::TestApp;

namespace {
int g_sink = 0;

class Listener : public Component {
public:
    void OnValue(int v) { g_sink += v; }
    // The same work behind a call the compiler may not inline: the floor for a raise.
    [[gnu::noinline]] void OnValueDirect(int v) { g_sink += v; }
};

class Idle : public Component {
public:
    void Update() override {}
};

// Time per item of a run that does `n` items an iteration (flat when the work is linear).
benchmark::Counter PerItem(int n) {
    return benchmark::Counter(static_cast<double>(n),
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// `n` listeners, each on an object of its own.
std::vector<Listener*> MakeListeners(int n) {
    std::vector<Listener*> ls;
    for (int i = 0; i < n; ++i) ls.push_back(GameObject::Create("L")->AddComponent<Listener>());
    return ls;
}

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

// Eight plain member calls, not inlined: what a raise costs over calling each listener.
static void BM_Direct8Calls(benchmark::State& state) {
    TestApp app;
    std::vector<Listener*> ls;
    for (int i = 0; i < 8; ++i) ls.push_back(GameObject::Create("L")->AddComponent<Listener>());
    benchmark::DoNotOptimize(ls.data());
    for (auto _ : state) {
        for (Listener* l : ls) l->OnValueDirect(1);
        benchmark::DoNotOptimize(g_sink);
    }
}
BENCHMARK(BM_Direct8Calls);

// Eight calls through std::function wrappers: the cost of type erasure alone.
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
    engine::testing::AllocCounter::Start();
    for (auto _ : state) app.Step();
    const size_t allocations = engine::testing::AllocCounter::Stop();
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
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

// The time per object of one frame that destroys N objects (each with a component, half
// of them children of a shared parent): flat when destroying grows linearly.
static void BM_DestroyObjectsInOneFrame(benchmark::State& state) {
    TestApp app;
    const int n = static_cast<int>(state.range(0));
    GameObject* parent = GameObject::Create("Parent");
    std::vector<GameObject*> objs;
    objs.reserve(static_cast<size_t>(n));
    for (auto _ : state) {
        state.PauseTiming();
        objs.clear();
        for (int i = 0; i < n; ++i) {
            GameObject* go = GameObject::Create("O", i % 2 ? parent->transform() : nullptr);
            go->AddComponent<Idle>();
            objs.push_back(go);
        }
        app.Step();
        for (GameObject* go : objs) Destroy(go);
        state.ResumeTiming();
        app.Step();
    }
    state.counters["per_object"] = PerItem(n);
}
BENCHMARK(BM_DestroyObjectsInOneFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// N listeners of one event added, then removed in the order they were added (as objects
// made in turn and destroyed in turn do): the time per listener stays flat when Add and
// Remove are O(1) amortised.
static void BM_ListenersAddedAndRemoved(benchmark::State& state) {
    TestApp app;
    const int n = static_cast<int>(state.range(0));
    std::vector<Listener*> ls = MakeListeners(n);
    Event<int> ev;
    for (auto _ : state) {
        for (Listener* l : ls) ev.Add(l, &Listener::OnValue);
        for (Listener* l : ls) ev.Remove(l, &Listener::OnValue);
    }
    state.counters["per_listener"] = PerItem(n);
}
BENCHMARK(BM_ListenersAddedAndRemoved)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same through Subscriptions held by each listener, released in the order they were made.
static void BM_SubscriptionsAddedAndReleased(benchmark::State& state) {
    TestApp app;
    const int n = static_cast<int>(state.range(0));
    std::vector<Listener*> ls = MakeListeners(n);
    Event<int> ev;
    std::vector<Subscriptions> subs(static_cast<size_t>(n));
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) subs[static_cast<size_t>(i)].Add(ev, ls[static_cast<size_t>(i)], &Listener::OnValue);
        for (auto& s : subs) s.Clear();
    }
    state.counters["per_listener"] = PerItem(n);
}
BENCHMARK(BM_SubscriptionsAddedAndReleased)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
