// Colour lines through the menu, as a player plays it: the first sowing, selecting and
// bouncing, travels and the sowing after them, the lines that break and their points, and
// the full board that ends the game.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/time.h"
#include "games/solo/line98/testing/line98_app.h"

namespace games {
namespace {

using S = Line98_StateEnum;
using C = Line98_ColorEnum;
using testing::Line98App;

using Rows = testing::Line98Rows;

std::string Points(int n) {
    return "<color=#F0684B>" + std::to_string(n) + "</color>";
}

// The first seven big balls and three small ones are not checked: five in a row that are
// on the board when play starts stay there.
TEST(Line98Board, ANewGameSowsSevenBigAndThreeSmallAndChecksNoLine) {
    Line98App app;
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/PVPButton"));
    ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnStartCountdown") > 0; }, 2));
    app.Step();
    EXPECT_EQ(app.Big() + app.Small(), 0);
    app.Draw({".........", ".........", ".........", ".........", "RRRRR....", ".........",
              ".........", ".........", "........."});
    ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnNewGame") > 0; }, 6));
    app.Step();
    EXPECT_EQ(app.Big(), 5 + 7);
    EXPECT_EQ(app.Small(), 3);
    app.StepSeconds(1);
    for (int c = 0; c < 5; ++c) EXPECT_EQ(app.State(4, c), (Line98_BallState{C::Red, S::Big})) << c;
    EXPECT_EQ(app.Score(), Points(0));
    EXPECT_EQ(app.Gm()->StateHistoryCount, 0);
    // The cells are named by their number and stand on their squares.
    engine::GameObject* cell = app.Find("Line98Canvas/Board/Balls/Ball_40");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetComponent<Line98_Ball>(), app.At(4, 4));
    EXPECT_EQ(app.At(0, 8)->SelfRectTransform->AnchoredPosition(), (engine::Vector2{468, 468}));
}

// A tap on a big ball selects it and it bounces; another big ball takes the selection and
// the first one stands still in its cell again; a tap beside the board only clears it.
TEST(Line98Board, TapsSelectABallMoveTheSelectionAndClearIt) {
    Line98App app;
    ASSERT_TRUE(app.Play());
    app.Draw({"B........", ".........", ".........", ".........", "....R....", ".........",
              ".........", ".........", "........."});
    Line98_MatrixController* board = app.Board();
    app.Tap(4, 4);
    EXPECT_EQ(board->CurrentBall, app.At(4, 4));
    EXPECT_EQ(app.CountSound("Line98_ChooseBall"), 1);
    float highest = 0;
    for (int i = 0; i < 30; ++i) {
        app.Step();
        highest = std::max(highest, app.At(4, 4)->SelfRectTransform->AnchoredPosition().y);
    }
    EXPECT_NEAR(highest, 10, 0.5f) << "bounces 10 units up";

    app.Tap(0, 0);
    EXPECT_EQ(board->CurrentBall, app.At(0, 0));
    EXPECT_EQ(app.At(4, 4)->SelfRectTransform->AnchoredPosition(), (engine::Vector2{0, 0}));
    EXPECT_EQ(app.CountSound("Line98_ChooseBall"), 2);

    // Under the boosters, off the board.
    const engine::Vector3 below = engine::Camera::Main()->ScreenToWorldPoint({540, 40, 0});
    app.TapWorld({below.x, below.y});
    EXPECT_EQ(board->CurrentBall, nullptr);
    EXPECT_EQ(app.At(0, 0)->SelfRectTransform->AnchoredPosition(), (engine::Vector2{-468, 468}));
    // With nothing selected, a free cell takes no tap.
    app.Tap(5, 5);
    EXPECT_EQ(app.CountSound("Line98_MovingBall"), 0);
    EXPECT_EQ(app.Gm()->StateHistoryCount, 0);
}

// Wherever the canvas meets the screen's edges, a tap lands on the cell under the finger.
TEST(Line98Board, TapsLandOnTheirCellOnScreensOfEveryShape) {
    const struct {
        int Width, Height;
    } screens[] = {{1080, 1920}, {720, 1600}, {1440, 1920}, {1080, 2400}};
    for (const auto& screen : screens) {
        Line98App app(1, screen.Width, screen.Height);
        ASSERT_TRUE(app.Play());
        app.Draw({"........B", ".........", ".........", ".........", ".........", ".........",
                  ".........", ".........", "G........"});
        app.Tap(0, 8);
        EXPECT_EQ(app.Board()->CurrentBall, app.At(0, 8)) << screen.Width << "x" << screen.Height;
        app.Tap(8, 0);
        EXPECT_EQ(app.Board()->CurrentBall, app.At(8, 0)) << screen.Width << "x" << screen.Height;
    }
}

// The travel: (distance + 1) steps of 0.1 s on the shortest way round the big balls, taps
// ignored meanwhile; then the ball stands in the tapped cell, its own cell is empty, the
// small balls have grown and three new ones are sown (one big ball more when it landed on
// a small one).
TEST(Line98Board, ABallTravelsTheShortestWayThenTheBoardGrowsAndSows) {
    const struct {
        const char* Name;
        Rows Board;
        int ToRow, ToColumn;
        int Distance;
    } cases[] = {
        {"ToAnEmptyCell",
         {"R.G......", "..B......", "..G......", "..B......", "..G......", ".........", ".........",
          "y...o...b", "........."},
         0,
         3,
         13},
        {"OntoASmallBall",
         {"R.G......", "..B......", "..G......", "..B......", "..G......", ".........", ".........",
          "y...o...b", "........."},
         7,
         4,
         11},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.Name);
        Line98App app;
        ASSERT_TRUE(app.Play());
        app.Draw(t.Board);
        const int big = app.Big(), small = app.Small();
        app.Tap(0, 0);
        const float start = engine::Time::Now();
        app.Tap(t.ToRow, t.ToColumn);
        Line98_MatrixController* board = app.Board();
        ASSERT_TRUE(board->IsTravelling());
        EXPECT_FALSE(board->IsCanTouch);
        EXPECT_EQ(board->MovingPosLis.size(), static_cast<size_t>(t.Distance + 1));
        EXPECT_EQ(app.At(0, 0)->transform()->GetSiblingIndex(), 80) << "drawn over the others";
        EXPECT_EQ(app.CountSound("Line98_MovingBall"), 1);
        EXPECT_EQ(app.Gm()->StateHistoryCount, 1);
        // Taps while it travels change nothing.
        app.Tap(0, 2);
        EXPECT_EQ(app.CountSound("Line98_ChooseBall"), 1);
        ASSERT_TRUE(app.StepUntil([&] { return !board->IsTravelling(); }, 5));
        EXPECT_NEAR(engine::Time::Now() - start, 0.1f * (t.Distance + 1), 0.1f);
        EXPECT_EQ(app.State(t.ToRow, t.ToColumn), (Line98_BallState{C::Red, S::Big}));
        EXPECT_EQ(app.State(0, 0), Line98_BallState{});
        EXPECT_EQ(app.At(0, 0)->SelfRectTransform->AnchoredPosition(),
                  (engine::Vector2{-468, 468}));
        EXPECT_TRUE(board->IsCanTouch);
        EXPECT_EQ(board->CurrentBall, nullptr);
        // Landing on a small ball takes it away, and one big ball more is sown.
        EXPECT_EQ(app.Big(), big + small);
        EXPECT_EQ(app.Small(), 3);
    }
}

