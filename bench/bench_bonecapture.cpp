// Bone-capture frames over whole seeded matches against the bot at each level: the red
// dog steered by the sim's thumb (at the bone, at the carrier, away while carrying), the
// bot walking the navigation mesh, the robot and both cameras following. Then the cost of
// drawing one frame of play through both halves' cameras (the draw lists of two passes,
// the pixels left out: that is the backend's work), with its allocations.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "bench/match_bench.h"
#include "engine/render.h"
#include "engine/render_backend.h"
#include "engine/testing/alloc_counter.h"
#include "games/chase/bonecapture/scene.h"
#include "games/chase/bonecapture/testing/sim_player.h"

namespace {

void BM_BoneCaptureMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    auto red = std::make_shared<games::testing::BoneCaptureSimPlayer>(1, /*blue=*/false);
    bench::PlayMatches(
        state, {.Scene = games::kBoneCaptureScene,
                .Level = levels[state.range(0)],
                .Prepare =
                    [red](framework::testing::GameTestApp&) {
                        *red = games::testing::BoneCaptureSimPlayer(1, false);
                    },
                .Drive = [red](framework::testing::GameTestApp& app, int) { red->Step(app); }});
}
BENCHMARK(BM_BoneCaptureMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

// Takes every draw call and paints nothing.
class ListPainter : public engine::Painter {
  public:
    int Width() const override { return 1080; }
    int Height() const override { return 1920; }
    void Clear(engine::Rect, engine::Color) override { ++Calls; }
    void SetClip(const engine::Rect*) override {}
    void DrawTriangles(const engine::Texture2D*, const engine::Vertex2D*, int count, const int*,
                       int) override {
        Calls += count;
    }
    engine::Vector2 MeasureText(const std::string& utf8, int px, bool) override {
        return {static_cast<float>(utf8.size() * px) * 0.5f, static_cast<float>(px)};
    }
    float LineHeight(int px) override { return static_cast<float>(px); }
    void DrawText(const std::string&, int, bool, const engine::Vector2[4],
                  engine::Color32) override {
        ++Calls;
    }
    long Calls = 0;
};

void BM_BoneCaptureDrawTwoHalves(benchmark::State& state) {
    app::RegisterScenes();
    engine::testing::TestOptions to;
    to.Seed = 1;
    framework::testing::GameTestApp app(to);
    app.OpenGame(games::kBoneCaptureScene);
    app.ClickButton("GameShell/MainMenu/PVEButton");
    app.ClickButton("GameShell/HardModeSelection/SelfPopup/NormalButton");
    app.ClickButton("GameShell/HardModeSelection/SelfPopup/PlayButton");
    app.StepUntil([&] { return app.Hub().Count("OnNewGame") > 0; }, 10);
    app.StepSeconds(3);
    ListPainter painter;
    engine::RenderSystem::RenderScene(painter);  // warm
    size_t allocs = 0, frames = 0;
    for (auto _ : state) {
        engine::testing::AllocCounter::Start();
        engine::RenderSystem::RenderScene(painter);
        allocs += engine::testing::AllocCounter::Stop();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocs) / static_cast<double>(std::max<size_t>(frames, 1));
    benchmark::DoNotOptimize(painter.Calls);
}
BENCHMARK(BM_BoneCaptureDrawTwoHalves)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
