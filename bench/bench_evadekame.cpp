// Evade Kame frames over whole seeded matches against the bot at each level: both
// characters fire pooled bolts faster and faster, red presses a dodge button half a second
// after each bolt aimed at its slot (missing one in four), the bot dodges on its real-time
// delay, buttons fill their cooldown layers every frame, and hits pause the rounds until a
// side has no life left.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/match_bench.h"
#include "engine/time.h"
#include "games/reflex/evadekame/players.h"
#include "games/reflex/evadekame/scene.h"

namespace {

const std::string kRed = "EvadeKame/RedSide/";

void RedDodges(framework::testing::GameTestApp& app, int frame) {
    static bool down = false;
    static double dueAt = -1;
    static int dueSlot = -1, aimed = 0, lastFrame = -1;
    auto* red = app.Find<games::EvadeKame_Player>(kRed + "RedPlayer");
    auto* blue = app.Find<games::EvadeKame_Player>("EvadeKame/BlueSide/BluePlayer");
    if (!red || !blue) return;
    if (frame == 0 || frame < lastFrame) {
        // A new match: watch blue's attacks at red's slot.
        dueAt = -1;
        blue->OnAttack.Add(blue, [red](int slot) {
            if (slot != red->CurrentSLotPosIndex || ++aimed % 4 == 0) return;
            dueAt = engine::Time::NowPrecise() + 0.5;
            dueSlot = slot;
        });
    }
    lastFrame = frame;
    if (down) {
        app.Touch(1).Up();
        down = false;
        return;
    }
    if (dueAt < 0 || engine::Time::NowPrecise() < dueAt) return;
    dueAt = -1;
    for (int s = 0; s < 3; ++s) {
        auto* b = red->ButtonOf(s);
        if (s == dueSlot || !b || b->CooldownTimer > 0) continue;
        engine::Vector2 at;
        if (!app.ScreenPointOf(kRed + "RedButton" + std::to_string(s), at)) return;
        app.Touch(1).Down(at.x, at.y);
        down = true;
        return;
    }
}

void BM_EvadeKameMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(
        state,
        {.Scene = games::kEvadeKameScene, .Level = levels[state.range(0)], .Drive = RedDodges});
}
BENCHMARK(BM_EvadeKameMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
