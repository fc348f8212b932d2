#pragma once
// The magnet placing match: the magnets each side still has to place, the first turn,
// and the one result, with the game's own turn event.
#include "engine/event.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "games/board/klustermagnetic/rules.h"

namespace games {

// The first manager of a scene stays; a later copy destroys its own object.
class KlusterMagnetic_GameManager : public engine::SceneSingleton<KlusterMagnetic_GameManager> {
  public:
    int RedScores = klustermagnetic::kMagnetsEach;
    int BlueScores = klustermagnetic::kMagnetsEach;

    engine::Event<bool> OnChangeTurn;  // isRedTurn

    void Start() override;
    // Adds `deltaScore` to the side's count and reports both; with `checkEndGame`, a
    // side left with no magnet wins (red is asked first).
    void SetScore(bool isRedTurn, int deltaScore, bool checkEndGame);
    // Heard on the hub's OnNewGame: the first turn is drawn.
    void StartGame();

  private:
    engine::Routine SetUp();
    engine::Subscriptions subs_;
    bool decided_ = false;  // the match's one result has gone out
};

}  // namespace games
