// Volleyball frames during whole matches against the bot at each level, with the full
// shell and every long-lived manager: red serves and taps its half whenever its marked
// player has the ball in reach, the bot presses at its interval, the ball flies, jumps
// and spins, players run to their spots with their run frames, and the hit buttons'
// cooldown wipes turn.
#include <benchmark/benchmark.h>

#include "bench/match_bench.h"
#include "engine/object.h"
#include "games/ball/volleyball/button.h"
#include "games/ball/volleyball/controller.h"
#include "games/ball/volleyball/players.h"
#include "games/ball/volleyball/scene.h"

namespace {

// Red's finger: lands on the half for two frames when there is a ball to serve or strike.
struct RedStrikes {
    int down = 0;
    void operator()(framework::testing::GameTestApp& app, int) {
        if (down > 0) {
            if (--down == 0) app.Touch(1).Up();
            return;
        }
        auto* controller = engine::FindObjectOfType<games::Volleyball_GameController>();
        auto* button = app.Find<games::Volleyball_ButtonSkill>("RedButtonSkill");
        if (!controller || !button || controller->RedList.size() < 4 || !button->IsReady()) return;
        bool strike = controller->RedList[3]->IsCanHitNewBall;
        for (auto* p : controller->RedList) strike = strike || (p->IsTargetBall && p->IsCanHitBall);
        if (!strike) return;
        app.Touch(1).DownWorld({0.5f, -2.5f});
        down = 2;
    }
};

void BM_VolleyballMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(
        state,
        {.Scene = games::kVolleyballScene, .Level = levels[state.range(0)], .Drive = RedStrikes{}});
}
BENCHMARK(BM_VolleyballMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
