// The board's rules on hand-drawn boards: the way a ball travels, the lines that break,
// the sowing, the full board, and where a touch lands.
#include "games/solo/line98/rules.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "games/solo/line98/testing/drawing.h"

namespace games::line98 {
namespace {

using C = Line98_ColorEnum;
using S = Line98_StateEnum;

// A board drawn as testing/drawing.h draws it, with two marks more: '*' the travelling ball
// (a big red one) and 'T' the tapped cell (empty; 't' when it holds a small green ball).
struct Drawn {
    Cells Board{};
    // Off the board until a mark is found, so a drawing that lacks one fails the OnBoard assertion
    // of the path tests.
    Cell Ball{-1, -1}, Tapped{-1, -1};
};

// Replaces the two extra marks by ordinary letters, noting their places, and leaves the rest of
// the drawing to testing::Line98Draw.
Drawn Draw(const std::array<const char*, kSize>& rows) {
    Drawn d;
    // Owns the edited rows: plainRows holds bare pointers into these strings, so they have to live
    // and stay unchanged until Line98Draw returns.
    std::array<std::string, kSize> plain;
    testing::Line98Rows plainRows{};
    for (int r = 0; r < kSize; ++r) {
        plain[r] = rows[r];
        // An EXPECT, since the ASSERT macros of GoogleTest return from the function without a
        // value and so cannot be used in one that returns Drawn. The loop below runs to the row's
        // real length, so a short row is not overrun.
        EXPECT_EQ(plain[r].size(), static_cast<size_t>(kSize)) << "row " << r;
        for (int c = 0; c < static_cast<int>(plain[r].size()); ++c) {
            char& ch = plain[r][c];
            if (ch == '*') {
                d.Ball = {r, c};
                ch = 'R';
            } else if (ch == 'T' || ch == 't') {
                d.Tapped = {r, c};
                ch = ch == 't' ? 'g' : '.';
            }
        }
        plainRows[r] = plain[r].c_str();
    }
    d.Board = testing::Line98Draw(plainRows);
    return d;
}

const std::array<const char*, kSize> kEmpty{".........", ".........", ".........",
                                            ".........", ".........", ".........",
                                            ".........", ".........", "........."};

// ---- the way a ball travels --------------------------------------------------------------

struct PathCase {
    const char* Name;
    std::array<const char*, kSize> Rows;
    int Distance;  // 0: no way
};

class PathSearchTable : public ::testing::TestWithParam<PathCase> {};

// The distance the search finds, and a way that steps cell by cell from the ball to the
// tapped cell over no big ball, as long as the distance.
TEST_P(PathSearchTable, FindsTheShortestWayRoundBigBalls) {
    const PathCase& p = GetParam();
    const Drawn d = Draw(p.Rows);
    // A missing mark would make PathSearch return 0 and pass for a case without a way, so the test
    // stops here.
    ASSERT_TRUE(OnBoard(d.Ball) && OnBoard(d.Tapped));
    Grid<Line98_StateEnum> matrix = StatesOf(d.Board);
    Grid<int> counting{};
    const int distance = PathSearch(matrix, counting, d.Tapped, d.Ball);
    EXPECT_EQ(distance, p.Distance);
    std::vector<Cell> path;
    // Called for blocked boards as well: a distance of 0 must give an empty path.
    Trace(counting, d.Ball, d.Tapped, distance, path);
    if (p.Distance == 0) {
        EXPECT_TRUE(path.empty());
        return;
    }
    // An ASSERT, because front() and back() may not be called on an empty vector. A way of 4 steps
    // has 5 cells, both ends included.
    ASSERT_EQ(path.size(), static_cast<size_t>(p.Distance + 1));
    EXPECT_EQ(path.front(), d.Ball);
    EXPECT_EQ(path.back(), d.Tapped);
    for (size_t i = 1; i < path.size(); ++i) {
        const Cell step = path[i] - path[i - 1];
        EXPECT_EQ(std::abs(step.x) + std::abs(step.y), 1) << "step " << i;
        // The loop starts past the ball, whose own cell is big, and this leaves out the tapped
        // cell, so the cells between them are checked.
        if (i + 1 < path.size()) {
            EXPECT_FALSE(IsBig(d.Board[path[i].x][path[i].y])) << "through a big ball at " << i;
        }
    }
}

// On an open board the distance is the row and column differences added: corner to corner is 8 + 8
// = 16. The one gap at (4,8) costs 12 steps to reach and 12 more to (8,0), so 24. The serpentine
// crosses 8 columns four times and goes down 8 rows, so 32 + 8 = 40. A ball that is part of the
// wall round the tapped cell is reached in 1, since its own cell is let through. In the winding
// board the ball gets as far as (8,0), where the big ball at (8,1) stops it.
INSTANTIATE_TEST_SUITE_P(
    Boards, PathSearchTable,
    ::testing::Values(PathCase{"NextDoor",
                               {".........", ".........", ".........", ".........", "....*T...",
                                ".........", ".........", ".........", "........."},
                               1},
                      PathCase{"CornerToCorner",
                               {"*........", ".........", ".........", ".........", ".........",
                                ".........", ".........", ".........", "........T"},
                               16},
                      PathCase{"SmallBallsDoNotBlock",
                               {".........", ".........", "rrrrrrrrr", ".........", "....*....",
                                ".........", "ggggggggg", ".........", "....T...."},
                               4},
                      PathCase{"TappedOnASmallBall",
                               {".........", ".........", ".........", ".........", "..*.....t",
                                ".........", ".........", ".........", "........."},
                               6},
                      PathCase{"WalledInBall",
                               {".........", ".........", ".........", "....G....", "...G*G...",
                                "....G....", ".........", ".........", "T........"},
                               0},
                      PathCase{"WalledInTappedCell",
                               {".........", ".........", ".........", "....G....", "...GTG...",
                                "....G....", ".........", ".........", "*........"},
                               0},
                      PathCase{"BallInTheWallOfTheTappedCell",
                               {".........", ".........", ".........", "....G....", "...GT*...",
                                "....G....", ".........", ".........", "........."},
                               1},
                      PathCase{"DetourThroughTheOneGap",
                               {"*........", ".........", ".........", ".........", "BBBBBBBB.",
                                ".........", ".........", ".........", "T........"},
                               24},
                      PathCase{"BoardCutInTwo",
                               {"*........", ".........", ".........", ".........", "BBBBBBBBB",
                                ".........", ".........", ".........", "T........"},
                               0},
                      PathCase{"Winding",
                               {"*.B...B..", ".BB.B.B.B", "....B...B", "BBBBBBB.B", "......B.B",
                                ".BBBB.B.B", ".B..B...B", ".B.TBBBBB", ".B......."},
                               0},
                      PathCase{"Serpentine",
                               {"*........", "BBBBBBBB.", ".........", ".BBBBBBBB", ".........",
                                "BBBBBBBB.", ".........", ".BBBBBBBB", "T........"},
                               40}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.Name); });

// Of the shortest ways, the trace takes at each step the first of next row, next column,
// previous row, previous column that is one step nearer.
TEST(Line98Path, TraceTakesTheFirstNeighbourInStepOrder) {
    Drawn d = Draw({"*........", ".........", "..T......", ".........", ".........", ".........",
                    ".........", ".........", "........."});
    Grid<Line98_StateEnum> matrix = StatesOf(d.Board);
    Grid<int> counting{};
    // Distances count from the tapped cell (2,2), so the ball at (0,0) gets 4, and (1,0) and (0,1)
    // both get 3.
    const int distance = PathSearch(matrix, counting, d.Tapped, d.Ball);
    ASSERT_EQ(distance, 4);
    std::vector<Cell> path;
    Trace(counting, d.Ball, d.Tapped, distance, path);
    // At each tie the next row wins: (1,0) over (0,1), then (2,0) over (1,1). From (2,0) the cell
    // below is 3 away, not 1, so the way turns right.
    EXPECT_EQ(path, (std::vector<Cell>{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}));
}

// ---- lines of five -----------------------------------------------------------------------

struct LineCase {
    const char* Name;
    std::array<const char*, kSize> Rows;
    size_t Broken;  // cells listed
};

class LineSearchTable : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineSearchTable, ListsEveryBallOfEveryLineOnce) {
    const LineCase& p = GetParam();
    const Drawn d = Draw(p.Rows);
    std::vector<Cell> list;
    LineSearch(d.Board, list);
    // The count alone would also fit a list with one ball missing and another doubled, so the loop
    // checks each entry for a big ball and each pair for difference.
    EXPECT_EQ(list.size(), p.Broken);
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_TRUE(IsBig(d.Board[list[i].x][list[i].y])) << i;
        for (size_t j = 0; j < i; ++j) EXPECT_NE(list[i], list[j]) << "listed twice: " << i;
    }
}

