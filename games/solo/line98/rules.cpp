/*
 * Decides moves, lines, growth and the end of a game on plain 9 x 9 grids, holding no state
 * between calls. PathSearch fills the distances that Trace then follows, so the two must be given
 * the same grid and the same pair of cells. The last functions convert between board units and
 * cells, with row and column 4 in the middle and rows counted downwards while y grows upwards.
 */
#include "games/solo/line98/rules.h"

#include <algorithm>

namespace games::line98 {

Grid<Line98_StateEnum> StatesOf(const Cells& cells) {
    Grid<Line98_StateEnum> out{};
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c) out[r][c] = cells[r][c].State;
    return out;
}

int PathSearch(Grid<Line98_StateEnum>& matrix, Grid<int>& counting, Cell tapped, Cell ball) {
    // A number left by an earlier search could pass in Trace for a step of this one.
    for (auto& row : counting) row.fill(0);
    if (!OnBoard(tapped) || !OnBoard(ball)) return 0;
    // Each cell is queued at most once (it is marked when queued), so 81 places suffice.
    std::array<Cell, kCells> queue;
    int head = 0, tail = 0;
    queue[tail++] = tapped;
    matrix[tapped.x][tapped.y] = Line98_StateEnum::Big;
    while (head < tail) {
        const Cell at = queue[head++];
        for (size_t k = 0; k < DRow.size(); ++k) {
            const Cell n{at.x + DRow[k], at.y + DColumn[k]};
            if (!OnBoard(n)) continue;
            // The ball's own cell is Big in the work copy, so without this exception the search
            // could never arrive at it.
            const bool isBall = n == ball;
            if (!isBall && matrix[n.x][n.y] == Line98_StateEnum::Big) continue;
            counting[n.x][n.y] = counting[at.x][at.y] + 1;
            // Cells are taken in order of distance, so the first arrival is the shortest way and
            // the rest need not be visited.
            if (isBall) return counting[n.x][n.y];
            queue[tail++] = n;
            matrix[n.x][n.y] = Line98_StateEnum::Big;
        }
    }
    return counting[ball.x][ball.y];
}

void Trace(const Grid<int>& counting, Cell ball, Cell tapped, int distance,
           std::vector<Cell>& path) {
    path.clear();
    if (distance <= 0) return;
    Cell at = ball;
    int deltaMoveCount = distance;
    while (true) {
        path.push_back(at);
        deltaMoveCount -= 1;
        if (deltaMoveCount < 0) return;
        bool found = false;
        for (size_t k = 0; k < DRow.size() && !found; ++k) {
            const Cell n{at.x + DRow[k], at.y + DColumn[k]};
            if (!OnBoard(n) || counting[n.x][n.y] != deltaMoveCount) continue;
            // Zero belongs to the tapped cell and also to cells the search did not reach, so the
            // last step must be told apart by position. With distance 1 the loop adds the ball,
            // then the tapped cell, and ends at -1.
            if (counting[n.x][n.y] == 0 && n != tapped) continue;
            at = n;
            found = true;
        }
        // Distances a search did not leave (no neighbour one step nearer): stop rather
        // than walk on.
        if (!found) return;
    }
}

void LineSearch(const Cells& cells, std::vector<Cell>& validScoreList) {
    validScoreList.clear();
    // A window of five from (r, c), each step adding (dr, dc).
    auto window = [&](int r, int c, int dr, int dc) {
        const Line98_BallState& first = cells[r][c];
        if (!IsBig(first)) return;
        for (int k = 1; k < kLine; ++k) {
            const Line98_BallState& s = cells[r + k * dr][c + k * dc];
            if (!IsBig(s) || s.Color != first.Color) return;
        }
        for (int k = 0; k < kLine; ++k) validScoreList.push_back({r + k * dr, c + k * dc});
    };
    constexpr int kLastStart = kSize - kLine;  // 4
    // The window has no bounds check of its own; the loop limits keep it on the board. A row
    // window starts at column 4 at the latest and then ends at column 8.
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c <= kLastStart; ++c) window(r, c, 0, 1);
    for (int r = 0; r <= kLastStart; ++r)
        for (int c = 0; c < kSize; ++c) window(r, c, 1, 0);
    for (int r = 0; r <= kLastStart; ++r)
        for (int c = 0; c <= kLastStart; ++c) window(r, c, 1, 1);
    // Going up needs four rows above the start, so r begins at 4, whose window ends in row 0.
    for (int r = kLine - 1; r < kSize; ++r)
        for (int c = 0; c <= kLastStart; ++c) window(r, c, -1, 1);
    // Each cell once, at its first place.
    size_t kept = 0;
    for (size_t i = 0; i < validScoreList.size(); ++i) {
        const Cell c = validScoreList[i];
        if (std::find(validScoreList.begin(), validScoreList.begin() + static_cast<long>(kept),
                      c) == validScoreList.begin() + static_cast<long>(kept))
            validScoreList[kept++] = c;
    }
    validScoreList.resize(kept);
}

void GrowSmallBalls(Cells& cells) {
    for (auto& row : cells)
        for (auto& s : row)
            if (s.Color != Line98_ColorEnum::Null && s.State == Line98_StateEnum::Small)
                s.State = Line98_StateEnum::Big;
}

bool CheckLose(const Cells& cells, const Grid<bool>& breaking) {
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c)
            if (breaking[r][c] || !IsBig(cells[r][c])) return false;
    return true;
}

bool IsMatchWidth(float screenWidth, float screenHeight) {
    return screenHeight > 0 && screenWidth / screenHeight <= 0.63f;
}

float TouchScale(bool isMatchWidth, float screenWidth, float screenHeight) {
    if (isMatchWidth && screenWidth > 0) return (1080.0f / screenWidth * screenHeight) / 10.0f;
    return 192.0f;
}

Cell TouchToCell(engine::Vector2 pos, float tableOffsetY, float gridSize) {
    // Rows grow downwards, hence the minus: with offset 150 and size 117, y = -84 gives 234 / 117
    // = 2 and row 6.
    const int row = engine::Mathf::RoundToInt(-(pos.y - tableOffsetY) / gridSize) + 4;
    const int column = engine::Mathf::RoundToInt(pos.x / gridSize) + 4;
    return {row, column};
}

engine::Vector2 CellPosition(int row, int column, float gridSize) {
    return {static_cast<float>(column - 4) * gridSize, static_cast<float>(4 - row) * gridSize};
}

}  // namespace games::line98
