#pragma once
// Test support for Othello: the scene opened as from the home list, the menu pressed as
// a player would, presses on cells through their hit areas, and positions set up on
// the board between turns.
#include <string>

#include "engine/camera.h"
#include "engine/math.h"
#include "engine/object.h"
#include "framework/game_config.h"
#include "framework/testing/game_test_app.h"
#include "games/board/othello/board.h"
#include "games/board/othello/game_manager.h"
#include "games/board/othello/pieces.h"
#include "games/board/othello/scene.h"

namespace games::testing {

// A board from eight strings, row 0 first, column 0 leftmost: 'R' red, 'B' blue, '.'
// empty.
inline othello::Board BoardOf(const char* const (&rows)[8]) {
    othello::Board b{};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const char ch = rows[r][c];
            b[static_cast<size_t>(r)][static_cast<size_t>(c)] = ch == 'R' ? Othello_StateEnum::Red
                                                                : ch == 'B'
                                                                    ? Othello_StateEnum::Blue
                                                                    : Othello_StateEnum::Null;
        }
    return b;
}

class OthelloApp : public framework::testing::GameTestApp {
  public:
    explicit OthelloApp(uint64_t seed = 1)
        : GameTestApp(engine::testing::TestOptions{.Seed = seed}) {
        RegisterOthelloScene();
        OpenGame(kOthelloScene);
    }

    Othello_GameManager* Gm() const { return Othello_GameManager::Instance(); }
    Othello_MatrixController* Board() const {
        return Find<Othello_MatrixController>("OthelloCanvas/Othello_MatrixController");
    }
    Othello_Pieces* Piece(int row, int column) const {
        for (auto* p : engine::FindObjectsOfType<Othello_Pieces>())
            if (p->Row == row && p->Column == column) return p;
        return nullptr;
    }
    Othello_PiecesGhost* Ghost(int row, int column) const {
        for (auto* g : engine::FindObjectsOfType<Othello_PiecesGhost>())
            if (g->Row == row && g->Column == column) return g;
        return nullptr;
    }
    // The cells marked for a press now, in scan order.
    std::vector<engine::Vector2Int> Marked() const {
        std::vector<engine::Vector2Int> out;
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                if (Piece(r, c)->IsCanTouch) out.push_back({r, c});
        return out;
    }
    bool Hinted(int row, int column) const {
        auto* g = Ghost(row, column);
        return g && g->SelfImage->Enabled() && g->SelfImage->GetSprite();
    }

    // A finger presses the cell's centre and lifts (through pointer dispatch).
    void Press(int row, int column, int finger = 5) {
        engine::Transform* t = Piece(row, column)->transform();
        engine::Vector3 s = engine::Camera::Main()->WorldToScreenPoint(t->Position());
        Touch(finger).Down(s.x, s.y);
        Step();
        Touch(finger).Up();
        Step();
    }

    // Puts a position on the board and starts the turn of `redToMove` afresh (the passes
    // counted so far stay). The pieces show it at once.
    void SetPosition(const othello::Board& board, bool redToMove) {
        Gm()->ClearForMove();
        Board()->MatrixCell = board;
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) {
                Othello_Pieces* p = Piece(r, c);
                p->StateEnum = board[static_cast<size_t>(r)][static_cast<size_t>(c)];
                p->SelfImage->SetSprite(p->SpriteOf(p->StateEnum));
            }
        Gm()->IsRedTurn = redToMove;
        Gm()->OnNewTurn.Raise(redToMove);
    }
    std::string LastScore() {
        auto* e = Hub().Last("OnSetScore");
        return e ? e->Args : "";
    }
    bool RedBannerShown() const { return Find("OthelloCanvas/RedPanel")->ActiveSelf(); }
    bool BlueBannerShown() const { return Find("OthelloCanvas/BluePanel")->ActiveSelf(); }
};

}  // namespace games::testing
