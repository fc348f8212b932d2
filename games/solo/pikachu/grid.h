#pragma once
// The tile-pair board's rules without the scene: the grid of picture ids with its empty
// ring, and the path tests that decide whether two cells can be joined by at most three
// straight segments through empty cells. The board component, the level checker and the
// sim's player all ask the same tests.
#include <vector>

#include "engine/math.h"

namespace games {

// Picture ids by cell, indexed (x, y) over the cards and their ring: x from 0 to
// `Row` + 1, y from 0 to `Column` + 1; -1 is an empty cell. Cells off the grid read as
// empty and take no writes.
class Pikachu_Table {
  public:
    Pikachu_Table() = default;
    Pikachu_Table(int row, int column)
        : width_(row + 2), height_(column + 2), cells_(static_cast<size_t>(width_ * height_), -1) {}
    int Get(int x, int y) const {
        return Inside(x, y) ? cells_[static_cast<size_t>(x * height_ + y)] : -1;
    }
    int Get(engine::Vector2Int c) const { return Get(c.x, c.y); }
    void Set(int x, int y, int id) {
        if (Inside(x, y)) cells_[static_cast<size_t>(x * height_ + y)] = id;
    }
    void Set(engine::Vector2Int c, int id) { Set(c.x, c.y, id); }
    bool IsEmpty(int x, int y) const { return Get(x, y) == -1; }
    bool IsEmpty(engine::Vector2Int c) const { return Get(c) == -1; }

  private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    int width_ = 0, height_ = 0;
    std::vector<int> cells_;
};

// How two cells were joined: not at all, by one straight segment, or with one or two turns.
enum class Pikachu_Join { None, Straight, OneTurn, TwoTurns };

class Pikachu_Grid {
  public:
    int Row = 8;      // cells across
    int Column = 12;  // cells down
    Pikachu_Table Table;
    // The corners of the last path found: the one-turn test's corner, and the two-turn
    // test's first corner (the one next to the first cell).
    engine::Vector2Int Point_3, Point_4;
    // The removable pair the last IsCheckTable found (the hint).
    engine::Vector2Int FirstGridPos, SecondGridPos;

    // A new table with every cell empty, for `Row` x `Column`.
    void ClearTable() { Table = Pikachu_Table(Row, Column); }

    // The cells strictly between (x1, y1) and (x1, y2) are empty; false when the two
    // share y or lie in different columns.
    bool IsCheckLineX(int y1, int y2, int x1, int x2) const;
    // The cells strictly between (x1, y1) and (x2, y1) are empty; false when the two
    // share x or lie in different rows.
    bool IsCheckLineY(int x1, int x2, int y1, int y2) const;
    // One turn: the corner in the left cell's column first, then the one in its row.
    bool IsCheckDiagonal(engine::Vector2Int a, engine::Vector2Int b);
    // Two turns: out from `a` rightward, leftward, upward, downward, as far as the ring.
    bool IsCheckThreeLine(engine::Vector2Int a, engine::Vector2Int b);
    // The straight column and row tests, then one turn, then two, from `a` to `b`.
    Pikachu_Join Join(engine::Vector2Int a, engine::Vector2Int b);
    // Is there a removable pair? The pair found is left in FirstGridPos/SecondGridPos.
    bool IsCheckTable();
};

}  // namespace games
