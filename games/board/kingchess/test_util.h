#pragma once
// Test support for KingChess: the scene opened as from the home list, the menu pressed
// as a player would, presses on pieces and plates through their hit areas, and
// positions arranged by moving and removing the starting pieces.
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/math.h"
#include "engine/object.h"
#include "framework/game_config.h"
#include "framework/testing/game_test_app.h"
#include "games/board/kingchess/board.h"
#include "games/board/kingchess/game_manager.h"
#include "games/board/kingchess/pieces.h"
#include "games/board/kingchess/scene.h"

namespace games::testing {

class KingChessApp : public framework::testing::GameTestApp {
  public:
    explicit KingChessApp(uint64_t seed = 1) : GameTestApp(Options(seed)) {
        RegisterKingChessScene();
        OpenGame(kKingChessScene);
    }
    static engine::testing::TestOptions Options(uint64_t seed) {
        engine::testing::TestOptions o;
        o.Seed = seed;
        return o;
    }

    bool StartPvp() { return ClickButton("GameShell/MainMenu/PVPButton") && WaitForPlay(); }
    bool StartBot(framework::BotLevel level) {
        const std::string name = framework::ToString(level);
        return ClickButton("GameShell/MainMenu/PVEButton") &&
               ClickButton("GameShell/HardModeSelection/SelfPopup/" + name + "Button") &&
               ClickButton("GameShell/HardModeSelection/SelfPopup/PlayButton") && WaitForPlay();
    }
    // Play starts, and the pieces made at its start have started too.
    bool WaitForPlay() {
        bool ok = StepUntil([this] { return Hub().Count("OnNewGame") > 0; }, 6);
        Step();
        return ok;
    }

    KingChess_GameManager* Gm() const { return KingChess_GameManager::Instance(); }
    KingChess_Broad* Board() const {
        return Find<KingChess_Broad>("KingChessCanvas/KingChess_Broad");
    }
    KingChess_ChessMan* At(int x, int y) const { return Board()->GetPosition(x, y); }

    // A finger presses a world point and lifts (through pointer dispatch).
    void PressAt(engine::Vector3 world, int finger) {
        engine::Vector3 s = engine::Camera::Main()->WorldToScreenPoint(world);
        Touch(finger).Down(s.x, s.y);
        Step();
        Touch(finger).Up();
        Step();
    }
    // Presses the piece on (x, y).
    void PressPiece(int x, int y, int finger = 5) { PressAt(At(x, y)->transform()->Position(), finger); }
    // Presses the plate shown for (x, y); false when there is none.
    bool PressPlate(int x, int y, int finger = 5) {
        KingChess_MovePlate* p = Plate(x, y);
        if (!p) return false;
        PressAt(p->transform()->Position(), finger);
        return true;
    }
    // Selects the piece on `from` and presses its plate on `to`.
    bool Move(engine::Vector2Int from, engine::Vector2Int to, int finger = 5) {
        PressPiece(from.x, from.y, finger);
        return PressPlate(to.x, to.y, finger);
    }
    KingChess_MovePlate* Plate(int x, int y) const {
        for (auto* list : {&Board()->ListMovePlates, &Board()->ListMovePlatesAttack})
            for (KingChess_MovePlate* p : *list)
                if (p->MatrixX == x && p->MatrixY == y) return p;
        return nullptr;
    }
    // The plates now shown, in the order they were made: "x,y" or "x,y!" for a capture.
    std::vector<std::string> Plates() const {
        std::vector<std::string> out;
        for (auto* p : engine::FindObjectsOfType<KingChess_MovePlate>())
            out.push_back(std::to_string(p->MatrixX) + "," + std::to_string(p->MatrixY) +
                          (p->IsAttack ? "!" : ""));
        return out;
    }

    // Replaces the pieces with a position: eight rows from blue's back row (y = 7) down
    // to red's (y = 0), x from the left; "KQRBNP" red, "kqrbnp" blue, '.' empty. The new
    // pieces are made by the board as at the start (blue ones listed in this order) and
    // have started when it returns; the side to move stays.
    void SetBoard(const char* const (&rows)[8]) {
        KingChess_Broad* b = Board();
        for (auto& column : b->Positions)
            for (KingChess_ChessMan*& p : column)
                if (p) {
                    engine::DestroyImmediate(p->gameObject());
                    p = nullptr;
                }
        b->ListChessManBlue.clear();
        Gm()->OnDestroyMovePlates.Raise();
        Gm()->OnDestroyMovePlatesIsAttack.Raise();
        for (int row = 0; row < 8; ++row)
            for (int x = 0; x < 8; ++x) {
                const char ch = rows[row][x];
                if (ch == '.') continue;
                const bool red = ch >= 'A' && ch <= 'Z';
                const char k = red ? ch : static_cast<char>(ch - 'a' + 'A');
                const Chess_Enum kind = k == 'K'   ? Chess_Enum::King
                                        : k == 'Q' ? Chess_Enum::Queen
                                        : k == 'R' ? Chess_Enum::Rook
                                        : k == 'B' ? Chess_Enum::Bishop
                                        : k == 'N' ? Chess_Enum::Knight
                                                   : Chess_Enum::Pawn;
                b->Create(red ? framework::SideEnum::Red : framework::SideEnum::Blue, kind, x, 7 - row);
            }
        Step();
    }
    std::string LastScore() {
        auto* e = Hub().Last("OnSetScore");
        return e ? e->Args : "";
    }
    bool RedBannerShown() const { return Find("KingChessCanvas/RedPanel")->ActiveSelf(); }
    bool BlueBannerShown() const { return Find("KingChessCanvas/BluePanel")->ActiveSelf(); }
};

}  // namespace games::testing