// The counts are those left after overlapping windows are merged: six in a row fill 2 windows, 10
// entries and 6 cells, and a whole row fills 5 windows, 25 entries and 9 cells. A row and a column
// that cross give 5 + 5 - 1 = 9. The two lines going up to the right start at (4,0) and (4,4), in
// the first row from which five cells fit upwards. A small fifth ball or a foreign colour in the
// middle leaves nothing listed.
INSTANTIATE_TEST_SUITE_P(
    Boards, LineSearchTable,
    ::testing::Values(LineCase{"RowOfFive",
                               {".........", ".........", "..RRRRR..", ".........", ".........",
                                ".........", ".........", ".........", "........."},
                               5},
                      LineCase{"RowOfSix",
                               {".........", ".........", ".........", ".........", "...GGGGGG",
                                ".........", ".........", ".........", "........."},
                               6},
                      LineCase{"WholeRow",
                               {".........", ".........", ".........", ".........", ".........",
                                ".........", ".........", ".........", "BBBBBBBBB"},
                               9},
                      LineCase{"ColumnOfFive",
                               {"........Y", "........Y", "........Y", "........Y", "........Y",
                                ".........", ".........", ".........", "........."},
                               5},
                      LineCase{"RowAndColumnSharingABall",
                               {".........", "....P....", "....P....", "..PPPPP..", "....P....",
                                "....P....", ".........", ".........", "........."},
                               9},
                      LineCase{"DownToTheRight",
                               {".........", ".........", ".........", ".........", "V........",
                                ".V.......", "..V......", "...V.....", "....V...."},
                               5},
                      LineCase{"UpToTheRightFromTheLastStartRow",
                               {"....O....", "...O.....", "..O......", ".O.......", "O........",
                                ".........", ".........", ".........", "........."},
                               5},
                      LineCase{"UpToTheRightIntoTheCorner",
                               {"........B", ".......B.", "......B..", ".....B...", "....B....",
                                ".........", ".........", ".........", "........."},
                               5},
                      LineCase{"TwoLinesOfTwoColours",
                               {"RRRRR....", ".........", ".........", ".........", ".........",
                                ".........", ".........", ".........", "....GGGGG"},
                               10},
                      LineCase{"FourAndASmallBall",
                               {".........", ".........", ".........", ".........", "..RRRRr..",
                                ".........", ".........", ".........", "........."},
                               0},
                      LineCase{"FiveOfTwoColours",
                               {".........", ".........", ".........", ".........", "..RRGRR..",
                                ".........", ".........", ".........", "........."},
                               0},
                      LineCase{"FourInEachDirection",
                               {"RRRR.....", "R........", "R...R....", "R....R...", ".....GR..",
                                ".........", ".........", ".........", "........."},
                               0}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.Name); });