// Walled in by big balls, the ball stays where it is, selected but still; nothing is saved
// for Undo, and a later tap on another ball or cell goes on from there.
TEST(Line98Board, AWalledInBallStaysSelectedWithoutBouncing) {
    Line98App app;
    ASSERT_TRUE(app.Play());
    app.Draw({".........", ".........", ".........", "....G....", "...GRG...", "....G....",
              ".........", ".........", "........."});
    app.Tap(4, 4);
    app.Tap(8, 8);
    Line98_MatrixController* board = app.Board();
    EXPECT_FALSE(board->IsTravelling());
    EXPECT_EQ(board->CurrentBall, app.At(4, 4));
    app.StepSeconds(0.3);
    EXPECT_EQ(app.At(4, 4)->SelfRectTransform->AnchoredPosition(), (engine::Vector2{0, 0}));
    EXPECT_EQ(app.Gm()->StateHistoryCount, 0);
    EXPECT_EQ(app.CountSound("Line98_MovingBall"), 0);
    EXPECT_EQ(app.State(4, 4), (Line98_BallState{C::Red, S::Big}));
    // A ball of the wall can go.
    ASSERT_TRUE(app.Move(3, 4, 2, 4));
    EXPECT_EQ(app.State(2, 4), (Line98_BallState{C::Green, S::Big}));
}

