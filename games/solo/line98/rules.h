#pragma once
// The colour-lines board as plain data and rules, apart from any picture: the cells of a
// 9 x 9 board, the breadth-first way a ball travels (big balls block, small ones do not),
// the lines of five that break, the sowing of new balls and the full board that ends a
// game. The board component keeps its cells in this form between its pictures and these
// rules; tests drive the rules on hand-made boards.
#include <array>
#include <vector>

#include "engine/math.h"

namespace games {

enum class Line98_ColorEnum {
    Null = 0,
    Red = 1,
    Orange = 2,
    Yellow = 3,
    Green = 4,
    Blue = 5,
    Pink = 6,
    Purple = 7
};
enum class Line98_StateEnum { Null = 0, Small = 1, Big = 2 };

// What one cell holds.
struct Line98_BallState {
    Line98_ColorEnum Color = Line98_ColorEnum::Null;
    Line98_StateEnum State = Line98_StateEnum::Null;
    bool operator==(const Line98_BallState&) const = default;
};

namespace line98 {

constexpr int kSize = 9;
constexpr int kCells = kSize * kSize;
constexpr int kLine = 5;  // the fewest balls in a row that break
constexpr int kColours = 7;

// Indexed [row][column]; row 0 is the top row, column 0 the left one.
template <class T>
using Grid = std::array<std::array<T, kSize>, kSize>;
using Cells = Grid<Line98_BallState>;

// A cell as the board names it: x the row, y the column.
using Cell = engine::Vector2Int;

// The four neighbour steps, always tried in this order: next row, next column, previous
// row, previous column.
inline constexpr std::array<int, 4> DRow{1, 0, -1, 0};
inline constexpr std::array<int, 4> DColumn{0, 1, 0, -1};

// The seven colours in the order a random index 0 to 6 picks them.
inline constexpr std::array<Line98_ColorEnum, kColours> StateEnumList{
    Line98_ColorEnum::Red,   Line98_ColorEnum::Orange, Line98_ColorEnum::Yellow,
    Line98_ColorEnum::Green, Line98_ColorEnum::Blue,   Line98_ColorEnum::Pink,
    Line98_ColorEnum::Purple};

inline bool OnBoard(int row, int column) {
    return row >= 0 && row < kSize && column >= 0 && column < kSize;
}
inline bool OnBoard(Cell c) {
    return OnBoard(c.x, c.y);
}
inline bool IsBig(const Line98_BallState& s) {
    return s.Color != Line98_ColorEnum::Null && s.State == Line98_StateEnum::Big;
}
inline bool IsEmpty(const Line98_BallState& s) {
    return s.Color == Line98_ColorEnum::Null;
}

// The state of every cell, the work copy a path search marks.
Grid<Line98_StateEnum> StatesOf(const Cells& cells);

// Breadth-first from the tapped cell towards the ball. `matrix` is the work copy: visited
// cells are marked Big in it, and a neighbour is taken when it is on the board and not Big
// there, or when it is the ball's own cell. `counting` gets every reached cell's distance
// from the tapped cell. Returns the ball's distance; 0 when no way is open.
int PathSearch(Grid<Line98_StateEnum>& matrix, Grid<int>& counting, Cell tapped, Cell ball);

// The way back from the ball to the tapped cell over the distances a search left: at each
// step the first neighbour (in the order of DRow / DColumn) whose distance is one less,
// and never a cell the search did not reach except the tapped one. `path` gets distance + 1
// cells, from the ball's own cell to the tapped cell (it is cleared first).
void Trace(const Grid<int>& counting, Cell ball, Cell tapped, int distance,
           std::vector<Cell>& path);

// Every window of five neighbouring cells holding big balls of one colour: rows, then
// columns, then diagonals going down to the right, then those going up to the right. Each
// listed cell once, at its first place, so a longer line or two crossing lines break
// whole, each ball once. `validScoreList` is cleared first.
void LineSearch(const Cells& cells, std::vector<Cell>& validScoreList);

// Every small ball becomes a big one of its colour.
void GrowSmallBalls(Cells& cells);

// Sows `bigBallCount` big balls, then `smallBallCount` small ones, each on an empty cell
// picked at random among the empty cells listed row by row, with a random colour; it stops
// early when no empty cell is left. `range(min, max)` draws an integer in [min, max): first
// the cell's place in the list, then the colour's index.
template <class Range>
void SpawnBalls(Cells& cells, int bigBallCount, int smallBallCount, Range&& range);

// The board is full and the game lost: every cell holds a big ball, leaving out the cells
// whose balls are breaking (they are about to be free).
bool CheckLose(const Cells& cells, const Grid<bool>& breaking);

// ---- touches ----------------------------------------------------------------------------

// The factor that turns a touch (world units of a camera 10 units high) into board units:
// 192 on screens that fit the 1080 x 1920 reference by height, else the canvas's height
// over 10 when the canvas fits by width (width / height at most 0.63).
bool IsMatchWidth(float screenWidth, float screenHeight);
float TouchScale(bool isMatchWidth, float screenWidth, float screenHeight);

// The cell under a point in board units (the board's centre `tableOffsetY` above the
// touch's origin, cells `gridSize` apart), rounding halves to the even neighbour. May be
// off the board.
Cell TouchToCell(engine::Vector2 pos, float tableOffsetY, float gridSize);

// A cell's centre in the board's own units (row 0 at the top).
engine::Vector2 CellPosition(int row, int column, float gridSize);

// ---- the sowing, written here since it takes any random source ----------------------------

template <class Range>
void SpawnBalls(Cells& cells, int bigBallCount, int smallBallCount, Range&& range) {
    std::array<Cell, kCells> empty;
    auto sow = [&](int count, Line98_StateEnum state) {
        int n = 0;
        for (int r = 0; r < kSize; ++r)
            for (int c = 0; c < kSize; ++c)
                if (IsEmpty(cells[r][c])) empty[n++] = {r, c};
        for (int i = 0; i < count && n > 0; ++i) {
            const int pick = engine::Mathf::Clamp(range(0, n), 0, n - 1);
            const int colour = engine::Mathf::Clamp(range(0, kColours), 0, kColours - 1);
            const Cell at = empty[pick];
            cells[at.x][at.y] = {StateEnumList[colour], state};
            for (int k = pick; k + 1 < n; ++k) empty[k] = empty[k + 1];
            --n;
        }
    };
    sow(bigBallCount, Line98_StateEnum::Big);
    sow(smallBallCount, Line98_StateEnum::Small);
}

}  // namespace line98
}  // namespace games
