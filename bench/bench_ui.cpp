// Pointer work over a canvas of N images (100, 1,000, 10,000) laid out in a grid over the
// whole screen: a frame with one finger held still, a frame with one finger sliding, and
// one raycast. The finger rests on the image drawn first, so a raycast that walks the
// elements from the front meets every other one before it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "engine/testing/alloc_counter.h"
#include "engine/testing/test_app.h"
#include "engine/ui_pointer.h"

using namespace engine;

namespace {

int g_images = 100;

void BuildImageGrid() {
    SceneMaker s;
    s.Camera();
    Ui canvas = s.Canvas("Canvas");
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(g_images))));
    const float w = 1080.0f / static_cast<float>(side), h = 1920.0f / static_cast<float>(side);
    for (int i = 0; i < g_images; ++i) {
        const float x = -540 + w * (static_cast<float>(i % side) + 0.5f);
        const float y = -960 + h * (static_cast<float>(i / side) + 0.5f);
        s.Image(canvas, "I" + std::to_string(i), nullptr, {w * 0.8f, h * 0.8f}).Pos(x, y);
    }
}

struct Registered {
    Registered() { SceneManager::Register("ImageGrid", BuildImageGrid); }
} g_registered;

// The centre of the first image, in screen pixels (canvas units are pixels here).
Vector2 FirstImage(int n) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    return {1080.0f / static_cast<float>(side) * 0.5f, 1920.0f / static_cast<float>(side) * 0.5f};
}

void Open(testing::TestApp& app, int n) {
    g_images = n;
    app.LoadScene("ImageGrid");
    app.Step();
}

// Frames with finger 1 down on the first image, sliding a pixel to and fro or held still.
void FramesWithAFinger(benchmark::State& state, bool sliding) {
    testing::TestApp app;
    const int n = static_cast<int>(state.range(0));
    Open(app, n);
    const Vector2 at = FirstImage(n);
    app.Touch(1).Down(at.x, at.y);
    app.Step(3);
    int frame = 0;
    testing::AllocCounter::Start();
    for (auto _ : state) {
        if (sliding) app.Touch(1).MoveTo(at.x + static_cast<float>(++frame % 2), at.y);
        app.Step();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(testing::AllocCounter::Stop()) / static_cast<double>(state.iterations());
}

void BM_FrameWithAFingerHeldOverImages(benchmark::State& state) { FramesWithAFinger(state, false); }
BENCHMARK(BM_FrameWithAFingerHeldOverImages)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithAFingerSlidingOverImages(benchmark::State& state) { FramesWithAFinger(state, true); }
BENCHMARK(BM_FrameWithAFingerSlidingOverImages)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RaycastOverImages(benchmark::State& state) {
    testing::TestApp app;
    const int n = static_cast<int>(state.range(0));
    Open(app, n);
    const Vector2 at = FirstImage(n);
    for (auto _ : state) {
        PointerHit hit = PointerSystem::RaycastAt(at);
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_RaycastOverImages)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
