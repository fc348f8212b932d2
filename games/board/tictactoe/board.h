#pragma once
// The tic-tac-toe board: it makes its nine cells (interface buttons laid out by a grid),
// records every move, judges lines and drawn rounds, names the bot's cells, and the turn
// display at both ends.
#include "engine/audio.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "games/board/tictactoe/rules.h"

namespace games {

class TicTacToe_Board : public engine::Component {
  public:
    engine::Prefab CellPrefabs;               // one cell
    engine::Transform* Broad = nullptr;       // the cells' parent
    engine::GridLayout* GridBroad = nullptr;  // lays the cells out, row by row
    int BoardSize = tictactoe::kBoardSize;
    tictactoe::Board MatrixCell{};

    static constexpr float kDrawnRoundSeconds = 2;

    void Start() override;
    // Writes the side on turn into (row, column) and judges the move.
    void SetCellState(int row, int column);
    TicTacToe_StateEnum At(int row, int column) const {
        return MatrixCell[static_cast<size_t>(row)][static_cast<size_t>(column)];
    }

  private:
    void OnRandomMoveBot();
    void BotMove(TicTacToe_StateEnum side);
    engine::Routine ClearAfterDraw();
    engine::Subscriptions subs_;
};

class TicTacToe_CellBoard : public engine::Component {
  public:
    engine::SpritePtr XSprite, OSprite, NoneSprite;  // red's mark, blue's mark, empty
    engine::Image* Image = nullptr;
    engine::Button* Button = nullptr;
    engine::AudioClip* PlayerClickAudio = nullptr;
    TicTacToe_Board* Board = nullptr;  // found in the scene when the cell starts
    int Row = 0, Column = 0;
    TicTacToe_StateEnum CurrentState = TicTacToe_StateEnum::None;

    static constexpr float kBotSeconds = 1;

    void Awake() override;
    void Start() override;
    // The button's click handler.
    void OnClick();
    // Plays the side on turn into the cell, when it may.
    void Click();
    // Shows the state's picture and takes the state.
    void OnChangeCellBroad(TicTacToe_StateEnum state);
    void OnMoveBot(int row, int column);

  private:
    engine::Routine BotClick();
    engine::Subscriptions subs_;
};

class TicTacToe_UiManager : public engine::Component {
  public:
    engine::GameObject* RedPanel = nullptr;
    engine::GameObject* BluePanel = nullptr;

    void Start() override;
    void OnRedTurn(bool isTurn);
    void OnBlueTurn(bool isTurn);

  private:
    engine::Subscriptions subs_;
};

}  // namespace games