// A move that completes a line breaks it whole, a point a ball, and sows nothing: the small
// balls stay small and no new ones come.
TEST(Line98Board, AMoveThatCompletesALineBreaksItAndSowsNothing) {
    const struct {
        const char* Name;
        Rows Board;
        int FromRow, FromColumn, ToRow, ToColumn;
        int Points;
    } cases[] = {
        {"RowOfFive",
         {".........", ".........", ".........", ".........", "RRRR.....", "....R....", ".........",
          "y.......b", "........."},
         5,
         4,
         4,
         4,
         5},
        {"RowOfSix",
         {".........", ".........", ".........", ".........", "RRR.RR...", "...R.....", ".........",
          "y.......b", "........."},
         5,
         3,
         4,
         3,
         6},
        {"RowAndColumnSharingABall",
         {".........", ".........", ".........", "PPPP.....", "....P....", "....P....", "....P....",
          "y...P...b", "......P.."},
         8,
         6,
         3,
         4,
         9},
        {"Diagonal",
         {"V........", ".V.......", "..V......", "...V.....", ".........", "....V....", ".........",
          "y.......b", "........."},
         5,
         4,
         4,
         4,
         5},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.Name);
        Line98App app;
        ASSERT_TRUE(app.Play());
        app.Draw(t.Board);
        const int big = app.Big();
        ASSERT_TRUE(app.Move(t.FromRow, t.FromColumn, t.ToRow, t.ToColumn));
        EXPECT_EQ(app.Score(), Points(t.Points));
        EXPECT_EQ(app.Gm()->Score, t.Points);
        EXPECT_EQ(app.CountSound("Line98_Score"), 1);
        EXPECT_TRUE(app.Board()->IsBreaking());
        ASSERT_TRUE(app.WaitForBreaks());
        EXPECT_EQ(app.Big(), big - t.Points);
        EXPECT_EQ(app.Small(), 2);
        EXPECT_EQ(app.State(7, 0), (Line98_BallState{C::Yellow, S::Small}));
        EXPECT_EQ(app.State(t.ToRow, t.ToColumn), Line98_BallState{});
    }
}

// Four big balls and a small one of a colour are no line; a move elsewhere that breaks
// nothing grows the small ball, and the check after the sowing breaks the five.
TEST(Line98Board, ASmallBallThatGrowsCompletesALineAfterTheSowing) {
    Line98App app;
    ASSERT_TRUE(app.Play());
    app.Draw({".........", ".........", ".........", ".........", "RRRRr....", ".........",
              ".........", ".........", "........B"});
    ASSERT_TRUE(app.Move(8, 8, 8, 7));
    EXPECT_EQ(app.Score(), Points(5));
    EXPECT_EQ(app.Small(), 3) << "the sowing came first";
    ASSERT_TRUE(app.WaitForBreaks());
    for (int c = 0; c < 5; ++c) EXPECT_EQ(app.State(4, c), Line98_BallState{}) << c;
}

