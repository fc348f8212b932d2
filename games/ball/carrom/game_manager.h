#pragma once
// The carrom match: both scores, the win at the scene's target, and the game's own
// events that tie the pockets, the loose pieces, the turns and the strikers together.
#include "engine/event.h"
#include "engine/math.h"
#include "engine/singleton.h"
#include "framework/game_config.h"

namespace games {

class Carrom_ExtraBall;

// The first manager of a scene stays; a later copy destroys its own object.
class Carrom_GameManager : public engine::SceneSingleton<Carrom_GameManager> {
  public:
    int RedScore = 0, BlueScore = 0;
    int WinScore = 9;  // scene data: the points that win

    engine::Event<bool> OnStartGame;  // play starts (raised with true)
    engine::Event<bool> OnGameOver;   // a side has won (raised with true)
    // The striker on turn has come to rest or dropped into a pocket.
    engine::Event<> OnCheckBall;
    engine::Event<Carrom_ExtraBall*, int> OnRemoveBall;  // a piece in a pocket, its points
    engine::Event<bool> OnSetSide;  // everything rests: whether this shot pocketed a piece
    engine::Event<framework::SideEnum> OnSetNewTurn;
    engine::Event<engine::Vector2> OnAddPosBallList;  // one piece still on the board
    engine::Event<engine::Vector2> OnSetHolePos;      // one pocket

    // Adds the points to the side (any other side adds nothing) and reports both scores.
    void SetScore(int addScore, framework::SideEnum side);
    // After the board has come to rest: the first side at WinScore wins (red is asked
    // first). A board with no piece left ends the match too, the higher score winning
    // and equal scores drawing, since no later shot could change them. One result per
    // match: later calls do nothing.
    void CheckGameOver(bool boardEmpty = false);
    bool IsDecided() const { return decided_; }

    void Start() override;

  private:
    void OnNewGame();
    engine::Subscriptions subs_;
    bool decided_ = false;
};

}  // namespace games
