// Carrom frames during whole matches against the bot at each level, with the full shell
// and every long-lived manager: red pulls back and shoots at the piece nearest its
// striker once it is placed (random fingers seldom land on the striker), the bot plans,
// slides and shoots, pieces glide, bounce and drop into pockets, and every shot waits for
// the board to rest.
#include <benchmark/benchmark.h>

#include "bench/match_bench.h"
#include "engine/camera.h"
#include "games/ball/carrom/scene.h"
#include "games/ball/carrom/striker.h"
#include "games/ball/carrom/table.h"

namespace {

using engine::Vector2;

// Red's finger: down on the striker, a pull away from the target, up.
struct RedShots {
    int step = 0;
    Vector2 at, pull;
    void operator()(framework::testing::GameTestApp& app, int) {
        auto* red = app.Find<games::Carrom_Red>("RedStriker");
        if (!red) return;
        switch (step) {
            case 0: {
                if (!red->gameObject()->ActiveSelf() || !red->IsCanControll ||
                    !red->SelfSpriteRenderer->GetSprite() || red->PosBallList.empty())
                    return;
                at = red->Position2D();
                Vector2 best = red->PosBallList[0];
                for (Vector2 p : red->PosBallList)
                    if ((p - at).SqrMagnitude() < (best - at).SqrMagnitude()) best = p;
                pull = at - (best - at).Normalized() * 0.8f;
                app.Touch(1).DownWorld(at);
                step = 1;
                return;
            }
            case 1:
                app.Touch(1).MoveToWorld(pull);
                step = 2;
                return;
            default:
                app.Touch(1).Up();
                step = 0;
        }
    }
};

void BM_CarromMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(
        state,
        {.Scene = games::kCarromScene, .Level = levels[state.range(0)], .Drive = RedShots{}});
}
BENCHMARK(BM_CarromMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
