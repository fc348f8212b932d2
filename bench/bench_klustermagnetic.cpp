// Magnet placing frames during whole matches against the bot at each level, with the
// full shell and every long-lived manager: red presses a free spot of the board a third
// of a second into each of its turns, drags there and lets go; the bot searches its grid,
// magnets are pulled in, slide and fade back into their pool, and the turn banners follow.
#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>
#include <vector>

#include "bench/match_bench.h"
#include "games/board/klustermagnetic/board.h"
#include "games/board/klustermagnetic/rules.h"
#include "games/board/klustermagnetic/scene.h"

namespace {

using engine::Vector2;
namespace km = games::klustermagnetic;

// Red's finger: down on the last free point of a fine grid, a short drag, up.
struct RedPlaces {
    int wait = 0, step = -1;
    Vector2 at;
    std::vector<Vector2> board;
    void operator()(framework::testing::GameTestApp& app, int) {
        auto* b = engine::FindObjectOfType<games::KlusterMagnetic_BoardController>();
        if (!b) return;
        auto world = [&](Vector2 p) {
            const engine::Vector3 w = b->transform()->TransformPoint({p.x, p.y, 0});
            return Vector2(w.x, w.y);
        };
        if (step >= 0) {
            if (++step < 4)
                app.Touch(1).MoveToWorld(world(at + Vector2(0, 5.0f * static_cast<float>(step))));
            else {
                app.Touch(1).Up();
                step = -1;
            }
            return;
        }
        if (!b->CanTouch || !b->IsRedTurn) {
            wait = 0;
            return;
        }
        if (++wait < 20) return;
        board.clear();
        for (auto* m : b->MagnetList) board.push_back(m->BoardPosition());
        std::optional<Vector2> spot;
        km::ScanGrid({40, 40}, [&](Vector2 p) {
            if (std::fabs(p.x) > 330 || std::fabs(p.y) > 540) return false;
            bool free = true;
            for (const Vector2& m : board) free = free && (m - p).SqrMagnitude() > km::kPullSquared;
            if (free) spot = p;
            return false;
        });
        at = spot.value_or(Vector2(0, 0));
        app.Touch(1).DownWorld(world(at));
        step = 0;
        wait = 0;
    }
};

void BM_KlusterMagneticMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(state, {.Scene = games::kKlusterMagneticScene,
                               .Level = levels[state.range(0)],
                               .Drive = RedPlaces{}});
}
BENCHMARK(BM_KlusterMagneticMatches)
    ->DenseRange(0, 2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
