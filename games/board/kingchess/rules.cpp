/*
 * Works out the starting position, the plates of a piece and pawn promotion from plain values,
 * keeping no state but one constant table of the starting pieces. GeneratePlates reads the piece
 * on a square, and its kind picks a table of directions for Line, a table of offsets for Point, or
 * the pawn's own function. These helpers only append to the caller's list, so the order of the
 * table entries and of the steps in Pawn is the order of the plates. None of them knows whose turn
 * it is.
 */
#include "games/board/kingchess/rules.h"

namespace games::kingchess {

using framework::SideEnum;

bool OnBoard(int x, int y) {
    return x >= 0 && x < kSize && y >= 0 && y < kSize;
}

// Built on the first call and then shared by reference. The index runs on over both sides, red
// filling 0 to 15 and blue 16 to 31, with each side's pawns after its back row: blue's pawn on x =
// 2 is entry 16 + 8 + 2 = 26.
const std::array<Placement, 32>& StartingPieces() {
    static const std::array<Placement, 32> pieces = [] {
        std::array<Placement, 32> p{};
        size_t i = 0;
        for (SideEnum side : {SideEnum::Red, SideEnum::Blue}) {
            const int back = side == SideEnum::Red ? 0 : 7;
            const int pawns = side == SideEnum::Red ? 1 : 6;
            const std::array<std::pair<Chess_Enum, int>, 8> row = {{{Chess_Enum::Rook, 0},
                                                                    {Chess_Enum::Rook, 7},
                                                                    {Chess_Enum::Knight, 1},
                                                                    {Chess_Enum::Knight, 6},
                                                                    {Chess_Enum::Bishop, 2},
                                                                    {Chess_Enum::Bishop, 5},
                                                                    {Chess_Enum::Queen, 3},
                                                                    {Chess_Enum::King, 4}}};
            for (auto [kind, x] : row) p[i++] = {side, kind, x, back};
            for (int x = 0; x < kSize; ++x) p[i++] = {side, Chess_Enum::Pawn, x, pawns};
        }
        return p;
    }();
    return pieces;
}

Board StartingBoard() {
    Board b{};
    for (const Placement& p : StartingPieces())
        b[static_cast<size_t>(p.X)][static_cast<size_t>(p.Y)] = {p.Side, p.Kind};
    return b;
}

namespace {

// Checks no range: a negative coordinate would turn into a huge index, so callers test OnBoard
// first.
const Square& At(const Board& b, int x, int y) {
    return b[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

SideEnum Other(SideEnum side) {
    return side == SideEnum::Red ? SideEnum::Blue : SideEnum::Red;
}

// Walks from the neighbour on: empty squares get plain plates; the first piece stops
// the walk, with a capture plate when it is the other side's.
void Line(const Board& b, int x, int y, int dx, int dy, SideEnum side, std::vector<Plate>& out) {
    for (int tx = x + dx, ty = y + dy; OnBoard(tx, ty); tx += dx, ty += dy) {
        const Square& s = At(b, tx, ty);
        if (s.Empty()) {
            out.push_back({tx, ty, false});
            continue;
        }
        if (s.Side != side) out.push_back({tx, ty, true});
        return;
    }
}

void Point(const Board& b, int tx, int ty, SideEnum side, std::vector<Plate>& out) {
    if (!OnBoard(tx, ty)) return;
    const Square& s = At(b, tx, ty);
    if (s.Empty())
        out.push_back({tx, ty, false});
    else if (s.Side != side)
        out.push_back({tx, ty, true});
}

void Pawn(const Board& b, int x, int y, SideEnum side, std::vector<Plate>& out) {
    const bool red = side == SideEnum::Red;
    const int f = red ? y + 1 : y - 1;
    if (OnBoard(x, f)) {
        if (At(b, x, f).Empty()) out.push_back({x, f, false});
        // Captures lie outside the empty test above, so a blocked pawn can still take. The side is
        // compared with the other one rather than with the pawn's own, since an empty square's
        // None also differs from that.
        for (int tx : {x + 1, x - 1})
            if (OnBoard(tx, f) && At(b, tx, f).Side == Other(side)) out.push_back({tx, f, true});
    }
    // Both squares must be free: from y = 1 the pawn needs y = 2 and y = 3. Testing the far
    // square's range first also covers the one between.
    if (red && y < 2 && OnBoard(x, y + 2) && At(b, x, y + 1).Empty() && At(b, x, y + 2).Empty())
        out.push_back({x, y + 2, false});
    if (!red && y > 5 && OnBoard(x, y - 2) && At(b, x, y - 1).Empty() && At(b, x, y - 2).Empty())
        out.push_back({x, y - 2, false});
}

}  // namespace

using Steps = std::array<std::array<int, 2>, 8>;
// The orders the plates are generated in.
constexpr std::array<std::array<int, 2>, 4> kRookLines = {{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
constexpr std::array<std::array<int, 2>, 4> kBishopLines = {{{1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};
constexpr Steps kQueenLines = {
    {{1, 0}, {0, 1}, {1, 1}, {-1, 0}, {0, -1}, {-1, -1}, {-1, 1}, {1, -1}}};
constexpr Steps kKnightPoints = {
    {{1, 2}, {-1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, 1}, {-2, -1}}};
// The same eight neighbours as the queen's directions but in another order, so sharing one table
// would reorder the king's plates.
constexpr Steps kKingPoints = {
    {{0, 1}, {0, -1}, {-1, 0}, {-1, -1}, {-1, 1}, {1, 0}, {1, -1}, {1, 1}}};

void GeneratePlates(const Board& board, int x, int y, std::vector<Plate>& out) {
    // Cleared before the early returns, so a square off the board or without a piece gives an
    // empty list and not the plates of an earlier call.
    out.clear();
    if (!OnBoard(x, y)) return;
    const Square& piece = At(board, x, y);
    if (piece.Empty()) return;
    const SideEnum side = piece.Side;
    auto lines = [&](const auto& dirs) {
        for (const auto& d : dirs) Line(board, x, y, d[0], d[1], side, out);
    };
    auto points = [&](const auto& steps) {
        for (const auto& d : steps) Point(board, x + d[0], y + d[1], side, out);
    };
    switch (piece.Kind) {
        case Chess_Enum::Rook:
            lines(kRookLines);
            break;
        case Chess_Enum::Bishop:
            lines(kBishopLines);
            break;
        case Chess_Enum::Queen:
            lines(kQueenLines);
            break;
        case Chess_Enum::Knight:
            points(kKnightPoints);
            break;
        case Chess_Enum::King:
            points(kKingPoints);
            break;
        case Chess_Enum::Pawn:
            Pawn(board, x, y, side, out);
            break;
    }
}

bool BecomesQueen(SideEnum side, Chess_Enum kind, int y) {
    if (kind != Chess_Enum::Pawn) return false;
    return (side == SideEnum::Red && y == kSize - 1) || (side == SideEnum::Blue && y == 0);
}

}  // namespace games::kingchess
