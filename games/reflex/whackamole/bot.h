#pragma once
// WhackAMole's bot: scripted timers that swing blue's hammers, by level. Easy swings
// columns 0 and 2 blindly; Normal swings column 0 blindly every 3.1 seconds and starts
// one more watcher of columns 2 and 3 at each pass, so it gets faster as the match goes
// on; Hard runs one watcher of columns 2 and 3 and one of column 0 that also swings
// column 1 blindly. Its swings go straight to blue's hammers, silently.
#include "engine/event.h"
#include "engine/routine.h"

namespace games {

class WhackAMole_Bot : public engine::Component {
  public:
    void OnNewGame();
    engine::Routine EasyBot();
    engine::Routine NormalBot();
    engine::Routine HardBot();
    // Watches columns 2 and 3; watches column 0 and swings column 1 blindly.
    engine::Routine Whack1();
    engine::Routine Whack2();
    void OnEndGame();

    void Start() override;

  private:
    static void Swing(int column);
    static bool MoleUp(int column);
    engine::Subscriptions subs_;
};

}  // namespace games
