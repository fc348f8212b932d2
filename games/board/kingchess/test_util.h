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

// A piece of a written position: "KQRBNP" red, "kqrbnp" blue; false for anything else.
inline bool PieceOf(char ch, framework::SideEnum& side, Chess_Enum& kind) {
    const bool red = ch >= 'A' && ch <= 'Z';
    switch (red ? ch : static_cast<char>(ch - 'a' + 'A')) {
        case 'K':
            kind = Chess_Enum::King;
            break;
        case 'Q':
            kind = Chess_Enum::Queen;
            break;
        case 'R':
            kind = Chess_Enum::Rook;
            break;
        case 'B':
            kind = Chess_Enum::Bishop;
            break;
        case 'N':
            kind = Chess_Enum::Knight;
            break;
        case 'P':
            kind = Chess_Enum::Pawn;
            break;
        default:
            return false;
    }
    side = red ? framework::SideEnum::Red : framework::SideEnum::Blue;
    return true;
}

// A position written as eight rows from blue's back row (y = 7) down to red's (y = 0),
// x from the left; '.' is an empty square.
inline kingchess::Board ChessBoardOf(const char* const (&rows)[8]) {
    kingchess::Board b{};
    for (int row = 0; row < 8; ++row)
        for (int x = 0; x < 8; ++x) {
            framework::SideEnum side;
            Chess_Enum kind;
            if (PieceOf(rows[row][x], side, kind))
                b[static_cast<size_t>(x)][static_cast<size_t>(7 - row)] = {side, kind};
        }
    return b;
}

class KingChessApp : public framework::testing::GameTestApp {
  public:
    explicit KingChessApp(uint64_t seed = 1)
        : GameTestApp(engine::testing::TestOptions{.Seed = seed}) {
        RegisterKingChessScene();
        OpenGame(kKingChessScene);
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
    void PressPiece(int x, int y, int finger = 5) {
        PressAt(At(x, y)->transform()->Position(), finger);
    }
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

    // Replaces the pieces with a written position (see ChessBoardOf). The new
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
                framework::SideEnum side;
                Chess_Enum kind;
                if (PieceOf(rows[row][x], side, kind)) b->Create(side, kind, x, 7 - row);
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
