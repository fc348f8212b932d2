#include "games/board/tictactoe/rules.h"

#include <algorithm>
#include <limits>

namespace games::tictactoe {

using State = TicTacToe_StateEnum;

namespace {
State At(const Board& b, int row, int column) {
    return b[static_cast<size_t>(row)][static_cast<size_t>(column)];
}
State& At(Board& b, int row, int column) {
    return b[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

bool Filled(const Board& b, State side, int r0, int c0, int dr, int dc) {
    for (int i = 0; i < kBoardSize; ++i)
        if (At(b, r0 + i * dr, c0 + i * dc) != side) return false;
    return true;
}

constexpr int kWin = 10;

// The value of the position after a move at `depth`, with `mover` to play next; alpha
// and beta bound what the caller can still use, so cut branches never change which
// cell is strictly best at the root.
int Search(Board& b, State mover, int depth, int alpha, int beta) {
    const bool blue = mover == State::Blue;
    int best = blue ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    bool any = false;
    for (int r = 0; r < kBoardSize; ++r)
        for (int c = 0; c < kBoardSize; ++c) {
            if (At(b, r, c) != State::None) continue;
            any = true;
            At(b, r, c) = mover;
            int v;
            if (CompletesLine(b, r, c, mover))
                v = blue ? kWin - depth : depth - kWin;
            else
                v = Search(b, blue ? State::Red : State::Blue, depth + 1, alpha, beta);
            At(b, r, c) = State::None;
            if (blue) {
                best = std::max(best, v);
                alpha = std::max(alpha, v);
            } else {
                best = std::min(best, v);
                beta = std::min(beta, v);
            }
            if (alpha >= beta) return best;
        }
    return any ? best : 0;  // a full board without a line
}
}  // namespace

bool CompletesLine(const Board& board, int row, int column, State side) {
    if (side == State::None) return false;
    return Filled(board, side, row, 0, 0, 1) || Filled(board, side, 0, column, 1, 0) ||
           Filled(board, side, 0, 0, 1, 1) || Filled(board, side, 0, 2, 1, -1);
}

bool IsFull(const Board& board) {
    for (const auto& row : board)
        for (State s : row)
            if (s == State::None) return false;
    return true;
}

Cell BestReply(const Board& board) {
    Board b = board;
    Cell pick = kNoCell;
    int best = std::numeric_limits<int>::min();
    for (int r = 0; r < kBoardSize; ++r)
        for (int c = 0; c < kBoardSize; ++c) {
            if (At(b, r, c) != State::None) continue;
            At(b, r, c) = State::Blue;
            // Only a value above the best so far can change the pick, so the search of
            // this cell may stop as soon as it cannot beat it.
            const int v = CompletesLine(b, r, c, State::Blue)
                              ? kWin - 1
                              : Search(b, State::Red, 2, best, std::numeric_limits<int>::max());
            At(b, r, c) = State::None;
            if (v > best) {
                best = v;
                pick = {r, c};
            }
        }
    return pick;
}

}  // namespace games::tictactoe
