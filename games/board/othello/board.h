#pragma once
// The reversi board: it lays out its 64 cell pieces and 64 hint pieces, finds the moves
// of the side on turn at every turn start (marking and hinting the cells, keeping the
// score and, for the bot, the candidates), turns the closed lines after a move, and
// runs the bot's move.
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "games/board/othello/rules.h"

namespace games {

class Othello_MatrixController : public engine::Component {
  public:
    engine::Prefab Pieces;       // a cell piece
    engine::Prefab PiecesGhost;  // a hint piece
    othello::Board MatrixCell{};
    int CountingPiecesGhost = 0;  // at a turn start: the flips of every legal pair
    int CountingRedPieces = 0, CountingBluePieces = 0;
    // The bot's candidates: filled on blue's turns in a match against the bot.
    std::vector<othello::ValidPos> ValidPosList;

    static constexpr float kCellUnits = 128;  // cells apart, in board units
    static constexpr float kBotThinkSeconds = 1.5f;

    void Start() override;

    void OnNewTurn(bool isRedTurn);
    void FlipOpponentsAfterTouch(int row, int column, bool isRedTurn);
    void OnAddPiece(int row, int column, Othello_StateEnum state);
    engine::Routine BotMove(float seconds);

    // A cell's place in board units: row 0 at the right edge, column 0 at the bottom.
    static engine::Vector2 CellPosition(int row, int column);
    Othello_StateEnum At(int row, int column) const {
        return MatrixCell[static_cast<size_t>(row)][static_cast<size_t>(column)];
    }

  private:
    engine::Subscriptions subs_;
    othello::TurnScan scan_;
};

}  // namespace games
