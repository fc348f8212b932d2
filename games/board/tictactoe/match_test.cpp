// Tic-tac-toe matches through the menu, as players play them: a line for either side,
// a last move that fills the board and makes a line, a drawn round and the new round
// after it, and presses that change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time.h"
#include "games/board/tictactoe/test_util.h"

namespace games {
namespace {

using State = TicTacToe_StateEnum;
using testing::TicTacToeApp;
using tictactoe::Cell;

int IndexOf(TicTacToeApp& app, const std::string& name, bool last) {
    int found = -1;
    for (int i = 0; i < static_cast<int>(app.Hub().Events.size()); ++i)
        if (app.Hub().Events[static_cast<size_t>(i)].Name == name) {
            found = i;
            if (!last) break;
        }
    return found;
}

struct MatchCase {
    const char* Name;
    State First;
    std::vector<Cell> Moves;  // alternating from the first side
    const char* Shown;        // the board at the end
    const char* Winner;
    const char* Score;
    const char* Panel;
};

class TicTacToeTwoPlayers : public ::testing::TestWithParam<MatchCase> {};

TEST_P(TicTacToeTwoPlayers, TheSideThatCompletesALineWinsTheMatch) {
    const MatchCase& c = GetParam();
    TicTacToeApp app;
    ASSERT_TRUE(app.StartTwoPlayersWith(c.First));
    State turn = c.First;
    for (size_t i = 0; i < c.Moves.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(app.Gm()->CurrentTurn, turn);
        EXPECT_EQ(app.RedBannerShown(), turn == State::Red);
        EXPECT_EQ(app.BlueBannerShown(), turn == State::Blue);
        EXPECT_EQ(app.GameOvers(), 0);
        // Either player's finger plays for the side on turn.
        app.Press(c.Moves[i].Row, c.Moves[i].Column, turn == State::Red ? 5 : 6);
        turn = turn == State::Red ? State::Blue : State::Red;
    }
    EXPECT_EQ(app.Shown(), c.Shown);
    ASSERT_EQ(app.GameOvers(), 1);
    EXPECT_EQ(app.Hub().First("OnGameOver")->Args, c.Winner);
    // The score goes out once, after the result.
    EXPECT_EQ(app.Scores(), std::vector<std::string>{c.Score});
    EXPECT_LT(IndexOf(app, "OnGameOver", false), IndexOf(app, "OnSetScore", true));
    // The turn changes after the last move too; nothing clears the board.
    EXPECT_EQ(app.Gm()->CurrentTurn, turn);
    EXPECT_TRUE(app.Gm()->IsEndGame);
    // Later presses play the click and change nothing.
    const int clicks = app.CountSound("TicTacToe_Click");
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col) app.Press(r, col);
    EXPECT_EQ(app.CountSound("TicTacToe_Click"), clicks + 9);
    EXPECT_EQ(app.Shown(), c.Shown);
    testing::ExpectResultPanelThenHome(app, c.Panel);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TicTacToeTwoPlayers,
    ::testing::Values(
        MatchCase{"RedTopRow",
                  State::Red,
                  {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}},
                  "XXX/OO./...",
                  "Red",
                  "1 0",
                  "RED WIN"},
        MatchCase{"BlueDiagonal",
                  State::Blue,
                  {{0, 2}, {0, 0}, {1, 1}, {0, 1}, {2, 0}},
                  "XXO/.O./O..",
                  "Blue",
                  "0 1",
                  "BLUE WIN"},
        MatchCase{"BlueColumnAfterRedStarts",
                  State::Red,
                  {{0, 0}, {0, 1}, {2, 2}, {1, 1}, {2, 0}, {2, 1}},
                  "XO./.O./XOX",
                  "Blue",
                  "0 1",
                  "BLUE WIN"},
        // The ninth move fills the board and closes red's diagonal: a win, not a draw.
        MatchCase{"AFullBoardWithALineIsAWin",
                  State::Red,
                  {{0, 2}, {2, 0}, {2, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 2}},
                  "XOX/OXO/OXX",
                  "Red",
                  "1 0",
                  "RED WIN"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(TicTacToeMatch, ADrawnRoundClearsAfterTwoSecondsAndANewFirstSideIsDrawn) {
    TicTacToeApp app;
    ASSERT_TRUE(app.StartTwoPlayersWith(State::Red));
    // X O X / X O O / O X X: full, no line.
    const std::vector<Cell> moves = {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {1, 0},
                                     {1, 2}, {2, 1}, {2, 0}, {2, 2}};
    for (const Cell& m : moves) app.Press(m.Row, m.Column);
    EXPECT_EQ(app.Shown(), "XOX/XOO/OXX");
    // The turn display switches as after any move; nothing is reported.
    EXPECT_EQ(app.Gm()->CurrentTurn, State::Blue);
    EXPECT_TRUE(app.BlueBannerShown());
    EXPECT_FALSE(app.RedBannerShown());
    EXPECT_TRUE(app.Scores().empty());
    const double drawnAt = engine::Time::NowPrecise();
    const size_t turnEvents = app.Hub().Events.size();
    ASSERT_TRUE(app.StepUntil([&] { return app.Shown() == ".../.../..."; }, 3));
    EXPECT_NEAR(engine::Time::NowPrecise() - drawnAt, 2.0, 1.0 / 60 + 1e-6);
    EXPECT_EQ(app.Hub().Events.size(), turnEvents);  // no hub event: only the round starts again
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(app.Board()->At(r, c), State::None);
            EXPECT_EQ(app.Cell(r, c)->Image->GetSprite(), app.Cell(r, c)->NoneSprite);
        }
    // The new first side shows, and plays.
    const State first = app.Gm()->CurrentTurn;
    EXPECT_EQ(app.RedBannerShown(), first == State::Red);
    EXPECT_EQ(app.BlueBannerShown(), first == State::Blue);
    app.Press(1, 1);
    EXPECT_EQ(app.Cell(1, 1)->CurrentState, first);
    EXPECT_EQ(app.GameOvers(), 0);
}

TEST(TicTacToeMatch, PressesBeforePlayOnATakenCellOrOutOfTurnAgainstTheBotChangeNothing) {
    TicTacToeApp app;
    // Before the match (the menu covers the board, but a tap would reach the cell's
    // button): only the click.
    app.Cell(1, 1)->Button->Press();
    EXPECT_EQ(app.CountSound("TicTacToe_Click"), 1);
    EXPECT_EQ(app.Shown(), ".../.../...");
    ASSERT_TRUE(app.StartBot(framework::BotLevel::Easy));
    app.Step();
    if (app.Gm()->CurrentTurn == State::Blue) {
        // Blue opens: red's press waits its turn and the opening is played a second in.
        app.Press(1, 0);
        EXPECT_EQ(app.Cell(1, 0)->CurrentState, State::None);
        ASSERT_TRUE(app.StepUntil([&] { return app.Gm()->CurrentTurn == State::Red; }, 1.1));
    }
    Cell free{-1, -1};
    for (int r = 2; r >= 0 && free.Row < 0; --r)
        for (int c = 0; c < 3 && free.Row < 0; ++c)
            if (app.Cell(r, c)->CurrentState == State::None) free = {r, c};
    app.Press(free.Row, free.Column);
    EXPECT_EQ(app.Cell(free.Row, free.Column)->CurrentState, State::Red);
    EXPECT_EQ(app.Gm()->CurrentTurn, State::Blue);
    // Out of turn, and on red's own cell: nothing.
    const std::string shown = app.Shown();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (app.Cell(r, c)->CurrentState == State::None) {
                app.Press(r, c);
                break;
            }
    EXPECT_EQ(app.Shown(), shown);
    ASSERT_TRUE(app.StepUntil([&] { return app.Gm()->CurrentTurn == State::Red; }, 1.1));
    const std::string afterBot = app.Shown();
    app.Press(free.Row, free.Column);
    EXPECT_EQ(app.Shown(), afterBot);
    EXPECT_EQ(app.Gm()->CurrentTurn, State::Red);
}

TEST(TicTacToeMatch, TheBoardSitsClearOfTheExitButtonAndTheScoreLine) {
    TicTacToeApp app;
    ASSERT_TRUE(app.StartPvp());
    const engine::Rect frame = app.Find("TicTacToeCanvas/Frame")->rectTransform()->WorldRect();
    EXPECT_FALSE(frame.Overlaps(app.ExitRect()));
    EXPECT_FALSE(frame.Overlaps(app.ScoreLineRect()));
    // The cells lie in the frame, laid out row by row from the top left.
    const engine::Vector3 a = app.Cell(0, 0)->transform()->Position();
    const engine::Vector3 b = app.Cell(0, 1)->transform()->Position();
    const engine::Vector3 d = app.Cell(1, 0)->transform()->Position();
    EXPECT_GT(b.x, a.x);
    EXPECT_NEAR(b.y, a.y, 1e-4f);
    EXPECT_LT(d.y, a.y);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const engine::Vector3 p = app.Cell(r, c)->transform()->Position();
            EXPECT_TRUE(frame.Contains({p.x, p.y})) << r << "," << c;
        }
}

}  // namespace
}  // namespace games
