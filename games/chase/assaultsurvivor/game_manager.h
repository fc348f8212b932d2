#pragma once
// The cat-chase match: two mice on one shared field run from a cat that hunts one of
// them at a time, while a new group of traps replaces the last every 30 seconds. The
// mouse caught by the cat, or caught in a trap, loses; a trap also catches the cat, which
// comes back to its start 5 seconds later. No points and no time limit: one result.
#include "engine/event.h"
#include "engine/object.h"
#include "engine/singleton.h"
#include "engine/ui.h"
#include "framework/game_config.h"

namespace games {

// The first manager of a scene stays; a later copy removes itself.
class AssaultSurvivor_GameManager : public engine::SceneSingleton<AssaultSurvivor_GameManager> {
  public:
    int TimeTurn = 30;       // seconds shown until the next trap group
    float MidTime = 1;       // the current second's countdown; runs before play too
    bool IsNewGame = false;  // play has started
    engine::Text* TimeText = nullptr;
    bool IsGameOver = false;  // a mouse was caught: the result is out

    engine::Event<framework::SideEnum> OnUseSkill;  // a side's skill button was used
    engine::Event<> OnSpawnTrap;                    // the next trap group
    engine::Event<> OnEndGame;                      // a mouse was caught: everything stops
    engine::Event<framework::SideEnum> OnMouseDead;
    engine::Event<> OnDeadCat;   // a trap caught the cat
    engine::Event<> OnSpawnCat;  // its way back starts
    engine::Event<> OnChangeTurn;
    engine::Event<bool> OnWarningSpawnCat;  // the warning while the cat is away

    // The one result of the match: the hub's OnGameOver with `winner`, the first time
    // only. A mouse on two traps, or a catch and a trap in one physics step, would
    // otherwise report twice (and a tournament would record both).
    bool ReportGameOver(framework::SideEnum winner);

    void Start() override;
    void Update() override;
    void OnNewGame();

  private:
    engine::Subscriptions subs_;
};

}  // namespace games
