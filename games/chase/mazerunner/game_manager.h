#pragma once
// The maze race: rounds won by each side, the first to TargetScore wins the match (once),
// and the game's own events: a new round needs a new maze, and the match is over.
#include "engine/event.h"
#include "engine/math.h"
#include "engine/singleton.h"
#include "framework/game_config.h"

namespace games {

// The first manager of a scene stays; a later copy destroys its own object.
class MazeRunner_GameManager : public engine::SceneSingleton<MazeRunner_GameManager> {
  public:
    int TargetScore = 2;  // rounds that win the match
    int MaxMapNo = 29;    // maps 0 to MaxMapNo - 1 are drawn
    int BoardWidth = 12;
    int BoardHeight = 16;
    float Pixel = 64;  // cell pitch in the board's local units
    engine::Event<> OnNewTurn;  // a round was won: a new maze is needed
    engine::Event<> OnEndGame;  // the match is over
    int RedScore = 0, BlueScore = 0;

    // A side reached the goal: its round, the score line, and at TargetScore the end of
    // the match. Once the match is decided it counts nothing more, so a late arrival
    // never reports a second result.
    void IncreateScore(framework::SideEnum sideEnum);
    bool IsMatchDecided() const { return decided_; }

    // Where cell (x, y) lies in the board's local frame.
    engine::Vector3 CellPosition(engine::Vector2Int cell) const;
    // The cell nearest a local position (halves go to the even cell).
    engine::Vector2Int CellAt(engine::Vector3 local) const;

  private:
    bool decided_ = false;
};

}  // namespace games
