// Memory card frames during whole matches against the bot at each level, with the full
// shell and every long-lived manager: the deal's thirty-odd cards flying in, then red
// tapping two face-down cards a third of a second into each of its turns, the bot
// remembering every card and answering, cards turning, going back and being taken off.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/match_bench.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "games/board/matchingpairs/cards.h"
#include "games/board/matchingpairs/game_manager.h"
#include "games/board/matchingpairs/scene.h"

namespace {

// Red's finger: on its turn, down on a face-down card, up the next frame, twice.
struct RedTaps {
    std::mt19937 rng{5};
    bool down = false;
    int wait = 0;
    void operator()(framework::testing::GameTestApp& app, int) {
        if (down) {
            app.Touch(1).Up();
            down = false;
            return;
        }
        auto* gm = games::MatchingPairs_GameManager::Instance();
        auto* ctl = engine::FindObjectOfType<games::MatchingPairs_CardController>();
        if (!gm || !ctl || !gm->IsNewGame || gm->IsRed || !ctl->CanReveal()) {
            wait = 0;
            return;
        }
        if (++wait < 20) return;
        std::vector<games::MatchingPairs_MainCard*> free;
        for (auto* c : engine::FindObjectsOfType<games::MatchingPairs_MainCard>())
            if (c->IsFaceDown() && c != ctl->FirstRevealed) free.push_back(c);
        if (free.empty()) return;
        games::MatchingPairs_MainCard* c = free[rng() % free.size()];
        const engine::Vector3 s = engine::Camera::Main()->WorldToScreenPoint(c->transform()->Position());
        app.Touch(1).Down(s.x, s.y);
        down = true;
        wait = 0;
    }
};

void BM_MatchingPairsMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(state,
                       {.Scene = games::kMatchingPairsScene, .Level = levels[state.range(0)], .Drive = RedTaps{}});
}
BENCHMARK(BM_MatchingPairsMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
