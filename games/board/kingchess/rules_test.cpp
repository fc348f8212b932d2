// The chess rules as tables over board values: the starting pieces and their order, every
// kind's plates in generation order (blocked lines, captures, the board's edge), the
// pawn's steps and captures, and promotion.
#include "games/board/kingchess/rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/board/kingchess/test_util.h"

namespace games {
namespace {

using framework::SideEnum;
using kingchess::Board;
using kingchess::Plate;
using testing::ChessBoardOf;

// Plates as "x,y" and "x,y!" for captures, in generation order.
std::string Text(const std::vector<Plate>& plates) {
    std::string s;
    // The separator is left out while the text is empty, so no plates give an empty string, which
    // a case below expects.
    for (const Plate& p : plates)
        s += (s.empty() ? "" : " ") + std::to_string(p.X) + "," + std::to_string(p.Y) +
             (p.IsAttack ? "!" : "");
    return s;
}

// Indexes the list directly: entry 16 * side + i is a back-row piece and the pawns start eight
// later, so blue's pawn on x = 3 is 16 + 8 + 3 = 27. Swapping two placements fails the test even
// though the resulting board would be the same.
TEST(KingChessRules, TheStartingPiecesInTheOrderTheyAreMade) {
    const auto& p = kingchess::StartingPieces();
    const Chess_Enum back[8] = {Chess_Enum::Rook,   Chess_Enum::Rook,   Chess_Enum::Knight,
                                Chess_Enum::Knight, Chess_Enum::Bishop, Chess_Enum::Bishop,
                                Chess_Enum::Queen,  Chess_Enum::King};
    const int backX[8] = {0, 7, 1, 6, 2, 5, 3, 4};
    for (int side = 0; side < 2; ++side) {
        const SideEnum s = side == 0 ? SideEnum::Red : SideEnum::Blue;
        for (int i = 0; i < 8; ++i) {
            const auto& piece = p[static_cast<size_t>(16 * side + i)];
            EXPECT_EQ(piece.Side, s);
            EXPECT_EQ(piece.Kind, back[i]);
            EXPECT_EQ(piece.X, backX[i]);
            EXPECT_EQ(piece.Y, side == 0 ? 0 : 7);
            const auto& pawn = p[static_cast<size_t>(16 * side + 8 + i)];
            EXPECT_EQ(pawn.Kind, Chess_Enum::Pawn);
            EXPECT_EQ(pawn.X, i);
            EXPECT_EQ(pawn.Y, side == 0 ? 1 : 6);
        }
    }
}

// Each case draws a position, asks for one piece's plates and compares the whole text, so a
// missing plate, a wrong capture mark or a changed order fails.
TEST(KingChessRules, PlatesOfEveryKindInGenerationOrder) {
    struct Case {
        const char* Name;
        // Drawn with blue's back row on top, so Rows[0] is y = 7 and a piece on y stands in Rows[7
        // - y].
        const char* Rows[8];
        int X, Y;
        const char* Expected;
    };
    // In the first case the rook on 3,3 meets a blue knight on x = 6 to its right and takes it,
    // giving 4,3 5,3 6,3!, while to the left its own pawn on x = 1 ends the line after 2,3. The
    // knight on 1,0 has three offsets that stay on the board, 2,2 and 0,2 and 3,1, and its own
    // pawn on 3,1 removes the last.
    const std::vector<Case> cases = {
        {"a rook walks right, up, left, down; stops before its own, on the other side's",
         {"........", "...p....", "........", "........", ".P.R..n.", "........", "........",
          "........"},
         3,
         3,
         "4,3 5,3 6,3! 3,4 3,5 3,6! 2,3 3,2 3,1 3,0"},
        {"a bishop from the corner has one line",
         {"........", "........", "........", "....p...", "........", "........", "........",
          "B......."},
         0,
         0,
         "1,1 2,2 3,3 4,4!"},
        {"a queen's eight lines in order",
         {"........", "........", "........", "..ppp...", ".P.Q.P..", "........", "...P....",
          "........"},
         3,
         3,
         "4,3 3,4! 4,4! 2,3 3,2 2,2 1,1 0,0 2,4! 4,2 5,1 6,0"},
        {"a knight's points in order, off-board ones and its own side's skipped",
         {"........", "........", "........", "........", "........", "..p.....", "...P....",
          ".N......"},
         1,
         0,
         "2,2! 0,2"},
        {"a king steps round itself and may take what stands next to it",
         {"........", "........", "........", "...rr...", "...K....", "...P....", "........",
          "........"},
         3,
         3,
         "3,4! 2,3 2,2 2,4 4,3 4,2 4,4!"},
        {"a red pawn on its row: one step, then the double step",
         {"........", "........", "........", "........", "........", "........", "...P....",
          "........"},
         3,
         1,
         "3,2 3,3"},
        {"a red pawn blocked ahead still takes on both sides",
         {"........", "........", "........", "........", "........", "..pnb...", "...P....",
          "........"},
         3,
         1,
         "4,2! 2,2!"},
        {"with the square ahead free and the next taken, only one step",
         {"........", "........", "........", "........", "...n....", "........", "...P....",
          "........"},
         3,
         1,
         "3,2"},
        {"off its first row a red pawn has no double step",
         {"........", "........", "........", "........", "........", "...P....", "........",
          "........"},
         3,
         2,
         "3,3"},
        {"a blue pawn moves down, takes and double-steps from its own row",
         {"........", "p.......", ".R......", "........", "........", "........", "........",
          "........"},
         0,
         6,
         "0,5 1,5! 0,4"},
        {"a pawn on the edge column takes only inward",
         {"........", "........", "........", "........", "........", "pp......", "P.......",
          "........"},
         0,
         1,
         "1,2!"},
        {"a pawn never takes its own side",
         {"........", "........", "........", "........", "........", "..PPP...", "...P....",
          "........"},
         3,
         1,
         ""},
    };
    // Shared by the cases without being cleared here, so plates left over from one case would show
    // up in the next.
    std::vector<Plate> plates;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        kingchess::GeneratePlates(ChessBoardOf(c.Rows), c.X, c.Y, plates);
        EXPECT_EQ(Text(plates), c.Expected);
    }
}

TEST(KingChessRules, NoCheckAKingMayStepIntoAttack) {
    // The blue rook covers the whole x = 4 file; the red king may still step onto it.
    const char* rows[8] = {"....r...", "........", "........", "........",
                           "........", "........", "........", "...K...."};
    std::vector<Plate> plates;
    kingchess::GeneratePlates(ChessBoardOf(rows), 3, 0, plates);
    // Of the king's eight offsets the three with y = -1 fall off the board; 4,0 and 4,1 lie on the
    // rook's file and are still offered.
    EXPECT_EQ(Text(plates), "3,1 2,0 2,1 4,0 4,1");
}

TEST(KingChessRules, TheStartingPositionAndAnEmptySquare) {
    const Board b = kingchess::StartingBoard();
    std::vector<Plate> plates;
    kingchess::GeneratePlates(b, 1, 0, plates);  // red knight
    EXPECT_EQ(Text(plates), "2,2 0,2");
    // Both lines that stay on the board end at once, at the knight on 1,0 and the pawn on 0,1.
    kingchess::GeneratePlates(b, 0, 0, plates);  // red rook, boxed in
    EXPECT_TRUE(plates.empty());
    kingchess::GeneratePlates(b, 4, 6, plates);  // blue pawn
    EXPECT_EQ(Text(plates), "4,5 4,4");
    // The list still holds the pawn's two plates here, so an empty result also shows that
    // GeneratePlates clears it.
    kingchess::GeneratePlates(b, 4, 4, plates);  // nothing there
    EXPECT_TRUE(plates.empty());
}

// A red pawn on 0 and a blue one on 7 show that a side's own back row does not count, and the rook
// and the knight show that reaching the far row is not enough for those kinds.
TEST(KingChessRules, OnlyPawnsOnTheFarRowBecomeQueens) {
    struct Case {
        SideEnum Side;
        Chess_Enum Kind;
        int Y;
        bool Expected;
    };
    for (const Case& c : {Case{SideEnum::Red, Chess_Enum::Pawn, 7, true},
                          Case{SideEnum::Red, Chess_Enum::Pawn, 6, false},
                          Case{SideEnum::Red, Chess_Enum::Pawn, 0, false},
                          Case{SideEnum::Blue, Chess_Enum::Pawn, 0, true},
                          Case{SideEnum::Blue, Chess_Enum::Pawn, 7, false},
                          Case{SideEnum::Red, Chess_Enum::Rook, 7, false},
                          Case{SideEnum::Blue, Chess_Enum::Knight, 0, false}}) {
        // The message casts the kind to a number because a scoped enum has no stream output of its
        // own.
        EXPECT_EQ(kingchess::BecomesQueen(c.Side, c.Kind, c.Y), c.Expected)
            << framework::ToString(c.Side) << " " << static_cast<int>(c.Kind) << " " << c.Y;
    }
}

}  // namespace
}  // namespace games
