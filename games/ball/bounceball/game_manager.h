#pragma once
// The multi-ball paddle match: both scores, points that start three seconds apart, the
// win at 7, and the game's own events that start and end a point.
#include "engine/event.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "games/common/side_walls.h"

namespace games {

// The first manager of a scene stays; a later copy destroys its own object.
class BounceBall_GameManager : public engine::SceneSingleton<BounceBall_GameManager> {
  public:
    int RedScores = 0, BlueScores = 0;
    int WinScores = 7;

    engine::Event<> OnNewTurn;  // a point starts
    engine::Event<> OnEndTurn;  // a point has been scored

    // On the hub's OnNewGame: the score line, and the first point in 3 seconds.
    void StartGame();
    // The point goes to red (true) or blue: the point ends, the score line, then the win
    // at WinScores or the next point 3 seconds later. A point scores once: a second goal
    // of the same point (two balls in one step) and any goal after the end count nothing.
    void SetScore(bool isRedWin);
    engine::Routine NewTurnCountdown(float seconds);
    bool IsTurnRunning() const { return turnRunning_; }
    bool IsDecided() const { return decided_; }

    void Start() override;

  private:
    engine::Subscriptions subs_;
    bool turnRunning_ = false;
    bool decided_ = false;
};

// The side walls stand 0.5 beyond the visible edges.
class BounceBall_FitBorder : public FitBorder {};

}  // namespace games
