/*
 * Searches for a path between two cells, fewest turns first: Join tries a straight line, then one
 * turn, then two, and each wider test is built from the narrower ones. The tests look only at
 * whether cells are empty, so a caller must compare the pictures itself, as IsCheckTable does
 * before it calls Join. The corner fields change while the search runs and describe a path only
 * after a test has succeeded.
 */
#include "games/solo/pikachu/grid.h"

#include <algorithm>

namespace games {

using engine::Vector2Int;

// The ends are left out because they may hold the two cards themselves, or a corner that the
// one-turn test checks on its own.
bool Pikachu_Grid::IsCheckLineX(int y1, int y2, int x1, int x2) const {
    if (y1 == y2 || x1 != x2) return false;
    for (int y = std::min(y1, y2) + 1; y < std::max(y1, y2); ++y)
        if (!Table.IsEmpty(x1, y)) return false;
    return true;
}

bool Pikachu_Grid::IsCheckLineY(int x1, int x2, int y1, int y2) const {
    if (x1 == x2 || y1 != y2) return false;
    for (int x = std::min(x1, x2) + 1; x < std::max(x1, x2); ++x)
        if (!Table.IsEmpty(x, y1)) return false;
    return true;
}

bool Pikachu_Grid::IsCheckDiagonal(Vector2Int a, Vector2Int b) {
    if (a.x == b.x || a.y == b.y) return false;
    const Vector2Int l = a.x < b.x ? a : b;
    const Vector2Int r = a.x < b.x ? b : a;
    const Vector2Int first{l.x, r.y};
    // Clear lines do not prove a clear corner: for cards at (1, 1) and (4, 3), a card at (1, 3)
    // blocks neither line, so only the last check refuses it.
    if (IsCheckLineX(l.y, first.y, l.x, first.x) && IsCheckLineY(first.x, r.x, r.y, r.y) &&
        Table.IsEmpty(first)) {
        Point_3 = first;
        return true;
    }
    const Vector2Int second{r.x, l.y};
    if (IsCheckLineY(l.x, second.x, l.y, l.y) && IsCheckLineX(l.y, r.y, r.x, r.x) &&
        Table.IsEmpty(second)) {
        Point_3 = second;
        return true;
    }
    return false;
}

bool Pikachu_Grid::IsCheckThreeLine(Vector2Int a, Vector2Int b) {
    // Each direction stops at the first card it meets: beyond it every row or column
    // test from `a` fails.
    auto tryCorner = [&](Vector2Int p, bool straight) {
        // IsCheckDiagonal has already written Point_3 by the time a card on p refuses the corner,
        // so a failed try can change that field.
        if (straight && IsCheckDiagonal(p, b) && Table.IsEmpty(p)) {
            Point_4 = p;
            return true;
        }
        return false;
    };
    // The walks include the ring, at 0 and at Row + 1 or Column + 1, so a path can go round the
    // outside of a full board.
    for (int x = a.x + 1; x <= Row + 1; ++x) {
        const Vector2Int p{x, a.y};
        if (tryCorner(p, IsCheckLineY(a.x, x, a.y, a.y))) return true;
        if (!Table.IsEmpty(p)) break;
    }
    for (int x = a.x - 1; x >= 0; --x) {
        const Vector2Int p{x, a.y};
        if (tryCorner(p, IsCheckLineY(a.x, x, a.y, a.y))) return true;
        if (!Table.IsEmpty(p)) break;
    }
    for (int y = a.y + 1; y <= Column + 1; ++y) {
        const Vector2Int p{a.x, y};
        if (tryCorner(p, IsCheckLineX(a.y, y, a.x, a.x))) return true;
        if (!Table.IsEmpty(p)) break;
    }
    for (int y = a.y - 1; y >= 0; --y) {
        const Vector2Int p{a.x, y};
        if (tryCorner(p, IsCheckLineX(a.y, y, a.x, a.x))) return true;
        if (!Table.IsEmpty(p)) break;
    }
    return false;
}

Pikachu_Join Pikachu_Grid::Join(Vector2Int a, Vector2Int b) {
    if (IsCheckLineX(a.y, b.y, a.x, b.x) || IsCheckLineY(a.x, b.x, a.y, b.y))
        return Pikachu_Join::Straight;
    if (IsCheckDiagonal(a, b)) return Pikachu_Join::OneTurn;
    if (IsCheckThreeLine(a, b)) return Pikachu_Join::TwoTurns;
    return Pikachu_Join::None;
}

bool Pikachu_Grid::IsCheckTable() {
    for (int ax = 1; ax <= Row; ++ax)
        for (int ay = 1; ay <= Column; ++ay) {
            const int id = Table.Get(ax, ay);
            if (id == -1) {
                // No card here: the pairs from it are passed over as the loop below would.
                FirstGridPos = {ax, ay};
                SecondGridPos = {Row, Column};
                continue;
            }
            for (int bx = 1; bx <= Row; ++bx)
                for (int by = 1; by <= Column; ++by) {
                    FirstGridPos = {ax, ay};
                    SecondGridPos = {bx, by};
                    if (Table.Get(bx, by) != id || (ax == bx && ay == by)) continue;
                    if (Join(FirstGridPos, SecondGridPos) != Pikachu_Join::None) return true;
                }
        }
    // With no pair found, both fields end on (Row, Column), whether or not that last cell holds a
    // card.
    return false;
}

}  // namespace games
