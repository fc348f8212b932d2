// Othello matches through the menu, as players play them: the opening, presses that do
// and do not move, passes, the end in each of its ways, and whole matches to the panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/time.h"
#include "games/board/othello/test_util.h"

namespace games {
namespace {

using engine::Vector2Int;
using testing::BoardOf;
using testing::OthelloApp;
using State = Othello_StateEnum;

std::string ActiveScene() {
    return engine::SceneManager::GetActiveScene().name;
}

TEST(OthelloMatch, TheOpeningMarksFourCellsAndAMoveTurnsOnePiece) {
    OthelloApp app;
    // Before play: the four starting pieces, 2 • 2, and no cell takes a press.
    EXPECT_EQ(app.LastScore(), "2 2");
    EXPECT_TRUE(app.Marked().empty());
    EXPECT_EQ(app.Piece(3, 3)->StateEnum, State::Red);
    EXPECT_EQ(app.Piece(3, 4)->StateEnum, State::Blue);
    ASSERT_TRUE(app.StartTwoPlayers());
    EXPECT_TRUE(app.Gm()->IsRedTurn);
    EXPECT_TRUE(app.RedBannerShown());
    EXPECT_FALSE(app.BlueBannerShown());
    const std::vector<Vector2Int> opening = {{2, 4}, {3, 5}, {4, 2}, {5, 3}};
    EXPECT_EQ(app.Marked(), opening);
    for (Vector2Int c : opening) EXPECT_TRUE(app.Hinted(c.x, c.y));
    EXPECT_FALSE(app.Hinted(2, 3));

    // An unmarked empty cell and a taken cell do nothing.
    const int scores = app.Hub().Count("OnSetScore");
    app.Press(0, 0);
    app.Press(3, 4);
    EXPECT_EQ(app.Hub().Count("OnSetScore"), scores);
    EXPECT_TRUE(app.Gm()->IsRedTurn);
    EXPECT_EQ(app.CountSound("Othello_RedFlip"), 0);

    app.Press(2, 4);
    EXPECT_EQ(app.LastScore(), "4 1");
    EXPECT_EQ(app.CountSound("Othello_RedFlip"), 1);
    EXPECT_FALSE(app.Gm()->IsRedTurn);
    EXPECT_TRUE(app.BlueBannerShown());
    EXPECT_FALSE(app.RedBannerShown());
    // Blue's cells are marked and hinted in blue; red's hints are gone.
    EXPECT_EQ(app.Marked(), (std::vector<Vector2Int>{{2, 3}, {2, 5}, {4, 5}}));
    EXPECT_FALSE(app.Hinted(3, 5));
    EXPECT_EQ(app.Ghost(2, 3)->SelfImage->GetSprite(), app.Ghost(2, 3)->Blue);
    // The placed piece and the turned one show red once they have turned over.
    app.StepSeconds(0.35);
    for (Vector2Int c : {Vector2Int{2, 4}, Vector2Int{3, 4}}) {
        Othello_Pieces* p = app.Piece(c.x, c.y);
        EXPECT_EQ(p->StateEnum, State::Red);
        EXPECT_EQ(p->SelfImage->GetSprite(), p->Red);
        EXPECT_NEAR(p->transform()->LocalEulerAngles().y, 0, 1e-3f);
    }
    EXPECT_EQ(app.Board()->At(2, 4), State::Red);
    EXPECT_EQ(app.Board()->At(3, 4), State::Red);
    // Blue's press plays blue's sound.
    app.Press(2, 5, 6);
    EXPECT_EQ(app.CountSound("Othello_BlueFlip"), 1);
    EXPECT_EQ(app.LastScore(), "3 3");
}

TEST(OthelloMatch, ASideWithoutAMovePassesAndTheOtherPlaysOn) {
    OthelloApp app;
    ASSERT_TRUE(app.StartTwoPlayers());
    // Red closes the top row; blue is left with nothing it can close, while red can
    // still take the bottom row.
    const char* rows[8] = {"RB......", "........", "........", "........",
                           "........", "........", "........", "RBB....."};
    app.SetPosition(BoardOf(rows), true);
    app.Press(0, 2);
    // Blue's turn started and passed at once: red is on turn again with its cell marked.
    EXPECT_EQ(app.Gm()->CountingTurn, 1);
    EXPECT_TRUE(app.Gm()->IsRedTurn);
    EXPECT_TRUE(app.RedBannerShown());
    EXPECT_FALSE(app.BlueBannerShown());
    EXPECT_EQ(app.Marked(), (std::vector<Vector2Int>{{7, 3}}));
    EXPECT_EQ(app.Hub().Count("OnGameOver"), 0);
    // Blue's pass still reported the score at its turn start, and red's again.
    EXPECT_EQ(app.LastScore(), "4 2");
    // Red's move sets the passes back to zero; then neither side can move.
    const int before = app.Hub().Count("OnSetScore");
    app.Press(7, 3);
    EXPECT_EQ(app.Hub().Count("OnSetScore"), before + 3);
    ASSERT_EQ(app.Hub().Count("OnGameOver"), 1);
    EXPECT_EQ(app.Hub().First("OnGameOver")->Args, "Red");
    EXPECT_EQ(app.LastScore(), "7 0");
    EXPECT_TRUE(app.Marked().empty());
}

TEST(OthelloMatch, WhenNeitherSideCanMoveTheLargerCountWins) {
    struct Case {
        const char* Name;
        const char* Rows[8];
        const char* Winner;
        const char* Score;
        const char* Panel;
    };
    const std::vector<Case> cases = {
        {"a full board, red ahead",
         {"RRRRBBBB", "RRRRBBBB", "RRRRBBBB", "RRRRBBBB", "BBBBRRRR", "BBBBRRRR", "BBBBRRRR",
          "RBBBRRRR"},
         "Red",
         "33 31",
         "RED WIN"},
        {"a full board, equal counts",
         {"RRRRBBBB", "RRRRBBBB", "RRRRBBBB", "RRRRBBBB", "BBBBRRRR", "BBBBRRRR", "BBBBRRRR",
          "BBBBRRRR"},
         "None",
         "32 32",
         "DRAW"},
        {"red gone",
         {"BBB.....", "........", "........", "....B...", "........", "........", "........",
          "........"},
         "Blue",
         "0 4",
         "BLUE WIN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OthelloApp app;
        ASSERT_TRUE(app.StartTwoPlayers());
        app.SetPosition(BoardOf(c.Rows), true);
        // Red passes, blue passes, and the next turn start ends the match.
        ASSERT_EQ(app.Hub().Count("OnGameOver"), 1);
        EXPECT_EQ(app.Hub().First("OnGameOver")->Args, c.Winner);
        EXPECT_EQ(app.LastScore(), c.Score);
        EXPECT_EQ(app.Gm()->CountingTurn, 2);
        EXPECT_TRUE(app.Marked().empty());
        // Presses after the end do nothing.
        app.Press(0, 4);
        app.Press(3, 3);
        app.StepSeconds(0.6);
        EXPECT_EQ(app.ReadText("GameShell/GameOverPanel/PanelImage/PanelText"), c.Panel);
        ASSERT_TRUE(app.StepUntil([] { return ActiveScene() == "HomeScene"; }, 4));
        EXPECT_EQ(app.Hub().Count("OnGameOver"), 1);
    }
}

// Both players press the first marked cell of their turn until the end.
TEST(OthelloMatch, TwoPlayersPlayAWholeMatchToOneResult) {
    OthelloApp app;
    ASSERT_TRUE(app.StartTwoPlayers());
    int moves = 0;
    while (app.Hub().Count("OnGameOver") == 0 && moves < 80) {
        const std::vector<Vector2Int> marked = app.Marked();
        ASSERT_FALSE(marked.empty());
        const bool red = app.Gm()->IsRedTurn;
        app.Press(marked.back().x, marked.back().y, red ? 5 : 6);
        ++moves;
    }
    ASSERT_EQ(app.Hub().Count("OnGameOver"), 1);
    EXPECT_LE(moves, 60);
    int red = 0, blue = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            red += app.Board()->At(r, c) == State::Red;
            blue += app.Board()->At(r, c) == State::Blue;
        }
    EXPECT_EQ(app.LastScore(), std::to_string(red) + " " + std::to_string(blue));
    const std::string winner = red > blue ? "Red" : blue > red ? "Blue" : "None";
    EXPECT_EQ(app.Hub().First("OnGameOver")->Args, winner);
    ASSERT_TRUE(app.StepUntil([] { return ActiveScene() == "HomeScene"; }, 4));
    EXPECT_EQ(app.Hub().Count("OnGameOver"), 1);
    EXPECT_EQ(app.Analytics().Count("play_PVP_Othello"), 1);
    EXPECT_FALSE(app.HasError()) << app.LogText();
}

}  // namespace
}  // namespace games
