// KingChess matches through the menu, as players play them: selecting, plates, moves,
// captures and the score line, promotion, the end by taking a king, a side left with
// no move, and a whole match to the panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/random.h"
#include "engine/scene.h"
#include "games/board/kingchess/test_util.h"

namespace games {
namespace {

using engine::Vector2Int;
using framework::SideEnum;
using testing::KingChessApp;

std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

std::string ActiveScene() {
    return engine::SceneManager::GetActiveScene().name;
}

TEST(KingChessMatch, SelectingShowsOnlyThePiecesPlatesAndOnlyOnItsTurn) {
    KingChessApp app;
    // Before play the board is empty.
    EXPECT_EQ(app.At(4, 1), nullptr);
    ASSERT_TRUE(app.StartTwoPlayers());
    EXPECT_EQ(app.Board()->ListChessManBlue.size(), 16u);
    EXPECT_EQ(app.At(4, 0)->ChessManType, Chess_Enum::King);
    EXPECT_EQ(app.At(3, 7)->ChessManType, Chess_Enum::Queen);
    EXPECT_EQ(app.At(4, 0)->ChessManID, 8);
    EXPECT_TRUE(app.RedBannerShown());
    EXPECT_FALSE(app.BlueBannerShown());

    // Blue is not on turn: its pieces show nothing.
    app.PressPiece(4, 6, 6);
    EXPECT_TRUE(app.Plates().empty());
    EXPECT_EQ(app.CountSound("KingChess_ClickChessMan"), 0);
    // A red pawn: its step and double step.
    app.PressPiece(4, 1);
    EXPECT_EQ(Sorted(app.Plates()), (std::vector<std::string>{"4,2", "4,3"}));
    EXPECT_EQ(app.CountSound("KingChess_ClickChessMan"), 1);
    // Another red piece replaces them.
    app.PressPiece(1, 0);
    EXPECT_EQ(Sorted(app.Plates()), (std::vector<std::string>{"0,2", "2,2"}));
    EXPECT_EQ(app.Board()->ListMovePlates.size(), 2u);
    // A boxed-in piece shows none.
    app.PressPiece(0, 0);
    EXPECT_TRUE(app.Plates().empty());
}

TEST(KingChessMatch, AMoveChangesTheTurnAndWhosePiecesTakePresses) {
    KingChessApp app;
    ASSERT_TRUE(app.StartTwoPlayers());
    ASSERT_TRUE(app.Move({4, 1}, {4, 3}));
    EXPECT_EQ(app.At(4, 3)->Side, SideEnum::Red);
    EXPECT_EQ(app.At(4, 1), nullptr);
    EXPECT_EQ(app.CountSound("KingChess_ClickMovePlate"), 1);
    EXPECT_TRUE(app.Plates().empty());
    EXPECT_EQ(app.Gm()->IsRedTurn, SideEnum::Blue);
    EXPECT_TRUE(app.BlueBannerShown());
    EXPECT_FALSE(app.RedBannerShown());
    EXPECT_FALSE(app.At(4, 0)->Collider->Enabled());
    EXPECT_TRUE(app.At(4, 7)->Collider->Enabled());
    // The moved piece stands on its new square's place of the 125-unit grid.
    const engine::Vector3 p = app.At(4, 3)->transform()->LocalPosition();
    EXPECT_FLOAT_EQ(p.x, 0.5f * 125);
    EXPECT_FLOAT_EQ(p.y, -0.5f * 125);
    EXPECT_EQ(app.At(4, 3)->transform()->LocalScale(), engine::Vector3(2, 2, 0));
    // Red's pieces take no press now; blue moves.
    app.PressPiece(3, 1);
    EXPECT_TRUE(app.Plates().empty());
    ASSERT_TRUE(app.Move({3, 6}, {3, 4}, 6));
    EXPECT_EQ(app.Gm()->IsRedTurn, SideEnum::Red);
    // No capture yet: the score line has not been told anything.
    EXPECT_EQ(app.Hub().Count("OnSetScore"), 0);
}

TEST(KingChessMatch, EachCaptureScoresForTheCapturer) {
    KingChessApp app;
    ASSERT_TRUE(app.StartTwoPlayers());
    ASSERT_TRUE(app.Move({4, 1}, {4, 3}));
    ASSERT_TRUE(app.Move({3, 6}, {3, 4}, 6));
    // Red takes a blue pawn: red's number counts it.
    KingChess_ChessMan* victim = app.At(3, 4);
    ASSERT_TRUE(app.Move({4, 3}, {3, 4}));
    EXPECT_EQ(app.LastScore(), "1 0");
    EXPECT_EQ(app.At(3, 4)->Side, SideEnum::Red);
    EXPECT_EQ(app.Board()->ListChessManBlue.size(), 15u);
    EXPECT_TRUE(std::find(app.Board()->ListChessManBlue.begin(),
                          app.Board()->ListChessManBlue.end(),
                          victim) == app.Board()->ListChessManBlue.end());
    // Blue's queen takes back: blue's number.
    ASSERT_TRUE(app.Move({3, 7}, {3, 4}, 6));
    EXPECT_EQ(app.LastScore(), "1 1");
    EXPECT_EQ(app.At(3, 4)->ChessManType, Chess_Enum::Queen);
    EXPECT_EQ(app.Gm()->RedScore, 1);
    EXPECT_EQ(app.Gm()->BlueScore, 1);
}

TEST(KingChessMatch, APawnReachingTheFarRowIsAQueenAtOnce) {
    KingChessApp app;
    ASSERT_TRUE(app.StartTwoPlayers());
    // A red pawn one step from the top, beside a blue rook it can take.
    app.SetBoard({"r...k...", ".P......", "........", "........", "........", "........",
                  "........", "....K..."});
    ASSERT_TRUE(app.Move({1, 6}, {0, 7}));
    KingChess_ChessMan* q = app.At(0, 7);
    EXPECT_EQ(q->ChessManType, Chess_Enum::Queen);
    EXPECT_EQ(q->SelfSpriteRenderer->GetSprite(), q->RedSpriteList[4]);
    // Its picture keeps the pawn's size.
    EXPECT_EQ(q->gameObject()->rectTransform()->SizeDelta(), engine::Vector2(56, 56));
    ASSERT_TRUE(app.Move({4, 7}, {4, 6}, 6));
    // Next time it moves as a queen.
    app.PressPiece(0, 7);
    const std::vector<std::string> plates = app.Plates();
    EXPECT_TRUE(std::find(plates.begin(), plates.end(), "7,7") != plates.end());
    EXPECT_TRUE(std::find(plates.begin(), plates.end(), "0,0") != plates.end());
    EXPECT_TRUE(std::find(plates.begin(), plates.end(), "6,1") != plates.end());
}

TEST(KingChessMatch, TakingAKingEndsTheMatchForTheCapturer) {
    struct Case {
        const char* Name;
        const char* Rows[8];
        bool RedToMove;
        Vector2Int From, To;
        const char* Winner;
        const char* Panel;
    };
    const std::vector<Case> cases = {
        {"red takes the blue king",
         {"....k...", "........", "........", "........", "....R...", "........", "........",
          "K......."},
         true,
         {4, 3},
         {4, 7},
         "Red",
         "RED WIN"},
        {"blue takes the red king, even standing next to it",
         {"k.......", "........", "........", "........", "........", "........", "...q....",
          "....K..."},
         false,
         {3, 1},
         {4, 0},
         "Blue",
         "BLUE WIN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        KingChessApp app;
        ASSERT_TRUE(app.StartTwoPlayers());
        if (!c.RedToMove) {
            ASSERT_TRUE(app.Move({4, 1}, {4, 2}));
        }
        app.SetBoard(c.Rows);
        ASSERT_TRUE(app.Move(c.From, c.To, c.RedToMove ? 5 : 6));
        ASSERT_EQ(app.Hub().Count("OnGameOver"), 1);
        EXPECT_EQ(app.Hub().First("OnGameOver")->Args, c.Winner);
        EXPECT_TRUE(app.Board()->IsEndGame);
        // The capture scored before the result.
        EXPECT_EQ(app.LastScore(), c.RedToMove ? "1 0" : "0 1");
        // The turn still changed, but no piece takes a press any more.
        EXPECT_EQ(app.Gm()->IsRedTurn, c.RedToMove ? SideEnum::Blue : SideEnum::Red);
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                if (KingChess_ChessMan* p = app.At(x, y)) {
                    EXPECT_FALSE(p->Collider->Enabled());
                }
        app.PressPiece(c.To.x, c.To.y);
        app.PressPiece(c.To.x, c.To.y, 6);
        EXPECT_TRUE(app.Plates().empty());
        app.StepSeconds(0.6);
        EXPECT_EQ(app.ReadText("GameShell/GameOverPanel/PanelImage/PanelText"), c.Panel);
        ASSERT_TRUE(app.StepUntil([] { return ActiveScene() == "HomeScene"; }, 4));
        EXPECT_EQ(app.Hub().Count("OnGameOver"), 1);
    }
}

TEST(KingChessMatch, ACapturePlateWhoseSquareHasEmptiedDoesNothing) {
    KingChessApp app;
    ASSERT_TRUE(app.StartTwoPlayers());
    app.SetBoard({"....k...", "........", "........", "...p....", "....P...", "........",
                  "........", "....K..."});
    app.PressPiece(4, 3);
    ASSERT_NE(app.Plate(3, 4), nullptr);
    ASSERT_TRUE(app.Plate(3, 4)->IsAttack);
    // The pawn it was to take goes before the press.
    engine::DestroyImmediate(app.At(3, 4)->gameObject());
    app.Board()->Positions[3][4] = nullptr;
    app.PressPlate(3, 4);
    EXPECT_EQ(app.At(4, 3)->Side, SideEnum::Red);
    EXPECT_EQ(app.At(3, 4), nullptr);
    EXPECT_EQ(app.Gm()->IsRedTurn, SideEnum::Red);
    EXPECT_EQ(app.Hub().Count("OnSetScore"), 0);
}

TEST(KingChessMatch, ASideWithNoMoveAtAllPassesWhileTheOtherCanMove) {
    KingChessApp app;
    ASSERT_TRUE(app.StartTwoPlayers());
    ASSERT_TRUE(app.Move({4, 1}, {4, 2}));
    // Red is left with one pawn, blocked and with nothing to take (a made-up position:
    // what counts is that no red piece can move).
    app.SetBoard({"k.......", "........", "........", "...p....", "...P....", "........",
                  "........", ".......r"});
    ASSERT_TRUE(app.Move({7, 0}, {6, 0}, 6));
    // Red's turn came and went at once: blue is on turn again.
    EXPECT_EQ(app.Gm()->IsRedTurn, SideEnum::Blue);
    EXPECT_TRUE(app.BlueBannerShown());
    EXPECT_TRUE(app.At(6, 0)->Collider->Enabled());
    ASSERT_TRUE(app.Move({6, 0}, {5, 0}, 6));
    EXPECT_EQ(app.Gm()->IsRedTurn, SideEnum::Blue);
    EXPECT_EQ(app.Hub().Count("OnGameOver"), 0);
}

// Two players, each taking a capture when one is shown for a seeded piece, otherwise a
// seeded plain move, until a king falls.
TEST(KingChessMatch, TwoPlayersPlayAWholeMatchToOneResult) {
    KingChessApp app(7);
    ASSERT_TRUE(app.StartTwoPlayers());
    int moves = 0;
    while (app.Hub().Count("OnGameOver") == 0 && moves < 400) {
        const SideEnum side = app.Gm()->IsRedTurn;
        const int finger = side == SideEnum::Red ? 5 : 6;
        std::vector<KingChess_ChessMan*> mine;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                if (KingChess_ChessMan* p = app.At(x, y); p && p->Side == side) mine.push_back(p);
        bool moved = false;
        for (size_t tries = 0; tries < 40 && !moved; ++tries) {
            KingChess_ChessMan* p =
                mine[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(mine.size())))];
            app.PressPiece(p->XBroad, p->YBoard, finger);
            auto& attack = app.Board()->ListMovePlatesAttack;
            auto& plain = app.Board()->ListMovePlates;
            KingChess_MovePlate* plate = !attack.empty() ? attack.front()
                                         : !plain.empty()
                                             ? plain[static_cast<size_t>(engine::Random::Range(
                                                   0, static_cast<int>(plain.size())))]
                                             : nullptr;
            if (plate) moved = app.PressPlate(plate->MatrixX, plate->MatrixY, finger);
        }
        ASSERT_TRUE(moved);
        ASSERT_NE(app.Gm()->IsRedTurn, side);
        ++moves;
    }
    ASSERT_EQ(app.Hub().Count("OnGameOver"), 1);
    const std::string winner = app.Hub().First("OnGameOver")->Args;
    // The winner's number on the score line counts its captures, the king's among them.
    EXPECT_TRUE(winner == "Red" ? app.Gm()->BlueScore >= 1 : app.Gm()->RedScore >= 1);
    ASSERT_TRUE(app.StepUntil([] { return ActiveScene() == "HomeScene"; }, 4));
    EXPECT_EQ(app.Hub().Count("OnGameOver"), 1);
    EXPECT_EQ(app.Analytics().Count("play_PVP_KingChess"), 1);
    EXPECT_FALSE(app.HasError()) << app.LogText();
}

}  // namespace
}  // namespace games
