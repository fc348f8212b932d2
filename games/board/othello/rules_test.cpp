// The reversi rules as tables over board values: each direction and edge, moves that
// close several lines, the turn scan the bot chooses from, and the bot's picks.
#include "games/board/othello/rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/board/othello/test_util.h"

namespace games {
namespace {

using othello::Board;
using othello::ValidPos;
using testing::BoardOf;
using State = Othello_StateEnum;
using framework::BotLevel;

// Writes a board back in the letters BoardOf reads, so that a failed comparison prints rows a
// person can read.
std::vector<std::string> Rows(const Board& b) {
    std::vector<std::string> out;
    for (const auto& row : b) {
        std::string s;
        for (State st : row) s += st == State::Red ? 'R' : st == State::Blue ? 'B' : '.';
        out.push_back(s);
    }
    return out;
}

int Dir(const std::string& name) {
    for (int d = 0; d < 8; ++d)
        if (name == othello::kDirections[static_cast<size_t>(d)].Name) return d;
    // An unknown name gives -1, which is no valid index for FlipsInDirection, so the names in the
    // case tables must match kDirections exactly.
    return -1;
}

// Red to move from the empty centre cell (3, 3) of a board whose lines run out in
// every direction.
TEST(OthelloRules, EachDirectionCountsOnlyARunClosedByTheMover) {
    struct Case {
        const char* Direction;
        // Row 0 is the top of the picture, so "Top" cases put their pieces in rows 0 to 2 and
        // "Down" cases in rows 4 to 7. Cell (3, 3) stays empty throughout.
        const char* Rows[8];
        int Expected;
    };
    const std::vector<Case> cases = {
        {"Right",
         {"........", "........", "........", "....BBR.", "........", "........", "........",
          "........"},
         2},
        {"Left",
         {"........", "........", "........", "RBB.....", "........", "........", "........",
          "........"},
         2},
        {"Top",
         {"...R....", "...B....", "...B....", "........", "........", "........", "........",
          "........"},
         2},
        {"Down",
         {"........", "........", "........", "........", "...B....", "...R....", "........",
          "........"},
         1},
        {"TopRight",
         {"......R.", ".....B..", "....B...", "........", "........", "........", "........",
          "........"},
         2},
        {"TopLeft",
         {"R.......", ".B......", "..B.....", "........", "........", "........", "........",
          "........"},
         2},
        {"DownLeft",
         {"........", "........", "........", "........", "..B.....", ".B......", "R.......",
          "........"},
         2},
        {"DownRight",
         {"........", "........", "........", "........", "....B...", ".....B..", "......B.",
          ".......R"},
         3},
        // Runs that no mover's piece closes turn nothing.
        {"Right",
         {"........", "........", "........", "....BBBB", "........", "........", "........",
          "........"},
         0},
        {"Left",
         {"........", "........", "........", ".BB.....", "........", "........", "........",
          "........"},
         0},
        {"Top",
         {"...R....", "........", "...B....", "........", "........", "........", "........",
          "........"},
         0},
        // The mover's own piece next to the cell: nothing between, nothing turns.
        {"Down",
         {"........", "........", "........", "........", "...R....", "...B....", "...R....",
          "........"},
         0},
    };
    for (const Case& c : cases) {
        // Directions repeat in the table; row 3 is added to the trace because it tells the two
        // "Right" cases and the two "Left" cases apart.
        SCOPED_TRACE(std::string(c.Direction) + " " + c.Rows[3]);
        const Board b = BoardOf(c.Rows);
        EXPECT_EQ(othello::FlipsInDirection(b, 3, 3, Dir(c.Direction), State::Red), c.Expected);
        // The same lines with the colours swapped are blue's.
        Board swapped = b;
        // Swapping red and blue while leaving empty cells alone must not change a count. This runs
        // Opponent both ways without a second table.
        for (auto& row : swapped)
            for (State& s : row)
                s = s == State::Red ? State::Blue : s == State::Blue ? State::Red : s;
        EXPECT_EQ(othello::FlipsInDirection(swapped, 3, 3, Dir(c.Direction), State::Blue),
                  c.Expected);
    }
}

TEST(OthelloRules, CellsOnTheEdgeLookOnlyInward) {
    struct Case {
        // The cells tried are the four corners. From (0, 0) "DownRight" meets blue at (1, 1) and
        // red at (2, 2), which gives 1; "Top" steps to row -1 at once, so the loop never runs and
        // the result is 0.
        int Row, Column;
        const char* Direction;
        int Expected;
    };
    // Every edge cell has a blue neighbour inward closed by red, and nothing outward.
    const char* rows[8] = {"........", ".B....B.", "..R..R..", "........",
                           "........", "..R..R..", ".B....B.", "........"};
    const Board b = BoardOf(rows);
    const std::vector<Case> cases = {
        {0, 0, "DownRight", 1}, {0, 0, "Top", 0},      {0, 0, "Left", 0},
        {0, 0, "TopLeft", 0},   {0, 7, "DownLeft", 1}, {0, 7, "Right", 0},
        {0, 7, "TopRight", 0},  {7, 0, "TopRight", 1}, {7, 0, "Down", 0},
        {7, 0, "DownLeft", 0},  {7, 7, "TopLeft", 1},  {7, 7, "DownRight", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Row) + "," + std::to_string(c.Column) + " " + c.Direction);
        EXPECT_EQ(othello::FlipsInDirection(b, c.Row, c.Column, Dir(c.Direction), State::Red),
                  c.Expected);
    }
}

TEST(OthelloRules, TheOpeningOffersRedFourCellsInScanOrder) {
    othello::TurnScan scan;
    othello::ScanTurn(othello::StartingBoard(), State::Red, scan);
    // The piece counts come from the same pass as the candidates. The flips add up to 4 because
    // each of the four entries turns one piece: (2, 4), for example, goes down over blue at (3, 4)
    // to red at (4, 4).
    EXPECT_EQ(scan.Red, 2);
    EXPECT_EQ(scan.Blue, 2);
    EXPECT_EQ(scan.Flips, 4);
    EXPECT_EQ(scan.Candidates, (std::vector<ValidPos>{{2, 4, 1}, {3, 5, 1}, {4, 2, 1}, {5, 3, 1}}));
    // The scan object is used again on purpose of the check below: entries left from red's turn
    // would make the list longer than blue's four.
    othello::ScanTurn(othello::StartingBoard(), State::Blue, scan);
    EXPECT_EQ(scan.Candidates, (std::vector<ValidPos>{{2, 3, 1}, {3, 2, 1}, {4, 5, 1}, {5, 4, 1}}));
}

TEST(OthelloRules, ACellLegalInSeveralDirectionsHasOneEntryForEach) {
    // The empty cell (2, 2) has blue on all eight sides and a red piece two steps away in each
    // direction, so each line turns exactly one piece.
    const char* rows[8] = {"R.R.R...", ".BBB....", "RB.BR...", ".BBB....",
                           "R.R.R...", "........", "........", "........"};
    othello::TurnScan scan;
    othello::ScanTurn(BoardOf(rows), State::Red, scan);
    std::vector<ValidPos> at22;
    // Only the entries of (2, 2) matter here, so the check does not depend on what the scan says
    // about other cells.
    for (const ValidPos& v : scan.Candidates)
        if (v.Row == 2 && v.Column == 2) at22.push_back(v);
    // Eight entries of 1, not one entry of 8: the scan keeps directions apart, and the greedy pick
    // compares these single values.
    EXPECT_EQ(at22.size(), 8u);
    for (const ValidPos& v : at22) EXPECT_EQ(v.Flips, 1);
}

TEST(OthelloRules, AMoveTurnsEveryClosedLineUpToItsFirstClosingPiece) {
    struct Case {
        const char* Name;
        const char* Before[8];
        int Row, Column;
        const char* After[8];
        // The order is part of the contract, since a caller may show each turn as it is reported:
        // directions in table order, and outward within each direction.
        std::vector<std::pair<int, int>> Turned;  // in the order they turn
    };
    // In the first case the move is at (3, 3). "Right" passes two blues and meets the empty (3,
    // 6), so the red at (3, 7) does not count, and "Left" runs off the board. "TopRight" turns (2,
    // 4), "Top" turns (2, 3) and (1, 3), and "DownLeft" turns (4, 2). The After boards keep the
    // played cell empty, because Flip leaves it to the caller.
    const std::vector<Case> cases = {
        {"three lines at once; an open line and a line into an empty cell stay",
         {"...R....", "...B.R..", "...BB...", "BBB.BB.R", "..B.....", ".R......", "........",
          "........"},
         3,
         3,
         {"...R....", "...R.R..", "...RR...", "BBB.BB.R", "..R.....", ".R......", "........",
          "........"},
         {{2, 4}, {2, 3}, {1, 3}, {4, 2}}},
        {"only the pieces before the first closing piece turn",
         {"........", "........", "........", "...BBRBR", "........", "........", "........",
          "........"},
         3,
         2,
         {"........", "........", "........", "...RRRBR", "........", "........", "........",
          "........"},
         {{3, 3}, {3, 4}}},
        {"a line closed at the far edge turns whole",
         {"........", "........", "........", "........", "........", "........", "........",
          ".BBBBBBR"},
         7,
         0,
         {"........", "........", "........", "........", "........", "........", "........",
          ".RRRRRRR"},
         {{7, 1}, {7, 2}, {7, 3}, {7, 4}, {7, 5}, {7, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Board b = BoardOf(c.Before);
        std::vector<std::pair<int, int>> turned;
        // The callback records the cells, which checks the order; the board comparison alone would
        // accept the turns in any order.
        othello::Flip(b, c.Row, c.Column, State::Red, [&](int r, int col) {
            turned.push_back({r, col});
        });
        EXPECT_EQ(Rows(b), Rows(BoardOf(c.After)));
        EXPECT_EQ(turned, c.Turned);
    }
}

TEST(OthelloRules, NoMoveOnAFullBoardOrWithOneColourGone) {
    // Four blocks of 16 cells give each side 32. With no empty cell the scan never looks along a
    // line, so the result is the same for both movers.
    const char* full[8] = {"RRRRBBBB", "RRRRBBBB", "RRRRBBBB", "RRRRBBBB",
                           "BBBBRRRR", "BBBBRRRR", "BBBBRRRR", "BBBBRRRR"};
    // With red alone on the board both movers are stuck for different reasons: red finds no blue
    // piece to turn, and blue has no piece to close a run of red.
    const char* redOnly[8] = {"RRR.....", "........", "...R....", "........",
                              "........", "........", "........", "......RR"};
    othello::TurnScan scan;
    for (State mover : {State::Red, State::Blue}) {
        othello::ScanTurn(BoardOf(full), mover, scan);
        EXPECT_EQ(scan.Flips, 0);
        EXPECT_TRUE(scan.Candidates.empty());
        EXPECT_EQ(scan.Red, 32);
        EXPECT_EQ(scan.Blue, 32);
        othello::ScanTurn(BoardOf(redOnly), mover, scan);
        EXPECT_TRUE(scan.Candidates.empty());
        // The count is 3 + 1 + 2 pieces, and it must hold even when no move is found.
        EXPECT_EQ(scan.Red, 6);
    }
}

TEST(OthelloRules, CornersAndEdges) {
    int corners = 0, edges = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            // Each true result adds 1, so the sums count the cells that pass.
            corners += othello::IsCorner(r, c);
            edges += othello::IsEdge(r, c);
            EXPECT_FALSE(othello::IsCorner(r, c) && othello::IsEdge(r, c));
        }
    EXPECT_EQ(corners, 4);
    // The outer ring of an 8 by 8 board has 28 cells; taking off the 4 corners leaves 24.
    EXPECT_EQ(edges, 24);
    EXPECT_TRUE(othello::IsEdge(0, 3));
    EXPECT_TRUE(othello::IsEdge(5, 7));
    EXPECT_FALSE(othello::IsEdge(1, 1));
}

TEST(OthelloBotPick, EachLevelPicksByItsRule) {
    struct Case {
        const char* Name;
        std::vector<ValidPos> List;
        BotLevel Level;
        ValidPos Expected;
    };
    // The corner (7, 7) turns only 1 and stands behind the edge entry (2, 0) and the entry that
    // turns 5, so neither flips nor list order alone could select it.
    const std::vector<ValidPos> mixed = {{1, 1, 5}, {2, 0, 1}, {3, 3, 2}, {7, 7, 1}, {0, 3, 1}};
    // Two edge entries are present: (2, 7) turns 1 and (1, 0) turns 2. Hard must return the
    // earlier one although the later one turns more.
    const std::vector<ValidPos> noCorner = {{1, 1, 5}, {2, 7, 1}, {1, 0, 2}, {3, 3, 2}};
    // No corner or edge here, so Hard falls through both searches to the greatest flips, 4.
    const std::vector<ValidPos> inner = {{2, 2, 1}, {3, 5, 4}, {5, 5, 2}};
    const std::vector<Case> cases = {
        {"easy takes the most flips, corner or not", mixed, BotLevel::Easy, {1, 1, 5}},
        {"normal takes the corner", mixed, BotLevel::Normal, {7, 7, 1}},
        {"hard takes the corner before the edges", mixed, BotLevel::Hard, {7, 7, 1}},
        {"without a corner hard takes the first edge entry in list order",
         noCorner,
         BotLevel::Hard,
         {2, 7, 1}},
        {"without a corner normal is greedy", noCorner, BotLevel::Normal, {1, 1, 5}},
        {"with neither hard is greedy", inner, BotLevel::Hard, {3, 5, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A draw that returns 0 makes the greedy result the first of the best entries, so the
        // expected values are fixed.
        const ValidPos* p = othello::BotPick(c.List, c.Level, [](int) { return 0; });
        // Stops the test before the null pointer would be read on the next line.
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(*p, c.Expected);
    }
    // An empty list means there is no move, and each level has to report that with null instead of
    // asking for a draw.
    for (BotLevel level : {BotLevel::Easy, BotLevel::Normal, BotLevel::Hard})
        EXPECT_EQ(othello::BotPick({}, level, [](int) { return 0; }), nullptr);
}

TEST(OthelloBotPick, TheGreedyDrawIsAmongEntriesNotCells) {
    // (2, 2) is best in two directions, (5, 5) in one: three entries to draw from.
    const std::vector<ValidPos> list = {{1, 1, 1}, {2, 2, 3}, {2, 2, 3}, {4, 4, 2}, {5, 5, 3}};
    // Holds the size offered to each draw, which shows how many entries were tied for best.
    std::vector<int> counts;
    std::vector<ValidPos> picked;
    // The entry with 1 is dropped when the first 3 arrives, and the entry with 2 is passed over.
    // Indices 1, 2 and 4 remain, so draws 0, 1 and 2 give (2, 2), (2, 2) and (5, 5): each entry is
    // reached once, and (2, 2) gets two of the three chances.
    for (int k = 0; k < 3; ++k) {
        const ValidPos* p = othello::GreedyPick(list, [&](int n) {
            counts.push_back(n);
            return k;
        });
        picked.push_back(*p);
    }
    EXPECT_EQ(counts, (std::vector<int>{3, 3, 3}));
    EXPECT_EQ(picked, (std::vector<ValidPos>{{2, 2, 3}, {2, 2, 3}, {5, 5, 3}}));
}

}  // namespace
}  // namespace games
