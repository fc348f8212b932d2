// Rhythm Hammer frames over whole seeded matches against the bot at each level: red
// taps its half every 0.4 s, placing nails in its placing turn and swinging its hammer
// in its hammering turn; the bot places and strikes on its timers; nails slide, are
// pooled and return until both turns are over.
#include <benchmark/benchmark.h>

#include "bench/match_bench.h"
#include "engine/input.h"
#include "games/reflex/rhythmhammer/scene.h"

namespace {

void RedTaps(framework::testing::GameTestApp& app, int frame) {
    const float w = static_cast<float>(engine::Screen::Width()),
                h = static_cast<float>(engine::Screen::Height());
    app.Touch(1).Up();
    if (frame % 24 == 0) app.Touch(1).Down(0.7f * w, 0.25f * h);
}

void BM_RhythmHammerMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(state, {.Scene = games::kRhythmHammerScene,
                               .Level = levels[state.range(0)],
                               .Drive = RedTaps});
}
BENCHMARK(BM_RhythmHammerMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
