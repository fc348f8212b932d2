/*
 * Keeps the turn order and the score of a match, and tells the rest of the game about them through
 * events. A new game draws the first side, each later turn swaps it, and points for a side can end
 * the match. CurrentTurn is written before any turn event goes out, so handlers already read the
 * new side.
 */
#include "games/board/tictactoe/game_manager.h"

#include "framework/custom_event_manager.h"
#include "framework/game_config.h"
#include "games/common/match_result.h"

namespace games {

using framework::CustomEventManager;
using framework::GameConfig;
using framework::SideEnum;
using State = TicTacToe_StateEnum;

void TicTacToe_GameManager::Start() {
    if (auto* hub = CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &TicTacToe_GameManager::OnNewGame);
}

void TicTacToe_GameManager::OnNewGame() {
    IsNewGame = true;
    RandomTurn();
}

void TicTacToe_GameManager::RandomTurn() {
    GiveFirstTurn(BotActs(CorrectWeightDict));
}

void TicTacToe_GameManager::NextTurnIsDraw() {
    GiveFirstTurn(BotActs(kDrawnRoundBlueWeight));
}

void TicTacToe_GameManager::GiveFirstTurn(bool blue) {
    if (blue) {
        CurrentTurn = State::Blue;
        if (!GameConfig::IsPVPMode()) OnRandomMoveBot.Raise();
        OnRedTurn.Raise(false);
        OnBlueTurn.Raise(true);
    } else {
        CurrentTurn = State::Red;
        OnRedTurn.Raise(true);
        OnBlueTurn.Raise(false);
    }
}

void TicTacToe_GameManager::NextTurn() {
    // Neither the mode nor IsEndGame is checked here, so BotMove also goes out in two-player
    // matches and after red's winning move; its handlers must decide whether to play.
    if (CurrentTurn == State::Red) {
        CurrentTurn = State::Blue;
        // The bot's reply is named at once and played a second later.
        BotMove.Raise(State::Blue);
        OnRedTurn.Raise(false);
        OnBlueTurn.Raise(true);
    } else {
        CurrentTurn = State::Red;
        OnRedTurn.Raise(true);
        OnBlueTurn.Raise(false);
    }
}

void TicTacToe_GameManager::SetNewScore(int changedScore, State side) {
    // Any side other than Red scores for blue.
    int& score = side == State::Red ? ScoreRed : ScoreBlue;
    score += changedScore;
    if (score >= WinScore) {
        // Capped before the scores go out: with WinScore 1, a second red line would make 2 and is
        // set back to 1.
        score = WinScore;
        RaiseGameOverOnce(decided_, side == State::Red ? SideEnum::Red : SideEnum::Blue, {},
                          [this] {
                              IsStopBot = true;
                              IsEndGame = true;
                          });
    }
    if (auto* hub = CustomEventManager::Instance()) hub->OnSetScore.Raise({ScoreRed, ScoreBlue});
}

}  // namespace games
