#pragma once
// The tic-tac-toe match: the side on turn, the first-side draws, the score and the one
// result, and the game's own events that tie the board, its cells and the turn display
// together.
#include "engine/event.h"
#include "engine/singleton.h"
#include "games/board/tictactoe/rules.h"
#include "games/common/bot_chance.h"

namespace games {

// The first manager of a scene stays; a later copy destroys its own object.
class TicTacToe_GameManager : public engine::SceneSingleton<TicTacToe_GameManager> {
  public:
    int ScoreRed = 0, ScoreBlue = 0;  // lines completed
    int WinScore = 1;
    bool IsNewGame = false;
    bool IsEndGame = false;
    bool IsStopBot = false;
    TicTacToe_StateEnum CurrentTurn = TicTacToe_StateEnum::None;
    // Chance out of 10 that blue starts the match, by the chosen level (also in a
    // two-player match).
    BotWeightTable CorrectWeightDict{4, 6, 8};
    // After a drawn round blue starts 7 times in 10, whatever the level.
    static constexpr int kDrawnRoundBlueWeight = 7;

    engine::Event<bool> OnRedTurn;
    engine::Event<bool> OnBlueTurn;
    engine::Event<> OnRandomMoveBot;                       // the bot opens the round
    engine::Event<TicTacToe_StateEnum> BotMove;            // after every red move (Blue)
    engine::Event<int, int> OnMoveBot;                     // the bot's cell: row, column
    engine::Event<TicTacToe_StateEnum> OnChangeCellBroad;  // the board clears (None)

    void Start() override;

    // Heard on the hub's OnNewGame: play starts and the first side is drawn.
    void OnNewGame();
    void RandomTurn();
    void NextTurn();
    // The first-side draw after a drawn round.
    void NextTurnIsDraw();
    // A line for `side`: the score, and at WinScore the one result.
    void SetNewScore(int changedScore, TicTacToe_StateEnum side);

  private:
    // Blue (true) or red starts the round.
    void GiveFirstTurn(bool blue);
    engine::Subscriptions subs_;
    bool decided_ = false;  // the match's one result has gone out
};

}  // namespace games
