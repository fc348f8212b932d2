// The tic-tac-toe bot and the first-side draws: how often blue starts at each level and
// after a drawn round, where the bot opens and replies and when, that it plays silently
// and stops at the end, and whole matches against it at each level.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/time.h"
#include "framework/game_config.h"
#include "games/board/tictactoe/test_util.h"

namespace games {
namespace {

using framework::BotLevel;
using State = TicTacToe_StateEnum;
using testing::BoardOf;
using testing::TicTacToeApp;
using tictactoe::Cell;

TEST(TicTacToeBot, BlueStartsByTheLevelsWeightAndSevenInTenAfterADrawnRound) {
    struct Case {
        BotLevel Level;
        bool Pvp;
        int BlueInTen;
    };
    const std::vector<Case> cases = {{BotLevel::Easy, false, 4},
                                     {BotLevel::Normal, false, 6},
                                     {BotLevel::Hard, false, 8},
                                     {BotLevel::Hard, true, 8},
                                     {BotLevel::Normal, true, 6}};
    TicTacToeApp app;
    ASSERT_TRUE(app.StartPvp());
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << framework::ToString(c.Level) << (c.Pvp ? " pvp" : " bot"));
        framework::GameConfig::SetBotLevel(c.Level);
        framework::GameConfig::SetPVPMode(c.Pvp);
        int openings = 0;
        app.Gm()->OnRandomMoveBot.Add(app.Gm(), [&] { ++openings; });
        constexpr int kDraws = 2000;
        int blue = 0, blueAfterDraw = 0;
        for (int i = 0; i < kDraws; ++i) {
            app.Gm()->RandomTurn();
            blue += app.Gm()->CurrentTurn == State::Blue;
            EXPECT_EQ(app.BlueBannerShown(), app.Gm()->CurrentTurn == State::Blue);
            app.Gm()->NextTurnIsDraw();
            blueAfterDraw += app.Gm()->CurrentTurn == State::Blue;
        }
        EXPECT_NEAR(blue / double(kDraws), c.BlueInTen / 10.0, 0.04);
        EXPECT_NEAR(blueAfterDraw / double(kDraws), 0.7, 0.04);
        // The bot opens every round blue starts against it, and never in a two-player match.
        EXPECT_EQ(openings, c.Pvp ? 0 : blue + blueAfterDraw);
        app.Gm()->OnRandomMoveBot.RemoveAll(app.Gm());
    }
}

TEST(TicTacToeBot, ItOpensInTheCentreOrACornerEachAboutAFifthOfTheTime) {
    TicTacToeApp app;
    ASSERT_TRUE(app.StartBot(BotLevel::Normal));
    std::map<std::pair<int, int>, int> named;
    app.Gm()->OnMoveBot.Add(app.Gm(), [&](int r, int c) { ++named[{r, c}]; });
    constexpr int kOpenings = 2500;
    for (int i = 0; i < kOpenings; ++i) app.Gm()->OnRandomMoveBot.Raise();
    ASSERT_EQ(named.size(), 5u);
    for (const Cell& c : tictactoe::kOpenings)
        EXPECT_NEAR(named[std::make_pair(c.Row, c.Column)] / double(kOpenings), 0.2, 0.03)
            << c.Row << "," << c.Column;
}

class TicTacToeBotLevel : public ::testing::TestWithParam<BotLevel> {};

