#pragma once
// The chess match: the side to move, the captures of each side (the score line), the
// turn change that enables one side's pieces, and the game's own events that tie the
// board, its pieces, plates and turn display together.
#include "engine/event.h"
#include "engine/object.h"
#include "engine/singleton.h"
#include "framework/game_config.h"

namespace games {

class KingChess_ChessMan;
class KingChess_MovePlate;

// The first manager of a scene stays; a later copy destroys its own object.
class KingChess_GameManager : public engine::SceneSingleton<KingChess_GameManager> {
  public:
    // The side to move, despite its name; red moves first.
    framework::SideEnum IsRedTurn = framework::SideEnum::Red;
    int BlueScore = 0;       // blue pieces captured
    int RedScore = 0;        // red pieces captured
    bool IsNewGame = false;  // pieces can be selected once the match has started

    engine::Event<KingChess_MovePlate*> OnAddMovePlateToList;
    engine::Event<KingChess_MovePlate*> OnAddMovePlateAttackToList;
    engine::Event<> OnDestroyMovePlates;
    engine::Event<> OnDestroyMovePlatesIsAttack;
    engine::Event<> OnSetCoordsChessMan;
    engine::Event<KingChess_ChessMan*> OnSetPosition;
    engine::Event<int, int> OnSetPositionEmpty;
    engine::Event<> OnCheckPawnBecomeQueen;
    engine::Event<KingChess_ChessMan*> OnRemoveChessManBlueInList;
    engine::Event<bool> OnRedTurn;  // isRed
    engine::Event<bool> OnEndGame;  // always true
    engine::Event<bool, framework::SideEnum> OnEnebleCollider;
    engine::Event<> OnBot;
    engine::Event<int, int> OnBotClickChessMan;
    engine::Event<int, int> OnBotClickMovePlate;

    void Start() override;

    // Heard on the hub's OnNewGame: the match starts with red to move.
    void OnNewGame();
    // One more captured piece of `side`; the score line shows (blue pieces captured, red
    // pieces captured), so each side's number is its own captures.
    void SetNewScore(int changedScore, framework::SideEnum side);
    // The other side moves now; after a king has fallen no side's pieces come back.
    void OnNextTurn();
    bool IsEnded() const { return ended_; }
    // The hub's one result of the match: the side that took the other king.
    void DeclareWinner(framework::SideEnum winner);

  private:
    void EndGame(bool);
    engine::Subscriptions subs_;
    bool ended_ = false;
    bool decided_ = false;  // the match's one result has gone out
};

}  // namespace games
