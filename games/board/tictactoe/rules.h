#pragma once
// The tic-tac-toe rules as plain functions over a board value: whether a move completes
// a line, whether the board is full, the bot's opening cells and its reply. The scene's
// components call these; tests read them as tables without a scene.
#include <array>

namespace games {

// The content of a cell, and the side on turn.
enum class TicTacToe_StateEnum { None = 0, Red = 1, Blue = 2 };

namespace tictactoe {

inline constexpr int kBoardSize = 3;

// The position, indexed [row][column].
using Board = std::array<std::array<TicTacToe_StateEnum, kBoardSize>, kBoardSize>;

struct Cell {
    int Row = -1, Column = -1;
    bool operator==(const Cell&) const = default;
};
// No cell: what the reply names on a full board.
inline constexpr Cell kNoCell{-1, -1};

// The bot's opening is drawn uniformly from these: the centre and the four corners.
inline constexpr std::array<Cell, 5> kOpenings = {{{0, 0}, {1, 1}, {2, 2}, {0, 2}, {2, 0}}};

// `side`'s marks fill the row of (row, column), or its column, or the diagonal
// (0, 0)-(2, 2), or the diagonal (0, 2)-(2, 0).
bool CompletesLine(const Board& board, int row, int column, TicTacToe_StateEnum side);
bool IsFull(const Board& board);

// Blue's reply: a game-tree search over the empty cells, blue maximising and red
// minimising, where a line won one move deeper counts one less (blue's win at depth d
// scores 10 - d, red's d - 10, a full board 0). The empty cells are tried in row-major
// order and the first strictly best is kept. kNoCell when the board is full.
Cell BestReply(const Board& board);

}  // namespace tictactoe
}  // namespace games
