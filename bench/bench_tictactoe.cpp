// Tic-tac-toe frames during whole matches against the bot at each level, with the full
// shell and every long-lived manager: red taps a random empty cell a third of a second
// into each of its turns, the bot searches its reply at once and plays it a second
// later, drawn rounds clear and start again, and the turn banners follow every move.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/match_bench.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "games/board/tictactoe/board.h"
#include "games/board/tictactoe/game_manager.h"
#include "games/board/tictactoe/scene.h"

namespace {

using State = games::TicTacToe_StateEnum;

// Red's finger: down on an empty cell, up the next frame.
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
        auto* gm = games::TicTacToe_GameManager::Instance();
        if (!gm || gm->CurrentTurn != State::Red) {
            wait = 0;
            return;
        }
        if (++wait < 20) return;
        std::vector<games::TicTacToe_CellBoard*> empty;
        for (auto* c : engine::FindObjectsOfType<games::TicTacToe_CellBoard>())
            if (c->CurrentState == State::None) empty.push_back(c);
        if (empty.empty()) return;
        games::TicTacToe_CellBoard* c = empty[rng() % empty.size()];
        const engine::Vector3 s =
            engine::Camera::Main()->WorldToScreenPoint(c->transform()->Position());
        app.Touch(1).Down(s.x, s.y);
        down = true;
        wait = 0;
    }
};

void BM_TicTacToeMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(state, {.Scene = games::kTicTacToeScene,
                               .Level = levels[state.range(0)],
                               .Matches = 5,
                               .Drive = RedTaps{}});
}
BENCHMARK(BM_TicTacToeMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
