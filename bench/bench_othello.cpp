// Othello frames during whole matches against the bot at each level, with the full
// shell and every long-lived manager: red presses a marked cell a third of a second
// into each of its turns (random fingers seldom find one), the bot thinks and answers,
// pieces turn over with their flip sequences, hints and marks follow every turn start.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/match_bench.h"
#include "engine/object.h"
#include "games/board/othello/game_manager.h"
#include "games/board/othello/pieces.h"
#include "games/board/othello/scene.h"

namespace {

// Red's finger: on a marked cell.
bench::TapOnRedsTurn RedPresses() {
    return {.RedToPlay = [] {
                auto* gm = games::Othello_GameManager::Instance();
                return gm && gm->IsRedTurn;
            },
            .Candidates = [](std::vector<engine::Transform*>& out) {
                for (auto* p : engine::FindObjectsOfType<games::Othello_Pieces>())
                    if (p->IsCanTouch) out.push_back(p->transform());
            }};
}

void BM_OthelloMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(
        state,
        {.Scene = games::kOthelloScene, .Level = levels[state.range(0)], .Drive = RedPresses()});
}
BENCHMARK(BM_OthelloMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
