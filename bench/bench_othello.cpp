// Othello frames during whole matches against the bot at each level, with the full
// shell and every long-lived manager: red presses a marked cell a third of a second
// into each of its turns (random fingers seldom find one), the bot thinks and answers,
// pieces turn over with their flip sequences, hints and marks follow every turn start.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/match_bench.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "games/board/othello/game_manager.h"
#include "games/board/othello/pieces.h"
#include "games/board/othello/scene.h"

namespace {

// Red's finger: down on a marked cell, up the next frame.
struct RedPresses {
    std::mt19937 rng{5};
    bool down = false;
    int wait = 0;
    void operator()(framework::testing::GameTestApp& app, int) {
        if (down) {
            app.Touch(1).Up();
            down = false;
            return;
        }
        auto* gm = games::Othello_GameManager::Instance();
        if (!gm || !gm->IsRedTurn) {
            wait = 0;
            return;
        }
        if (++wait < 20) return;
        std::vector<games::Othello_Pieces*> marked;
        for (auto* p : engine::FindObjectsOfType<games::Othello_Pieces>())
            if (p->IsCanTouch) marked.push_back(p);
        if (marked.empty()) return;
        games::Othello_Pieces* p = marked[rng() % marked.size()];
        const engine::Vector3 s =
            engine::Camera::Main()->WorldToScreenPoint(p->transform()->Position());
        app.Touch(1).Down(s.x, s.y);
        down = true;
        wait = 0;
    }
};

void BM_OthelloMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(
        state,
        {.Scene = games::kOthelloScene, .Level = levels[state.range(0)], .Drive = RedPresses{}});
}
BENCHMARK(BM_OthelloMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
