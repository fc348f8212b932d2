// KingChess frames during whole matches against the bot at each level, with the full
// shell and every long-lived manager: red selects one of its pieces that can move and
// then presses one of its plates (a capture when there is one), a third of a second
// apart; the bot draws pieces, shows their plates and moves a second later; pieces are
// made at the start and destroyed by captures, plates made and destroyed every move.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/match_bench.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "games/board/kingchess/board.h"
#include "games/board/kingchess/game_manager.h"
#include "games/board/kingchess/pieces.h"
#include "games/board/kingchess/rules.h"
#include "games/board/kingchess/scene.h"

namespace {

using framework::SideEnum;

struct RedPlays {
    std::mt19937 rng{9};
    bool down = false;
    int wait = 0;
    void Press(framework::testing::GameTestApp& app, engine::Transform* t) {
        const engine::Vector3 s = engine::Camera::Main()->WorldToScreenPoint(t->Position());
        app.Touch(1).Down(s.x, s.y);
        down = true;
        wait = 0;
    }
    void operator()(framework::testing::GameTestApp& app, int) {
        if (down) {
            app.Touch(1).Up();
            down = false;
            return;
        }
        auto* gm = games::KingChess_GameManager::Instance();
        auto* board = engine::FindObjectOfType<games::KingChess_Broad>();
        if (!gm || !board || gm->IsRedTurn != SideEnum::Red) {
            wait = 0;
            return;
        }
        if (++wait < 20) return;
        // A red piece's plates are shown: take a capture, else any plate.
        auto& attack = board->ListMovePlatesAttack;
        auto& plain = board->ListMovePlates;
        const bool redPlates = (!attack.empty() && attack[0]->Reference->Side == SideEnum::Red) ||
                               (!plain.empty() && plain[0]->Reference->Side == SideEnum::Red);
        if (redPlates) {
            games::KingChess_MovePlate* plate =
                !attack.empty() ? attack[0] : plain[rng() % plain.size()];
            Press(app, plate->transform());
            return;
        }
        // Otherwise select a red piece that has somewhere to go.
        const games::kingchess::Board value = board->BoardValue();
        std::vector<games::kingchess::Plate> plates;
        std::vector<games::KingChess_ChessMan*> movable;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                if (auto* p = board->GetPosition(x, y); p && p->Side == SideEnum::Red) {
                    games::kingchess::GeneratePlates(value, x, y, plates);
                    if (!plates.empty()) movable.push_back(p);
                }
        if (!movable.empty()) Press(app, movable[rng() % movable.size()]->transform());
    }
};

void BM_KingChessMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(
        state,
        {.Scene = games::kKingChessScene, .Level = levels[state.range(0)], .Drive = RedPlays{}});
}
BENCHMARK(BM_KingChessMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
