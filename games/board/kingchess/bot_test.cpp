// The KingChess bot: its plates shown at once and its move a second later, silent; the
// capture taken at each level's rate and otherwise a plain move of the same piece;
// pieces with only captures passed over; no plain move anywhere, and no move at all;
// the person kept off the bot's pieces and plates; whole matches at each level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/random.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "games/board/kingchess/test_util.h"

namespace games {
namespace {

using engine::Vector2Int;
using framework::BotLevel;
using framework::SideEnum;
using testing::KingChessApp;

TEST(KingChessBot, ItShowsItsPlatesAtOnceAndMovesOneSecondLaterWithoutASound) {
    KingChessApp app;
    ASSERT_TRUE(app.StartAgainstBot(BotLevel::Normal));
    const int selections = app.CountSound("KingChess_ClickChessMan");
    app.PressPiece(4, 1);
    EXPECT_EQ(app.CountSound("KingChess_ClickChessMan"), selections + 1);
    // The last frame of the press: red's plate, then blue's pick and its plates.
    app.PressPlate(4, 3);
    const double moved = engine::Time::NowPrecise();
    EXPECT_EQ(app.Gm()->IsRedTurn, SideEnum::Blue);
    ASSERT_FALSE(app.Board()->ListMovePlates.empty());
    KingChess_ChessMan* chosen = app.Board()->ListMovePlates.front()->Reference;
    EXPECT_EQ(chosen->Side, SideEnum::Blue);
    EXPECT_FALSE(app.Board()->IsRandomChessMan);
    // No sound for the person's move, nor for the bot's choice.
    EXPECT_EQ(app.CountSound("KingChess_ClickChessMan"), selections + 1);
    EXPECT_EQ(app.CountSound("KingChess_ClickMovePlate"), 0);
    const int fromX = chosen->XBroad, fromY = chosen->YBoard;
    ASSERT_TRUE(app.StepUntil([&] { return app.Gm()->IsRedTurn == SideEnum::Red; }, 2));
    EXPECT_NEAR(engine::Time::NowPrecise() - moved, 1.0, 1.0 / 60 + 1e-6);
    EXPECT_TRUE(chosen->XBroad != fromX || chosen->YBoard != fromY);
    EXPECT_TRUE(app.Plates().empty());
    EXPECT_EQ(app.CountSound("KingChess_ClickMovePlate"), 0);
    EXPECT_EQ(app.CountSound("KingChess_ClickChessMan"), selections + 1);
}

TEST(KingChessBot, WhileItThinksThePersonCanPressNeitherItsPlatesNorAnyPiece) {
    KingChessApp app;
    ASSERT_TRUE(app.StartAgainstBot(BotLevel::Easy));
    ASSERT_TRUE(app.Move({4, 1}, {4, 3}));
    ASSERT_FALSE(app.Board()->ListMovePlates.empty());
    KingChess_MovePlate* plate = app.Board()->ListMovePlates.front();
    EXPECT_FALSE(plate->Collider2D->Enabled());
    const int x = plate->MatrixX, y = plate->MatrixY;
    KingChess_ChessMan* piece = plate->Reference;
    const int fromX = piece->XBroad, fromY = piece->YBoard;
    app.PressPlate(x, y);
    app.PressPiece(3, 1);
    app.PressPiece(fromX, fromY);
    EXPECT_EQ(piece->XBroad, fromX);
    EXPECT_EQ(piece->YBoard, fromY);
    EXPECT_EQ(app.Gm()->IsRedTurn, SideEnum::Blue);
    ASSERT_TRUE(app.StepUntil([&] { return app.Gm()->IsRedTurn == SideEnum::Red; }, 2));
}

// Blue has a rook that can take a red pawn or move, and a king that could only take:
// the king is never chosen, and the rook takes at the level's rate.
TEST(KingChessBot, ThePiecesCaptureIsTakenAtEachLevelsRate) {
    struct Case {
        BotLevel Level;
        int Min, Max;  // captures out of 100 turns
    };
    for (const Case& c : {Case{BotLevel::Easy, 28, 52}, Case{BotLevel::Normal, 48, 72},
                          Case{BotLevel::Hard, 68, 92}}) {
        SCOPED_TRACE(framework::ToString(c.Level));
        KingChessApp app(3);
        ASSERT_TRUE(app.StartAgainstBot(c.Level));
        app.SetBoard({"r.......", "........", "........", "........", "...K....", "........",
                      "P.....RR", "......Rk"});
        int captures = 0, plain = 0;
        for (int turn = 0; turn < 100; ++turn) {
            KingChess_Broad* b = app.Board();
            KingChess_ChessMan* rook = b->ListChessManBlue.front();
            ASSERT_EQ(rook->ChessManType, Chess_Enum::Rook);
            // The rook back on (0, 7) with a red pawn to take on (0, 1).
            if (rook->XBroad != 0 || rook->YBoard != 7) {
                b->Positions[static_cast<size_t>(rook->XBroad)][static_cast<size_t>(rook->YBoard)] =
                    nullptr;
                rook->XBroad = 0;
                rook->YBoard = 7;
                b->Positions[0][7] = rook;
                rook->SetCoords();
            }
            if (!app.At(0, 1)) b->Create(SideEnum::Red, Chess_Enum::Pawn, 0, 1);
            app.Gm()->IsRedTurn = SideEnum::Blue;
            app.Gm()->OnBot.Raise();
            // The rook was chosen, never the king.
            ASSERT_FALSE(b->ListMovePlates.empty());
            EXPECT_EQ(b->ListMovePlates.front()->Reference, rook);
            ASSERT_TRUE(app.StepUntil([&] { return app.Gm()->IsRedTurn == SideEnum::Red; }, 2));
            if (rook->XBroad == 0 && rook->YBoard == 1)
                ++captures;
            else
                ++plain;
        }
        EXPECT_GE(captures, c.Min);
        EXPECT_LE(captures, c.Max);
        EXPECT_EQ(captures + plain, 100);
        EXPECT_EQ(app.Hub().Count("OnGameOver"), 0);
    }
}

TEST(KingChessBot, WithNoPlainMoveAnywhereItTakesACaptureAndWithNoMoveAtAllItPasses) {
    {
        SCOPED_TRACE("captures only");
        KingChessApp app;
        ASSERT_TRUE(app.StartAgainstBot(BotLevel::Easy));
        // Every blue piece is blocked but for captures of the red wall in front of it.
        app.SetBoard({"rnbqkbnr", "pppppppp", "PPPPPPPP", "........", "........", "........",
                      "........", "....K..."});
        ASSERT_TRUE(app.Move({4, 0}, {4, 1}));
        ASSERT_TRUE(app.Board()->ListMovePlates.empty());
        ASSERT_FALSE(app.Board()->ListMovePlatesAttack.empty());
        ASSERT_TRUE(app.StepUntil([&] { return app.Gm()->IsRedTurn == SideEnum::Red; }, 2));
        EXPECT_EQ(app.LastScore(), "0 1");
        int redOnRow5 = 0;
        for (int x = 0; x < 8; ++x) redOnRow5 += app.At(x, 5)->Side == SideEnum::Red;
        EXPECT_EQ(redOnRow5, 7);
    }
    {
        SCOPED_TRACE("no move at all");
        KingChessApp app;
        ASSERT_TRUE(app.StartAgainstBot(BotLevel::Hard));
        // Blue's one pawn is blocked and has nothing to take (a made-up position).
        app.SetBoard({"........", "........", "........", "...p....", "...P....", "........",
                      "........", "K......."});
        ASSERT_TRUE(app.Move({0, 0}, {1, 0}));
        // The turn came straight back to red: red moves again.
        EXPECT_EQ(app.Gm()->IsRedTurn, SideEnum::Red);
        EXPECT_TRUE(app.RedBannerShown());
        EXPECT_TRUE(app.At(1, 0)->Collider->Enabled());
        ASSERT_TRUE(app.Move({1, 0}, {2, 0}));
        EXPECT_EQ(app.Gm()->IsRedTurn, SideEnum::Red);
    }
}

TEST(KingChessBot, ThePersonWithNoMovePassesAndTheBotPlaysOn) {
    KingChessApp app;
    ASSERT_TRUE(app.StartAgainstBot(BotLevel::Normal));
    ASSERT_TRUE(app.Move({4, 1}, {4, 2}));
    ASSERT_TRUE(app.StepUntil([&] { return app.Gm()->IsRedTurn == SideEnum::Red; }, 2));
    // Red is left with one blocked pawn; blue has a rook to move.
    app.SetBoard({"k.......", "........", "........", "...p....", "...P....", "........",
                  "........", ".......r"});
    app.Gm()->IsRedTurn = SideEnum::Blue;
    app.Gm()->OnBot.Raise();
    // The bot moves, red's turn passes at once, and the bot moves again.
    app.StepSeconds(1.05);
    EXPECT_EQ(app.Gm()->IsRedTurn, SideEnum::Blue);
    EXPECT_FALSE(app.Board()->ListMovePlates.empty());
    const int before = static_cast<int>(app.Hub().Count("OnGameOver"));
    app.StepSeconds(3);
    EXPECT_EQ(app.Hub().Count("OnGameOver"), before);
}

TEST(KingChessBot, TakingTheKingStopsAPendingBotMove) {
    KingChessApp app;
    ASSERT_TRUE(app.StartAgainstBot(BotLevel::Hard));
    app.SetBoard({"....k...", "........", "........", "........", "....R...", "........",
                  "........", "K......."});
    ASSERT_TRUE(app.Move({4, 3}, {4, 7}));
    ASSERT_EQ(app.Hub().Count("OnGameOver"), 1);
    EXPECT_EQ(app.Hub().First("OnGameOver")->Args, "Red");
    EXPECT_TRUE(app.Plates().empty());
    app.StepSeconds(2);
    EXPECT_EQ(app.Hub().Count("OnGameOver"), 1);
}

class KingChessBotMatch : public ::testing::TestWithParam<BotLevel> {};

// Red moves a seeded piece of its own to one of its plates, captures included, until a
// king falls.
TEST_P(KingChessBotMatch, ARedPlayerAgainstTheBotPlaysToOneResult) {
    KingChessApp app(11);
    ASSERT_TRUE(app.StartAgainstBot(GetParam()));
    EXPECT_EQ(app.Board()->CorrectWeightDict[GetParam()], GetParam() == BotLevel::Easy     ? 4
                                                          : GetParam() == BotLevel::Normal ? 6
                                                                                           : 8);
    int redMoves = 0;
    while (app.Hub().Count("OnGameOver") == 0 && engine::Time::NowPrecise() < 900) {
        if (app.Gm()->IsRedTurn != SideEnum::Red) {
            app.Step();
            continue;
        }
        std::vector<KingChess_ChessMan*> mine;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                if (KingChess_ChessMan* p = app.At(x, y); p && p->Side == SideEnum::Red)
                    mine.push_back(p);
        KingChess_ChessMan* p =
            mine[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(mine.size())))];
        app.PressPiece(p->XBroad, p->YBoard);
        std::vector<KingChess_MovePlate*> plates = app.Board()->ListMovePlates;
        for (KingChess_MovePlate* a : app.Board()->ListMovePlatesAttack) plates.push_back(a);
        if (plates.empty()) continue;  // another piece
        KingChess_MovePlate* plate =
            plates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(plates.size())))];
        if (app.PressPlate(plate->MatrixX, plate->MatrixY)) ++redMoves;
    }
    ASSERT_EQ(app.Hub().Count("OnGameOver"), 1);
    EXPECT_EQ(app.CountSound("KingChess_ClickMovePlate"), 0);
    app.StepSeconds(0.6);
    const std::string winner = app.Hub().First("OnGameOver")->Args;
    EXPECT_EQ(app.ReadText("GameShell/GameOverPanel/PanelImage/PanelText"),
              winner == "Red" ? "RED WIN" : "BLUE WIN");
    ASSERT_TRUE(app.StepUntil(
        [] { return engine::SceneManager::GetActiveScene().name == "HomeScene"; }, 4));
    EXPECT_EQ(app.Hub().Count("OnGameOver"), 1);
    EXPECT_EQ(app.Analytics().Count("play_BOT_KingChess"), 1);
    EXPECT_FALSE(app.HasError()) << app.LogText();
}

INSTANTIATE_TEST_SUITE_P(Levels, KingChessBotMatch,
                         ::testing::Values(BotLevel::Easy, BotLevel::Normal, BotLevel::Hard),
                         [](const auto& info) { return framework::ToString(info.param); });

}  // namespace
}  // namespace games
