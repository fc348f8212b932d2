// The tile-pair board's rules on small drawn boards: which cells can be joined, by which
// path and through which corners (around the outside ring too), which pair the check
// finds first; the level file's reading; and every shipped level cleared by those rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "framework/save_and_load_data.h"
#include "framework/testing/game_test_app.h"
#include "games/solo/pikachu/grid.h"
#include "games/solo/pikachu/level.h"

namespace games {
namespace {

using engine::Vector2Int;

// A board drawn as rows from the top, one character a cell: '.' empty, a letter a card
// of that picture. Its cells are x = 1 (left) .. width, y = 1 (bottom) .. height.
Pikachu_Grid Drawn(const std::vector<std::string>& rows) {
    Pikachu_Grid g;
    g.Column = static_cast<int>(rows.size());
    g.Row = static_cast<int>(rows[0].size());
    // This must come after the size is set and before any card is placed, since a table without
    // cells takes no writes.
    g.ClearTable();
    // Drawn rows run downward while y runs upward: on a board of 3 rows the first is y = 3 and the
    // last y = 1. 'A' becomes id 0, which is still distinct from the empty -1.
    for (int i = 0; i < g.Column; ++i)
        for (int j = 0; j < g.Row; ++j)
            if (const char c = rows[static_cast<size_t>(i)][static_cast<size_t>(j)]; c != '.')
                g.Table.Set(j + 1, g.Column - i, c - 'A');
    return g;
}

TEST(PikachuPath, PairsJoinByTheFirstPathInTheSearchOrder) {
    struct Case {
        const char* What;
        std::vector<std::string> Board;
        Vector2Int A, B;
        Pikachu_Join Join;
        Vector2Int Point3, Point4;  // checked for the turns the join has
    };
    // In ABBA the rightward walk stops at the B on (2, 1), and the leftward one finds only (0, 1),
    // in the partner's own row, where the one-turn test refuses. Upward, (1, 2) reaches (4, 1)
    // through (4, 2). In the column walled in on both sides, the way round the ring by (2, 4), (4,
    // 4), (4, 0) and (2, 0) would take four turns.
    const Case cases[] = {
        {"neighbours across", {"....", ".AA.", "...."}, {2, 2}, {3, 2}, Pikachu_Join::Straight},
        {"neighbours up", {"....", ".A..", ".A.."}, {2, 2}, {2, 1}, Pikachu_Join::Straight},
        {"a row with a gap", {"A..A"}, {1, 1}, {4, 1}, Pikachu_Join::Straight},
        {"a row blocked: round the ring, upward before downward", {"ABBA"}, {1, 1}, {4, 1},
         Pikachu_Join::TwoTurns, {4, 2}, {1, 2}},
        {"the top row full between: over the ring above",
         {"ABBA", "CCCC"}, {1, 2}, {4, 2}, Pikachu_Join::TwoTurns, {4, 3}, {1, 3}},
        {"one turn: the corner in the left card's column first",
         {"...A", "....", "A..."}, {1, 1}, {4, 3}, Pikachu_Join::OneTurn, {1, 3}},
        {"one turn: that corner taken, the one in its row", {"B..A", "....", "A..."}, {1, 1}, {4, 3},
         Pikachu_Join::OneTurn, {4, 1}},
        {"one turn from the right card alike", {"...A", "....", "A..."}, {4, 3}, {1, 1},
         Pikachu_Join::OneTurn, {1, 3}},
        {"a column with a card between, free on both sides: rightward",
         {"...", ".A.", ".B.", ".A."}, {2, 3}, {2, 1}, Pikachu_Join::TwoTurns, {3, 1}, {3, 3}},
        {"the same with the right side blocked: leftward",
         {"...", ".AC", ".BC", ".AC"}, {2, 3}, {2, 1}, Pikachu_Join::TwoTurns, {1, 1}, {1, 3}},
        {"a column walled in on both sides",
         {"CAC", "CBC", "CAC"}, {2, 3}, {2, 1}, Pikachu_Join::None},
        {"boxed in", {"CCC", "CAC", "CCC", "CAC", "CCC"}, {2, 4}, {2, 2}, Pikachu_Join::None},
        {"the same card twice", {"....", ".A..", "...."}, {2, 2}, {2, 2}, Pikachu_Join::None},
        {"three turns needed", {"BBBBB", "BA.CB", "BCCCB", "BC.AB", "BBBBB"}, {2, 4}, {4, 2},
         Pikachu_Join::None},
    };
    for (const Case& c : cases) {
        Pikachu_Grid g = Drawn(c.Board);
        EXPECT_EQ(g.Join(c.A, c.B), c.Join) << c.What;
        // A straight join writes no corner and a one-turn join leaves Point_4 alone, so each field
        // is compared only where the join sets it.
        if (c.Join == Pikachu_Join::OneTurn || c.Join == Pikachu_Join::TwoTurns) {
            EXPECT_EQ(g.Point_3, c.Point3) << c.What;
        }
        if (c.Join == Pikachu_Join::TwoTurns) {
            EXPECT_EQ(g.Point_4, c.Point4) << c.What;
        }
    }
}

TEST(PikachuPath, StraightTestsLookOnlyBetweenTheEndsAndRefuseTheWrongLine) {
    Pikachu_Grid g = Drawn({"A.A", "BBB"});
    EXPECT_TRUE(g.IsCheckLineY(1, 3, 2, 2)) << "ends hold cards, the middle is free";
    EXPECT_FALSE(g.IsCheckLineY(1, 3, 1, 1)) << "the bottom row is full between";
    EXPECT_TRUE(g.IsCheckLineY(1, 2, 1, 1)) << "neighbours: nothing between";
    EXPECT_FALSE(g.IsCheckLineY(2, 2, 1, 1)) << "one cell";
    EXPECT_FALSE(g.IsCheckLineY(1, 3, 1, 2)) << "different rows";
    EXPECT_TRUE(g.IsCheckLineX(1, 2, 1, 1));
    EXPECT_FALSE(g.IsCheckLineX(1, 1, 1, 1));
    EXPECT_FALSE(g.IsCheckLineX(1, 2, 1, 2)) << "different columns";
    EXPECT_FALSE(g.IsCheckDiagonal({1, 2}, {3, 2})) << "one turn needs two lines";
}

TEST(PikachuPath, TheCheckFindsTheFirstPairInCellOrderOrNone) {
    // Scanned by x, then y, then the partner by x, then y: the bottom-left card's pair
    // wins, here joined round the ring below.
    Pikachu_Grid g = Drawn({"B..B", "A..A", "CAC."});
    // A and B each have a straight pair here, yet the C at (1, 1) is scanned first and its partner
    // needs two turns: cell order decides, not the shape of the path.
    ASSERT_TRUE(g.IsCheckTable());
    EXPECT_EQ(g.FirstGridPos, (Vector2Int{1, 1}));
    EXPECT_EQ(g.SecondGridPos, (Vector2Int{3, 1}));
    // The upward try from (1, 1) sets Point_3 to (3, 2) and is then refused, because (1, 2) holds
    // a card; the downward try through (1, 0) overwrites it with (3, 0).
    EXPECT_EQ(g.Point_4, (Vector2Int{1, 0}));
    EXPECT_EQ(g.Point_3, (Vector2Int{3, 0}));
    // Pictures that never repeat, or repeat walled in: no pair.
    EXPECT_FALSE(Drawn({"ABC", "DEF"}).IsCheckTable());
    Pikachu_Grid empty;
    empty.ClearTable();
    EXPECT_FALSE(empty.IsCheckTable()) << "a board with no cards";
}

TEST(PikachuLevelFile, TheFirstRowIsTheTopAndTheFirstValueTheRightmostCell) {
    PikachuLevel l = PikachuLevel::Empty();
    l.BoardData[0][0] = true;   // top right
    l.BoardData[11][7] = true;  // bottom left
    const std::string text = PikachuLevel_ToJson(l);
    EXPECT_EQ(text.find(' '), std::string::npos) << "compact";
    // The first 27 characters reach into the third value, so the true at [0][0] must be the first
    // one in the text.
    EXPECT_EQ(text.substr(0, 27), "{\"BoardData\":[[true,false,f");
    PikachuLevelRead back = PikachuLevel_Parse(text);
    ASSERT_TRUE(back.Level) << back.Error;
    EXPECT_EQ(back.Level->BoardData, l.BoardData);
    EXPECT_EQ(back.Level->CardCount(), 2);
}

TEST(PikachuLevelFile, UnplayableFilesAreRefusedWithTheReason) {
    const std::string row8 = "[false,false,false,false,false,false,false,false]";
    const std::string pair = "[true,true,false,false,false,false,false,false]";
    // Only the first row varies and the others are empty, so a board's card count is that of its
    // first row. The extra member checks that other names are ignored.
    auto board = [&](const std::string& first, int rows = 12) {
        std::string s = "{\"BoardData\":[" + first;
        for (int i = 1; i < rows; ++i) s += "," + row8;
        return s + "],\"Other\":1}";
    };
    struct Case {
        std::string Text;
        const char* Reason;  // empty: read
    };
    // The first case is a board with nothing wrong, which shows that the later refusals come from
    // what each case changes.
    const Case cases[] = {
        {board(pair), ""},
        {"", "empty"},
        {"{\"BoardData\":", "not JSON"},
        {"[1,2]", "no BoardData"},
        {"{\"Other\":[]}", "no BoardData"},
        {board(pair, 11), "not 12 rows"},
        {board("[true,true]"), "not 8 values"},
        {board("[1,1,0,0,0,0,0,0]"), "not true or false"},
        {board(row8), "no cards"},
        {board("[true,true,true,false,false,false,false,false]"), "odd number of cards (3)"},
    };
    for (const Case& c : cases) {
        PikachuLevelRead r = PikachuLevel_Parse(c.Text);
        if (*c.Reason == 0) {
            EXPECT_TRUE(r.Level) << c.Text << ": " << r.Error;
        } else {
            EXPECT_FALSE(r.Level) << c.Text;
            EXPECT_NE(r.Error.find(c.Reason), std::string::npos) << c.Text << ": " << r.Error;
        }
    }
}

// Every shipped level reads, has an even number of cards, and is cleared by taking the
// pair the board's check finds, with pictures dealt and shuffled as the board deals them,
// and a reshuffle whenever no pair is left.
TEST(PikachuLevelFile, EveryShippedLevelIsClearedByTheBoardsRules) {
    framework::testing::GameTestApp app;
    for (int n = 0; n < 10; ++n) {
        const std::string path = "PikachuLevel/Level_" + std::to_string(n);
        PikachuLevelRead read = PikachuLevel_Parse(framework::SaveAndLoadData::LoadDataFromResource(path));
        ASSERT_TRUE(read.Level) << path << ": " << read.Error;
        for (unsigned seed = 1; seed <= 5; ++seed) {
            // std::mt19937 gives the same numbers for a seed everywhere, but how std::shuffle uses
            // them is left to the library, so a seed's board can differ between platforms.
            std::mt19937 rng(seed);
            Pikachu_Grid g;
            // The grid's default size, 8 across and 12 down, matches the file's 12 rows of 8
            // values.
            g.ClearTable();
            std::vector<Vector2Int> cells;
            // The file starts at the top right, so [0][0] is the cell (8, 12) and [11][7] is (1,
            // 1).
            for (int i = 0; i < 12; ++i)
                for (int j = 0; j < 8; ++j)
                    if (read.Level->BoardData[static_cast<size_t>(i)][static_cast<size_t>(j)])
                        cells.push_back({8 - j, 12 - i});
            // Each even place draws a picture and the odd place after it copies it, so draws of 3
            // and 7 give 3, 3, 7, 7. Every picture then appears an even number of times, which
            // relies on the even card count PikachuLevel_Parse insists on.
            std::vector<int> ids(cells.size());
            for (size_t k = 0; k < ids.size(); ++k)
                ids[k] = k % 2 == 0 ? static_cast<int>(rng() % 12) : ids[k - 1];
            std::shuffle(ids.begin(), ids.end(), rng);
            for (size_t k = 0; k < cells.size(); ++k) g.Table.Set(cells[k], ids[k]);
            int left = static_cast<int>(cells.size()), shuffles = 0;
            // The cap makes a board that stays stuck fail the check below instead of looping
            // forever.
            while (left > 0 && shuffles < 200) {
                if (!g.IsCheckTable()) {
                    // Only the ids move: both loops skip the same emptied cells in the same order,
                    // so k uses up rest exactly and the gaps stay where they were.
                    std::vector<int> rest;
                    for (Vector2Int c : cells)
                        if (!g.Table.IsEmpty(c)) rest.push_back(g.Table.Get(c));
                    std::shuffle(rest.begin(), rest.end(), rng);
                    size_t k = 0;
                    for (Vector2Int c : cells)
                        if (!g.Table.IsEmpty(c)) g.Table.Set(c, rest[k++]);
                    ++shuffles;
                    continue;
                }
                // The successful check has just left two equal pictures in these fields; taking
                // both keeps each picture's count even, so no card is left without a partner.
                g.Table.Set(g.FirstGridPos, -1);
                g.Table.Set(g.SecondGridPos, -1);
                left -= 2;
            }
            EXPECT_EQ(left, 0) << path << " seed " << seed << " after " << shuffles << " shuffles";
        }
    }
}

}  // namespace
}  // namespace games
