#pragma once
// Test support for tic-tac-toe: boards from strings, the scene opened as from the home
// list and started through its menu, and cells pressed by a finger as a player would.
#include <string>

#include "engine/camera.h"
#include "engine/object.h"
#include "games/board/tictactoe/board.h"
#include "games/board/tictactoe/game_manager.h"
#include "games/board/tictactoe/rules.h"
#include "games/board/tictactoe/scene.h"
#include "games/common/testing/two_player_app.h"

namespace games::testing {

// A board from three strings, row 0 first: 'X' red, 'O' blue, '.' empty.
inline tictactoe::Board BoardOf(const char* const (&rows)[3]) {
    tictactoe::Board b{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const char ch = rows[r][c];
            b[static_cast<size_t>(r)][static_cast<size_t>(c)] = ch == 'X' ? TicTacToe_StateEnum::Red
                                                                : ch == 'O'
                                                                    ? TicTacToe_StateEnum::Blue
                                                                    : TicTacToe_StateEnum::None;
        }
    return b;
}

class TicTacToeApp : public TwoPlayerGameApp {
  public:
    explicit TicTacToeApp(uint64_t seed = 1)
        : TwoPlayerGameApp(kTicTacToeScene, RegisterTicTacToeScene, seed) {}

    TicTacToe_GameManager* Gm() const { return TicTacToe_GameManager::Instance(); }
    TicTacToe_Board* Board() const { return engine::FindObjectOfType<TicTacToe_Board>(); }
    TicTacToe_CellBoard* Cell(int row, int column) const {
        for (auto* c : engine::FindObjectsOfType<TicTacToe_CellBoard>())
            if (c->Row == row && c->Column == column) return c;
        return nullptr;
    }
    // A finger taps the cell's centre.
    void Press(int row, int column, int finger = 5) {
        const engine::Vector3 s =
            engine::Camera::Main()->WorldToScreenPoint(Cell(row, column)->transform()->Position());
        Touch(finger).Down(s.x, s.y);
        Step();
        Touch(finger).Up();
        Step();
    }
    // The board as shown, in the strings BoardOf reads.
    std::string Shown() const {
        std::string out;
        for (int r = 0; r < 3; ++r) {
            if (r) out += '/';
            for (int c = 0; c < 3; ++c) {
                const TicTacToe_StateEnum s = Cell(r, c)->CurrentState;
                out += s == TicTacToe_StateEnum::Red    ? 'X'
                       : s == TicTacToe_StateEnum::Blue ? 'O'
                                                        : '.';
            }
        }
        return out;
    }
    bool RedBannerShown() const { return Find("TicTacToeCanvas/RedPanel")->ActiveSelf(); }
    bool BlueBannerShown() const { return Find("TicTacToeCanvas/BluePanel")->ActiveSelf(); }
    // Starts two players with red (or blue) on turn: the drawn first side is put right
    // (the draw itself is tested on its own).
    bool StartTwoPlayersWith(TicTacToe_StateEnum first) {
        if (!StartPvp()) return false;
        Step();
        if (Gm()->CurrentTurn != first) Gm()->NextTurn();
        return Gm()->CurrentTurn == first;
    }
};

}  // namespace games::testing
