#pragma once
// The reversi match: whose turn it is, the passes since the last move, the end when both
// sides in a row have no move, and the game's own events that tie the board, its cell
// pieces, hints and turn display together.
#include "engine/event.h"
#include "engine/singleton.h"
#include "games/board/othello/rules.h"

namespace games {

// The first manager of a scene stays; a later copy destroys its own object.
class Othello_GameManager : public engine::SceneSingleton<Othello_GameManager> {
  public:
    bool IsRedTurn = false;  // false until the match starts
    int CountingTurn = 0;    // turns passed since the last move

    engine::Event<bool> OnNewTurn;  // isRedTurn
    engine::Event<int, int, Othello_StateEnum> OnChangePiece;
    engine::Event<int, int> OnTouch;  // the cell may be pressed
    engine::Event<> OffTouch;
    engine::Event<int, int, Othello_StateEnum> OnAddPiece;
    engine::Event<int, int, bool> OnFlipOpponentsAfterTouch;  // row, column, isRedTurn
    engine::Event<int, int, Othello_StateEnum> OnPiecesGhost;
    engine::Event<> OffPiecesGhost;
    engine::Event<int, int> OnBotMove;  // the bot's cell

    void Start() override;

    // Heard on the hub's OnNewGame: red moves first.
    void StartGame();
    // The hub's score line: (red, blue).
    void SetScore(int redScores, int blueScores);
    // At every turn start: after two passes in a row the larger count wins; otherwise a
    // side without a move passes to the other at once.
    void ReOnNewTurn(int piecesGhost, int redScores, int blueScores);
    // The move handlers' common part: nothing may be pressed, the passes start again from
    // zero and every hint clears.
    void ClearForMove();
    bool IsDecided() const { return decided_; }

  private:
    engine::Subscriptions subs_;
    bool decided_ = false;  // the match's one result has gone out
};

}  // namespace games
