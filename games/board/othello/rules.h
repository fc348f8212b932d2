#pragma once
// The reversi rules as plain functions over a board value: which cells the side on turn
// may take, what each line would turn, the turning itself, the counts, and how the bot
// picks from the candidates. The scene's components call these; tests read them as
// tables without a scene.
#include <array>
#include <functional>
#include <vector>

#include "framework/game_config.h"

namespace games {

enum class Othello_StateEnum { Null = 0, Red = 1, Blue = 2 };

namespace othello {

inline constexpr int kSize = 8;

// The eight directions in the fixed order every scan visits them, as steps in
// (row, column).
struct Direction {
    const char* Name;
    int Row, Column;
};
inline constexpr std::array<Direction, 8> kDirections = {{{"Right", 0, 1},
                                                          {"TopRight", -1, 1},
                                                          {"Top", -1, 0},
                                                          {"TopLeft", -1, -1},
                                                          {"Left", 0, -1},
                                                          {"DownLeft", 1, -1},
                                                          {"Down", 1, 0},
                                                          {"DownRight", 1, 1}}};

// The position, indexed [row][column].
using Board = std::array<std::array<Othello_StateEnum, kSize>, kSize>;

bool OnBoard(int row, int column);
Othello_StateEnum Opponent(Othello_StateEnum mover);
// (3, 3) and (4, 4) red, (3, 4) and (4, 3) blue, the rest empty.
Board StartingBoard();

// How many opponent pieces the line from (row, column) in direction `d` (an index of
// kDirections) would turn for `mover`: the run of opponent pieces from the neighbour on,
// counted only when a mover's piece closes it; 0 when an empty cell or the edge comes
// first. The cell itself is not looked at.
int FlipsInDirection(const Board& board, int row, int column, int d, Othello_StateEnum mover);

// One legal (cell, direction) pair: the cell and what that direction alone turns.
struct ValidPos {
    int Row = 0, Column = 0, Flips = 0;
    bool operator==(const ValidPos&) const = default;
};

// What a turn start finds for `mover`: the pieces of each colour, and every legal
// (empty cell, direction) pair in scan order (row 0 to 7, column 0 to 7, directions in
// table order). A cell legal in several directions appears once per direction.
struct TurnScan {
    int Red = 0, Blue = 0;
    int Flips = 0;  // the sum of the candidates' flips: 0 means no move
    std::vector<ValidPos> Candidates;
};
void ScanTurn(const Board& board, Othello_StateEnum mover, TurnScan& out);

// The cells a move at (row, column) turns, direction by direction in table order and
// outward from the placed cell, each written to `mover` as it is found (so a caller can
// show each turn). The placed cell itself is left for the caller to write.
void Flip(Board& board, int row, int column, Othello_StateEnum mover,
          const std::function<void(int row, int column)>& turned = {});

// ---- the bot's choice ----

bool IsCorner(int row, int column);
// The 24 cells of the outer ring that are not corners.
bool IsEdge(int row, int column);

// Uniform draws in [0, count): the bot's dice (the engine's generator in play).
using PickIndex = std::function<int(int count)>;

// The entries with the greatest flips (starting from a best of 0, equal values kept),
// one of them drawn uniformly: a cell best in two directions is twice as likely.
// Null when the list is empty.
const ValidPos* GreedyPick(const std::vector<ValidPos>& list, const PickIndex& pick);
// Easy: greedy. Normal: the first corner entry, else greedy. Hard: the first corner
// entry, else the first edge entry, else greedy.
const ValidPos* BotPick(const std::vector<ValidPos>& list, framework::BotLevel level,
                        const PickIndex& pick);

}  // namespace othello
}  // namespace games
