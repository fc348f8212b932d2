// The Othello bot: where it moves at each level and when, that it moves silently, that
// the person cannot play for it, that a passed turn leaves it idle, that a destroyed
// piece no longer hears it, and whole matches against it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/time.h"
#include "framework/game_manager.h"
#include "games/board/othello/test_util.h"

namespace games {
namespace {

using engine::Vector2Int;
using framework::BotLevel;
using testing::BoardOf;
using testing::OthelloApp;
using State = Othello_StateEnum;

// Blue to move with a corner (0, 0: 1 flip), an edge (7, 2: 1 flip) and an inner cell
// that turns the most (3, 6: 3 flips), in that list order. Red has moves left.
const char* kChoice[8] = {".RB.....", "........", "........", "..BRRR..",
                          "........", "........", "........", "...RB..."};

TEST(OthelloBot, EachLevelMovesWhereItsRuleSays1Point5SecondsAfterItsTurnStarts) {
    struct Case {
        BotLevel Level;
        Vector2Int Expected;
    };
    for (const Case& c : {Case{BotLevel::Easy, {3, 6}}, Case{BotLevel::Normal, {0, 0}},
                          Case{BotLevel::Hard, {0, 0}}}) {
        SCOPED_TRACE(framework::ToString(c.Level));
        OthelloApp app;
        ASSERT_TRUE(app.StartAgainstBot(c.Level));
        app.SetPosition(BoardOf(kChoice), false);
        const double start = engine::Time::NowPrecise();
        ASSERT_FALSE(app.Board()->ValidPosList.empty());
        // Thinking: nothing changes for a second and a half.
        app.StepUntil([&] { return engine::Time::NowPrecise() >= start + 1.45; }, 2);
        EXPECT_FALSE(app.Gm()->IsRedTurn);
        EXPECT_EQ(app.Piece(c.Expected.x, c.Expected.y)->StateEnum, State::Null);
        ASSERT_TRUE(app.StepUntil([&] { return app.Gm()->IsRedTurn; }, 0.2));
        EXPECT_NEAR(engine::Time::NowPrecise() - start, 1.5, 1.0 / 60 + 1e-6);
        EXPECT_EQ(app.Piece(c.Expected.x, c.Expected.y)->StateEnum, State::Blue);
        EXPECT_EQ(app.Board()->At(c.Expected.x, c.Expected.y), State::Blue);
        // The bot's moves make no sound.
        EXPECT_EQ(app.CountSound("Othello_BlueFlip"), 0);
        EXPECT_EQ(app.CountSound("Othello_RedFlip"), 0);
    }
}

TEST(OthelloBot, HardTakesTheFirstEdgeWhenThereIsNoCornerAndNormalIsGreedy) {
    // The edge (7, 2) turns one piece, the inner (3, 6) three.
    const char* rows[8] = {"........", "........", "........", "..BRRR..",
                           "........", "........", "........", "...RB..."};
    struct Case {
        BotLevel Level;
        Vector2Int Expected;
    };
    for (const Case& c : {Case{BotLevel::Normal, {3, 6}}, Case{BotLevel::Hard, {7, 2}}}) {
        SCOPED_TRACE(framework::ToString(c.Level));
        OthelloApp app;
        ASSERT_TRUE(app.StartAgainstBot(c.Level));
        app.SetPosition(BoardOf(rows), false);
        ASSERT_TRUE(app.StepUntil([&] { return app.Gm()->IsRedTurn; }, 2));
        EXPECT_EQ(app.Piece(c.Expected.x, c.Expected.y)->StateEnum, State::Blue);
    }
}

TEST(OthelloBot, ThePersonCannotPlayForTheBot) {
    OthelloApp app;
    ASSERT_TRUE(app.StartAgainstBot(BotLevel::Normal));
    app.Press(2, 4);
    ASSERT_FALSE(app.Gm()->IsRedTurn);
    // Blue's cells are marked and hinted, yet a press there does nothing.
    const std::vector<Vector2Int> marked = app.Marked();
    ASSERT_FALSE(marked.empty());
    EXPECT_TRUE(app.Hinted(marked[0].x, marked[0].y));
    app.Press(marked[0].x, marked[0].y);
    EXPECT_EQ(app.Piece(marked[0].x, marked[0].y)->StateEnum, State::Null);
    EXPECT_FALSE(app.Gm()->IsRedTurn);
    EXPECT_EQ(app.CountSound("Othello_BlueFlip"), 0);
    // The bot moves in its own time.
    ASSERT_TRUE(app.StepUntil([&] { return app.Gm()->IsRedTurn; }, 2));
}

TEST(OthelloBot, APassedBlueTurnLeavesTheBotIdle) {
    OthelloApp app;
    ASSERT_TRUE(app.StartAgainstBot(BotLevel::Hard));
    // Blue can close nothing; red can.
    const char* rows[8] = {"RRR.....", "........", "........", "........",
                           "........", "........", "........", "RBB....."};
    app.SetPosition(BoardOf(rows), false);
    EXPECT_TRUE(app.Gm()->IsRedTurn);
    EXPECT_EQ(app.Gm()->CountingTurn, 1);
    EXPECT_TRUE(app.Board()->ValidPosList.empty());
    int botMoves = 0;
    app.Gm()->OnBotMove.Add([&](int, int) { ++botMoves; });
    app.StepSeconds(2);
    EXPECT_EQ(botMoves, 0);
    EXPECT_TRUE(app.Gm()->IsRedTurn);
    EXPECT_EQ(app.Marked(), (std::vector<Vector2Int>{{7, 3}}));
}

TEST(OthelloBot, OnlyPiecesOfABotMatchHearTheBotAndADestroyedPieceNoLonger) {
    {
        OthelloApp app;
        ASSERT_TRUE(app.StartTwoPlayers());
        EXPECT_EQ(app.Gm()->OnBotMove.Count(), 0);
    }
    OthelloApp app;
    ASSERT_TRUE(app.StartAgainstBot(BotLevel::Easy));
    EXPECT_EQ(app.Gm()->OnBotMove.Count(), 64);
    engine::Destroy(app.Piece(0, 0)->gameObject());
    app.Step();
    EXPECT_EQ(app.Gm()->OnBotMove.Count(), 63);
    // A move named for its cell reaches no one.
    app.Gm()->OnBotMove.Raise(0, 0);
    EXPECT_TRUE(app.Gm()->IsRedTurn);
    EXPECT_EQ(app.Board()->At(0, 0), State::Null);
}

class OthelloBotMatch : public ::testing::TestWithParam<BotLevel> {};

// Red presses a marked cell whenever it is on turn; the bot answers until the end.
TEST_P(OthelloBotMatch, ARedPlayerAgainstTheBotPlaysToOneResult) {
    OthelloApp app;
    ASSERT_TRUE(app.StartAgainstBot(GetParam()));
    int redMoves = 0;
    while (app.Hub().Count("OnGameOver") == 0 && engine::Time::NowPrecise() < 400) {
        if (app.Gm()->IsRedTurn && !app.Marked().empty()) {
            const std::vector<Vector2Int> m = app.Marked();
            app.Press(m[static_cast<size_t>(redMoves) % m.size()].x,
                      m[static_cast<size_t>(redMoves) % m.size()].y);
            ++redMoves;
        } else {
            app.Step();
        }
    }
    ASSERT_EQ(app.Hub().Count("OnGameOver"), 1);
    EXPECT_GT(redMoves, 5);
    EXPECT_EQ(app.CountSound("Othello_BlueFlip"), 0);
    EXPECT_EQ(app.CountSound("Othello_RedFlip"), redMoves);
    app.StepSeconds(0.6);
    const std::string winner = app.Hub().First("OnGameOver")->Args;
    EXPECT_EQ(app.ReadText("GameShell/GameOverPanel/PanelImage/PanelText"),
              winner == "Red"    ? "RED WIN"
              : winner == "Blue" ? "BLUE WIN"
                                 : "DRAW");
    ASSERT_TRUE(app.StepUntil(
        [] { return engine::SceneManager::GetActiveScene().name == "HomeScene"; }, 4));
    EXPECT_EQ(app.Hub().Count("OnGameOver"), 1);
    EXPECT_EQ(app.Analytics().Count("play_BOT_Othello"), 1);
    EXPECT_FALSE(app.HasError()) << app.LogText();
}

INSTANTIATE_TEST_SUITE_P(Levels, OthelloBotMatch,
                         ::testing::Values(BotLevel::Easy, BotLevel::Normal, BotLevel::Hard),
                         [](const auto& info) { return framework::ToString(info.param); });

// A tournament against the bot starts the countdown itself one frame after the scene
// loads: the cell pieces have started by then and hear the bot.
TEST(OthelloBot, InATournamentTheBotPlaysToo) {
    framework::testing::GameTestApp app;
    RegisterOthelloScene();
    app.BuildManagers();
    framework::GameManager::Instance()->IsOnTournament = true;
    framework::GameConfig::SetPVPMode(false);
    framework::GameConfig::SetBotLevel(BotLevel::Hard);
    app.OpenGame(kOthelloScene);
    ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnNewGame") > 0; }, 6));
    auto* gm = Othello_GameManager::Instance();
    EXPECT_EQ(gm->OnBotMove.Count(), 64);
    // Red moves; the bot answers.
    for (auto* p : engine::FindObjectsOfType<Othello_Pieces>())
        if (p->IsCanTouch) {
            const engine::Vector3 s =
                engine::Camera::Main()->WorldToScreenPoint(p->transform()->Position());
            app.Touch(1).Down(s.x, s.y);
            app.Step();
            app.Touch(1).Up();
            break;
        }
    ASSERT_FALSE(gm->IsRedTurn);
    EXPECT_TRUE(app.StepUntil([&] { return gm->IsRedTurn; }, 2));
}

}  // namespace
}  // namespace games