// While balls break, the board takes no tap: a breaking ball cannot be sent away from its
// line, nor a ball sent onto a breaking cell.
TEST(Line98Board, BreakingBallsTakeNoTap) {
    Line98App app;
    ASSERT_TRUE(app.Play());
    app.Draw({".........", ".........", ".........", ".........", "RRRR.....", "....R....",
              ".........", ".........", "........B"});
    ASSERT_TRUE(app.Move(5, 4, 4, 4));
    ASSERT_TRUE(app.Board()->IsBreaking());
    app.Tap(4, 0);
    EXPECT_EQ(app.Board()->CurrentBall, nullptr);
    ASSERT_TRUE(app.WaitForBreaks());
    for (int c = 0; c < 5; ++c) EXPECT_EQ(app.State(4, c), Line98_BallState{}) << c;
    app.Tap(8, 8);
    EXPECT_EQ(app.Board()->CurrentBall, app.At(8, 8));
}

// ---- the end ------------------------------------------------------------------------------

// A board of big balls where no five of a colour can ever meet in a line (neighbours in
// every direction differ), with room made for one move: ball (8,7) onto the small ball at
// (8,8). `zeroFour` is what stands at (0,4) next to four red balls at (0,0) to (0,3).
Rows FullBoard(char zeroFour, std::array<std::string, 9>& rows) {
    const char* letters = "ROYGBPV";
    for (int r = 0; r < 9; ++r) {
        rows[r].assign(9, '.');
        for (int c = 0; c < 9; ++c) rows[r][c] = letters[(3 * r + c) % 7];
    }
    for (int c = 0; c < 4; ++c) rows[0][c] = 'R';
    rows[0][4] = zeroFour;
    rows[8][8] = 'b';
    Rows out;
    for (int r = 0; r < 9; ++r) out[r] = rows[r].c_str();
    return out;
}

// The move that leaves every cell holding a big ball ends the game with one Lose; the
// panel says so and the menu comes back; a new game starts afresh.
TEST(Line98Lose, AFullBoardEndsTheGameOnceAndANewGameStartsAfresh) {
    Line98App app;
    ASSERT_TRUE(app.Play());
    std::array<std::string, 9> rows;
    app.Draw(FullBoard('b', rows));
    ASSERT_EQ(app.Big(), 79);
    ASSERT_TRUE(app.Move(8, 7, 8, 8));
    EXPECT_EQ(app.Big(), 81);
    EXPECT_EQ(app.Losses(), 1);
    EXPECT_EQ(app.Hub().Last("OnGameOver_SinglePlayer")->Args, "Lose");
    ASSERT_TRUE(app.StepUntil(
        [&] { return app.ReadText("GameShell/GameOverPanel/PanelImage/PanelText") == "YOU LOSE"; },
        2));
    ASSERT_TRUE(app.StepUntil([&] { return app.Find("GameShell/MainMenu")->ActiveSelf(); }, 5));
    EXPECT_EQ(app.Losses(), 1);

    ASSERT_TRUE(app.Play());
    EXPECT_EQ(app.Big(), 7);
    EXPECT_EQ(app.Small(), 3);
    EXPECT_EQ(app.Gm()->StateHistoryCount, 0);
    EXPECT_EQ(app.Gm()->Score, 0);
    EXPECT_EQ(app.Score(), Points(0));
}

// The sowing fills the last cell, and the small ball that grew completes a line: five cells
// are about to be free, so the game goes on.
TEST(Line98Lose, ASowingThatFillsTheBoardAndCompletesALineIsNoLoss) {
    Line98App app;
    ASSERT_TRUE(app.Play());
    std::array<std::string, 9> rows;
    app.Draw(FullBoard('r', rows));
    ASSERT_TRUE(app.Move(8, 7, 8, 8));
    EXPECT_EQ(app.Big(), 81) << "full while the line breaks";
    EXPECT_EQ(app.Losses(), 0);
    ASSERT_TRUE(app.WaitForBreaks());
    EXPECT_EQ(app.Big(), 76);
    EXPECT_EQ(app.Score(), Points(5));
    app.StepSeconds(1);
    EXPECT_EQ(app.Losses(), 0);
    EXPECT_TRUE(app.Gm()->IsPlaying);
}

}  // namespace
}  // namespace games