// A row and a column that cross: the row's five first, then the column's other four.
TEST(Line98Lines, CrossingLinesKeepTheSharedBallAtItsFirstPlace) {
    Drawn d = Draw({".........", "....P....", "....P....", "..PPPPP..", "....P....", "....P....",
                    ".........", ".........", "........."});
    std::vector<Cell> list;
    LineSearch(d.Board, list);
    // The column's window begins at (1,4) and comes to (3,4) third, but the row has listed that
    // cell already, so 10 entries shrink to 9 and the later one goes.
    EXPECT_EQ(list, (std::vector<Cell>{
                        {3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}, {1, 4}, {2, 4}, {4, 4}, {5, 4}}));
}

// ---- sowing ------------------------------------------------------------------------------

// Hands out scripted draws in turn (and counts them); past the end it gives 0.
struct Script {
    std::vector<int> Values;
    size_t Next = 0;
    // The range asked for is ignored, so scripted values must lie inside it themselves, or
    // SpawnBalls clamps them. Next rises even past the end, so it shows a draw too many.
    int operator()(int, int) { return Next < Values.size() ? Values[Next++] : (++Next, 0); }
};

TEST(Line98Sowing, BigBallsFirstThenSmallOnesOnTheEmptyCellsListedRowByRow) {
    Cells board = Draw(kEmpty).Board;
    // Takes (0,1) out of the list of empty cells, so its first entries are (0,0), (0,2), (0,3) and
    // so on.
    board[0][1] = {C::Blue, S::Big};
    // Big: the entry 0 (0,0) red, then the entry 1 of what is left ((0,2)... : (0,3)) green.
    // Small: the entry 0 (0,2) pink.
    Script draw{{0, 0, 1, 3, 0, 5}};
    // The script is passed as an lvalue and taken by reference, so the draws are counted in this
    // very object.
    SpawnBalls(board, 2, 1, draw);
    EXPECT_EQ(draw.Next, 6u);
    EXPECT_EQ(board[0][0], (Line98_BallState{C::Red, S::Big}));
    EXPECT_EQ(board[0][1], (Line98_BallState{C::Blue, S::Big}));
    // The list is built anew for the small balls; (0,2) is now its first entry, and colour index 5
    // is pink.
    EXPECT_EQ(board[0][2], (Line98_BallState{C::Pink, S::Small}));
    EXPECT_EQ(board[0][3], (Line98_BallState{C::Green, S::Big}));
    int filled = 0;
    for (auto& row : board)
        for (auto& s : row) filled += !IsEmpty(s);
    EXPECT_EQ(filled, 4);
}

