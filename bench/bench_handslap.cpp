// Hand Slap frames over whole seeded matches against the bot at each level: red slaps
// every 0.7 s and pulls its other hand away a fifth of a second after each of blue's
// slaps starts; the bot slaps on its random timer and pulls away from red's; hands swing
// on tweens and meet through the overlap pass until a side has twenty points.
#include <benchmark/benchmark.h>

#include "bench/match_bench.h"
#include "engine/input.h"
#include "games/reflex/handslap/scene.h"

namespace {

void RedSlapsAndPulls(framework::testing::GameTestApp& app, int frame) {
    static float blueRest = 0;
    static int pullAt = -1;
    engine::GameObject* blue = app.Find("BlueRightHand");
    if (!blue) return;
    const float y = blue->transform()->Position().y;
    if (frame == 0) blueRest = y;
    const float w = static_cast<float>(engine::Screen::Width()),
                h = static_cast<float>(engine::Screen::Height());
    app.Touch(1).Up();
    app.Touch(2).Up();
    // Blue's slap seen leaving its rest: the pull a fifth of a second later.
    static float last = 0;
    if (frame > 0 && last == blueRest && y != blueRest) pullAt = frame + 12;
    last = y;
    if (frame == pullAt) app.Touch(2).Down(0.25f * w, 0.2f * h);
    if (frame % 42 == 0) app.Touch(1).Down(0.75f * w, 0.2f * h);
}

void BM_HandSlapMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(state, {.Scene = games::kHandSlapScene,
                               .Level = levels[state.range(0)],
                               .Drive = RedSlapsAndPulls});
}
BENCHMARK(BM_HandSlapMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
