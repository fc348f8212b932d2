#pragma once
// The chess rules of this game as plain functions over a board value: the starting
// pieces in the order they are made, the plates (plain moves and captures) of a piece
// in the order they are generated, and promotion. There is no check: a king may step
// onto an attacked square, and the match is won by taking the other king.
#include <array>
#include <vector>

#include "framework/game_config.h"

namespace games {

enum class Chess_Enum { Pawn = 0, Rook = 1, Bishop = 2, Knight = 3, Queen = 4, King = 5 };

namespace kingchess {

inline constexpr int kSize = 8;

// What stands on a square; Side None: empty.
struct Square {
    framework::SideEnum Side = framework::SideEnum::None;
    Chess_Enum Kind = Chess_Enum::Pawn;
    bool Empty() const { return Side == framework::SideEnum::None; }
};
// Indexed [x][y]: x from the left, y from red's back row (0) to blue's (7).
using Board = std::array<std::array<Square, kSize>, kSize>;

bool OnBoard(int x, int y);

struct Placement {
    framework::SideEnum Side;
    Chess_Enum Kind;
    int X, Y;
};
// The 32 pieces in the order they are made: red's back row (rooks, knights, bishops,
// queen, king), red's pawns from the left, then blue's the same way.
const std::array<Placement, 32>& StartingPieces();
Board StartingBoard();

// One square a piece may go to; IsAttack: it takes the piece standing there.
struct Plate {
    int X = 0, Y = 0;
    bool IsAttack = false;
    bool operator==(const Plate&) const = default;
};
// The plates of the piece on (x, y), in generation order (the bot takes the first
// capture): lines and points by kind, the pawn's step, captures and double step.
void GeneratePlates(const Board& board, int x, int y, std::vector<Plate>& out);

// A red pawn on y = 7 or a blue pawn on y = 0 becomes a queen.
bool BecomesQueen(framework::SideEnum side, Chess_Enum kind, int y);

}  // namespace kingchess
}  // namespace games
