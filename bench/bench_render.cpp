// Drawing cost of a busy frame in the software backend: 500 sprites and 50 texts.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render.h"
#include "engine/render_backend.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "engine/testing/test_app.h"

using namespace engine;

namespace {

void BuildBusyScene() {
    SceneMaker s;
    s.Camera();
    SpritePtr looks[3] = {Sprite::Placeholder("Box", {40, 40}, SpriteShape::Rect, Color::Hex("#F0684B")),
                          Sprite::Placeholder("Ball", {40, 40}, SpriteShape::Circle, Color::Hex("#6A70BD")),
                          Sprite::Placeholder("Tile", {40, 40}, SpriteShape::Rounded, Color::Hex("#58B368"), "7")};
    for (int i = 0; i < 500; ++i) {
        // Row-major grid of 21 columns, x running from -2.6 to 2.6; the last sprite, i = 499,
        // falls in column 16 of row 23, at (1.56, 4.14).
        float x = -2.6f + 0.26f * static_cast<float>(i % 21), y = -4.6f + 0.38f * static_cast<float>(i / 21);
        s.Sprite("S" + std::to_string(i), looks[i % 3], {x, y, 0}, nullptr, i % 5);
    }
    Ui canvas = s.Canvas("Canvas");
    // Two columns at x = -300 and 300: neighbours in one column are 72 apart, more than the 60
    // height, so their boxes don't overlap.
    for (int i = 0; i < 50; ++i)
        s.Text(canvas, "T" + std::to_string(i), "<color=#F0684B>" + std::to_string(i) + "</color> \xE2\x80\xA2 Score " +
                                                  std::to_string(i * 7), 40)
            .Pos(-300.0f + 600.0f * static_cast<float>(i % 2), -900.0f + 36.0f * static_cast<float>(i))
            .Size(500, 60);
}

struct Registered {
    // Runs during static initialization, before main, so the name is already registered when the
    // benchmark loads the scene by it.
    Registered() { SceneManager::Register("BusyScene", BuildBusyScene); }
} g_registered;

void BM_SoftwareFrame500Sprites50Texts(benchmark::State& state) {
    engine::testing::TestApp app;
    app.LoadScene("BusyScene");
    app.Step();
    auto backend = CreateSoftwareBackend(1080, 1920);
    Painter* p = backend->GetPainter();
    // Loading and stepping stay outside the loop, and the app isn't stepped inside it, so the time
    // covers only drawing an unchanging scene and presenting it.
    for (auto _ : state) {
        backend->BeginFrame();
        RenderSystem::RenderScene(*p);
        backend->Present();
    }
}
BENCHMARK(BM_SoftwareFrame500Sprites50Texts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
