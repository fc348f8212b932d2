// Memory card frames during whole matches against the bot at each level, with the full
// shell and every long-lived manager: the deal's thirty-odd cards flying in, then red
// tapping two face-down cards a third of a second into each of its turns, the bot
// remembering every card and answering, cards turning, going back and being taken off.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/match_bench.h"
#include "engine/object.h"
#include "games/board/matchingpairs/cards.h"
#include "games/board/matchingpairs/game_manager.h"
#include "games/board/matchingpairs/scene.h"

namespace {

// Red's finger: on its turn, on a face-down card not chosen yet, twice.
bench::TapOnRedsTurn RedTaps() {
    return {.RedToPlay =
                [] {
                    auto* gm = games::MatchingPairs_GameManager::Instance();
                    auto* ctl = engine::FindObjectOfType<games::MatchingPairs_CardController>();
                    return gm && ctl && gm->IsNewGame && !gm->IsRed && ctl->CanReveal();
                },
            .Candidates =
                [](std::vector<engine::Transform*>& out) {
                    auto* ctl = engine::FindObjectOfType<games::MatchingPairs_CardController>();
                    for (auto* c : engine::FindObjectsOfType<games::MatchingPairs_MainCard>())
                        if (c->IsFaceDown() && c != ctl->FirstRevealed)
                            out.push_back(c->transform());
                }};
}

void BM_MatchingPairsMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(
        state,
        {.Scene = games::kMatchingPairsScene, .Level = levels[state.range(0)], .Drive = RedTaps()});
}
BENCHMARK(BM_MatchingPairsMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