// The level changes only who starts: at every level the bot opens a second into its
// first turn and answers each red move a second later with the search's cell, silently.
TEST_P(TicTacToeBotLevel, ItPlaysTheSearchsCellOneSecondAfterRedsMoveAndPlaysRedToTheEnd) {
    TicTacToeApp app(7);
    ASSERT_TRUE(app.StartBot(GetParam()));
    app.Step();
    int replies = 0, presses = 0;
    auto onTurn = [&] { return app.Gm()->CurrentTurn; };
    if (onTurn() == State::Blue) {
        const double start = engine::Time::NowPrecise();
        ASSERT_TRUE(app.StepUntil([&] { return onTurn() == State::Red; }, 1.5));
        EXPECT_NEAR(engine::Time::NowPrecise() - start, 1.0, 2.0 / 60);
        int marks = 0;
        for (const Cell& c : tictactoe::kOpenings)
            marks += app.Cell(c.Row, c.Column)->CurrentState == State::Blue;
        EXPECT_EQ(marks, 1);
    }
    // Red takes the first empty cell each turn; the bot must beat that.
    while (app.GameOvers() == 0 && engine::Time::NowPrecise() < 120) {
        if (onTurn() != State::Red) {
            app.Step();
            continue;
        }
        Cell move{-1, -1};
        for (int r = 0; r < 3 && move.Row < 0; ++r)
            for (int c = 0; c < 3 && move.Row < 0; ++c)
                if (app.Board()->At(r, c) == State::None) move = {r, c};
        if (move.Row < 0) {
            app.Step();
            continue;
        }
        app.Press(move.Row, move.Column);
        ++presses;
        if (app.GameOvers() > 0) break;
        const Cell expected = tictactoe::BestReply(app.Board()->MatrixCell);
        if (expected == tictactoe::kNoCell) continue;  // a drawn round: cleared in 2 s
        const double moved = engine::Time::NowPrecise();
        // Thinking for a second: nothing changes.
        app.StepSeconds(0.9);
        EXPECT_EQ(app.Cell(expected.Row, expected.Column)->CurrentState, State::None);
        ASSERT_TRUE(
            app.StepUntil([&] { return onTurn() == State::Red || app.GameOvers() > 0; }, 0.3));
        EXPECT_NEAR(engine::Time::NowPrecise() - moved, 1.0, 2.0 / 60);
        EXPECT_EQ(app.Cell(expected.Row, expected.Column)->CurrentState, State::Blue);
        ++replies;
    }
    ASSERT_EQ(app.GameOvers(), 1);
    EXPECT_EQ(app.Hub().First("OnGameOver")->Args, "Blue");
    EXPECT_GE(replies, 2);
    // Only red's presses clicked: the bot plays without a sound.
    EXPECT_EQ(app.CountSound("TicTacToe_Click"), presses);
    testing::ExpectResultPanelThenHome(app, "BLUE WIN");
}

INSTANTIATE_TEST_SUITE_P(Levels, TicTacToeBotLevel,
                         ::testing::Values(BotLevel::Easy, BotLevel::Normal, BotLevel::Hard),
                         [](const auto& info) { return framework::ToString(info.param); });

TEST(TicTacToeBot, AfterRedsWinningMoveNoBotMoveIsPlayed) {
    TicTacToeApp app;
    ASSERT_TRUE(app.StartBot(BotLevel::Hard));
    app.Step();
    ASSERT_TRUE(app.StepUntil([&] { return app.Gm()->CurrentTurn == State::Red; }, 1.5));
    // A position where red's next press makes a line and blue's reply is named at once.
    const char* rows[3] = {"XX.", "OO.", "..."};
    app.Board()->MatrixCell = BoardOf(rows);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) app.Cell(r, c)->OnChangeCellBroad(app.Board()->At(r, c));
    std::vector<std::pair<int, int>> named;
    app.Gm()->OnMoveBot.Add(app.Gm(), [&](int r, int c) { named.push_back({r, c}); });
    app.Press(0, 2);
    ASSERT_EQ(app.GameOvers(), 1);
    EXPECT_EQ(app.Hub().First("OnGameOver")->Args, "Red");
    // The reply is still named, but the cell it names does not take it.
    EXPECT_EQ(named, (std::vector<std::pair<int, int>>{{1, 2}}));
    app.StepSeconds(2);
    EXPECT_EQ(app.Cell(1, 2)->CurrentState, State::None);
    EXPECT_EQ(app.Shown(), "XXX/OO./...");
}

}  // namespace
}  // namespace games
