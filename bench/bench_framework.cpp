// A frame of a game scene during play with the full shell and every long-lived
// manager: the test duel with two fingers held down (touch regions served every
// frame), its score line, timer and the shell's panels, and the heap allocations a
// frame makes in steady state.
#include <benchmark/benchmark.h>

#include "engine/object.h"
#include "engine/testing/alloc_counter.h"
#include "engine/time.h"
#include "framework/testing/game_test_app.h"
#include "framework/testing/test_scenes.h"

static void BM_TestDuelFrameDuringPlay(benchmark::State& state) {
    framework::testing::GameTestApp app;
    app.OpenGame(framework::testing::kTestDuelScene);
    auto* match = engine::FindObjectOfType<framework::testing::TestDuel_Match>();
    match->TargetScore = 1 << 30;  // play goes on for as long as the benchmark runs
    match->MatchSeconds = 1e9f;
    app.ClickButton("GameShell/MainMenu/PVPButton");
    app.StepUntil([&] { return match->Playing; }, 5);
    app.Touch(1).Down(300, 500);
    app.Touch(2).Down(800, 1500);
    app.Step(30);
    int frame = 0;
    engine::testing::AllocCounter::Start();
    for (auto _ : state) {
        // The red finger slides a little now and then; the blue one stays still.
        if (++frame % 8 == 0) app.Touch(1).MoveTo(300.0f + static_cast<float>(frame % 64), 500);
        app.Step();
    }
    size_t allocations = engine::testing::AllocCounter::Stop();
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["points"] = match->RedScore + match->BlueScore;
}
BENCHMARK(BM_TestDuelFrameDuringPlay)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