// Fewer empty cells than balls: the sowing stops when none is left, drawing nothing more.
TEST(Line98Sowing, StopsWhenNoEmptyCellIsLeft) {
    Cells board{};
    for (auto& row : board) row.fill({C::Yellow, S::Big});
    board[2][3] = {};
    board[7][8] = {};
    // Empty are (2,3) and (7,8), in this order. Place 1 with colour 6 puts a big purple ball on
    // (7,8); place 0 with colour 4 puts a small blue one on (2,3), and the other two small balls
    // find no room.
    Script draw{{1, 6, 0, 4}};
    SpawnBalls(board, 1, 3, draw);
    EXPECT_EQ(draw.Next, 4u);
    EXPECT_EQ(board[7][8], (Line98_BallState{C::Purple, S::Big}));
    EXPECT_EQ(board[2][3], (Line98_BallState{C::Blue, S::Small}));
}

TEST(Line98Sowing, GrowingMakesEverySmallBallBigAndLeavesTheRest) {
    Drawn d = Draw({"r........", "..G......", ".........", ".........", "....v....", ".........",
                    ".........", ".........", "........b"});
    GrowSmallBalls(d.Board);
    EXPECT_EQ(d.Board[0][0], (Line98_BallState{C::Red, S::Big}));
    EXPECT_EQ(d.Board[1][2], (Line98_BallState{C::Green, S::Big}));
    EXPECT_EQ(d.Board[4][4], (Line98_BallState{C::Purple, S::Big}));
    EXPECT_EQ(d.Board[8][8], (Line98_BallState{C::Blue, S::Big}));
    EXPECT_TRUE(IsEmpty(d.Board[4][5]));
}

// ---- the full board ----------------------------------------------------------------------

