#pragma once
// The arc table tennis match: both scores, the point being settled, and the game's own
// events that tie the ball, the pads and the bot together.
#include "engine/event.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "framework/game_config.h"

namespace games {

class PingpongNew_Pad;

// The newest manager of a scene takes the place.
class PingpongNew_GameManager : public engine::LatestSingleton<PingpongNew_GameManager> {
  public:
    int WinScore = 7;
    engine::Vector2Int CurrentScore;  // x red, y blue
    bool IsChangingScore = false;     // a point is being settled: later awards are ignored

    engine::Event<PingpongNew_Pad*> OnSetRedPad, OnSetBluePad;
    engine::Event<framework::SideEnum> OnNewTurn;  // the server of the new point

    static constexpr float kNextTurnSeconds = 0.5f;

    // The point goes to `winner`; the loser serves the next one half a second later,
    // unless the match is over. The score goes out after the result.
    void ChangeScore(framework::SideEnum winner);

  private:
    engine::Routine NextTurn(framework::SideEnum server);
    bool decided_ = false;  // the match's one result has gone out
};

}  // namespace games