TEST(Line98Lose, OnlyABoardOfBigBallsNoneOfThemBreakingIsLost) {
    Cells full{};
    // One colour fills the whole board, yet CheckLose calls it lost: it looks for big balls, not
    // for lines.
    for (auto& row : full) row.fill({C::Orange, S::Big});
    Grid<bool> none{};
    EXPECT_TRUE(CheckLose(full, none));

    Cells withEmpty = full;
    withEmpty[8][8] = {};
    EXPECT_FALSE(CheckLose(withEmpty, none));

    Cells withSmall = full;
    // A small ball can still be landed on, so the game goes on.
    withSmall[0][4] = {C::Red, S::Small};
    EXPECT_FALSE(CheckLose(withSmall, none));

    // Full, but a line is breaking: its cells are about to be free.
    Grid<bool> breaking{};
    breaking[3][3] = true;
    EXPECT_FALSE(CheckLose(full, breaking));
}

// ---- touches -----------------------------------------------------------------------------

struct TouchCase {
    float X, Y;
    int Row, Column;
};

TEST(Line98Touch, TouchesLandOnTheNearestCellWithHalvesToEven) {
    const TouchCase cases[] = {
        {0, 150, 4, 4},        // the board's centre
        {58.5f, 150, 4, 4},    // half a cell right: 0.5 rounds to 0
        {175.5f, 150, 4, 6},   // one and a half: 1.5 rounds to 2
        {-58.5f, 150, 4, 4},   // -0.5 rounds to 0
        {-175.5f, 150, 4, 2},  // -1.5 rounds to -2
        {0, 208.5f, 4, 4},     // half a cell up
        {0, -25.5f, 6, 4},     // one and a half down: row 4 + 2
        {-468, 618, 0, 0},     // the top left cell's centre
        {468, -318, 8, 8},     // the bottom right one's
        {600, 150, 4, 9},      // right of the board
        {0, 800, -2, 4},       // above it
    };
    for (const TouchCase& t : cases) {
        // With the centre offset 150 and cells 117 apart, y = -25.5 gives 175.5 / 117 = 1.5, which
        // rounds to 2 and row 6, while x = 600 gives about 5.13, so 5 and column 9. Points outside
        // are not clamped: y = 800 gives about -5.56, so -6 and row -2.
        const Cell c = TouchToCell({t.X, t.Y}, 150, 117);
        EXPECT_EQ(c, (Cell{t.Row, t.Column})) << t.X << ", " << t.Y;
    }
    EXPECT_FALSE(OnBoard(TouchToCell({600, 150}, 150, 117)));
}

TEST(Line98Touch, ScaleFollowsTheWayTheCanvasFitsTheScreen) {
    EXPECT_TRUE(IsMatchWidth(1080, 1920));  // 0.5625
    // Fitting by width gives 1080 / 1080 * 1920 / 10 = 192, so both ways of fitting agree at the
    // reference shape.
    EXPECT_FLOAT_EQ(TouchScale(IsMatchWidth(1080, 1920), 1080, 1920), 192);
    EXPECT_FALSE(IsMatchWidth(1440, 1920));  // 0.75: fits by height
    EXPECT_FLOAT_EQ(TouchScale(IsMatchWidth(1440, 1920), 1440, 1920), 192);
    EXPECT_TRUE(IsMatchWidth(720, 1600));  // 0.45: the canvas is 3 / 2 x 1600 high
    // The canvas height is 1080 / 720 * 1600 = 2400 units, and a tenth of it is 240.
    EXPECT_FLOAT_EQ(TouchScale(IsMatchWidth(720, 1600), 720, 1600), 240);
}

TEST(Line98Touch, CellsStandGridSizeApartWithRowZeroAtTheTop) {
    // Column 0 lies 4 * 117 = 468 left of the centre and row 0 as far above it. The touch case
    // (-468, 618) is the same cell with the board's offset of 150 added.
    EXPECT_EQ(CellPosition(0, 0, 117), (engine::Vector2{-468, 468}));
    EXPECT_EQ(CellPosition(8, 8, 117), (engine::Vector2{468, -468}));
    EXPECT_EQ(CellPosition(4, 4, 117), (engine::Vector2{0, 0}));
}

}  // namespace
}  // namespace games::line98
