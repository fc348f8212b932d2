#pragma once
// The road-crossing match: both scores, the first side to reach WinScore wins (once),
// and the game's own events that tie the crossers, their move buttons, the traffic and
// the bot together.
#include "engine/event.h"
#include "engine/singleton.h"

namespace games {

class CrossyRoad_Car;

// Whether a side gains a point in a SetScore call.
enum class CrossyRoad_RedScoreEnum { None = 0, Add = 1 };
enum class CrossyRoad_BlueScoreEnum { None = 0, Add = 1 };

enum class CrossyRoad_LaneEnum { None = 0, Lane_1, Lane_2, Lane_3, Lane_4, Lane_5, Lane_6 };

// The first manager of a scene stays; a later copy destroys its own object.
class CrossyRoad_GameManager : public engine::SceneSingleton<CrossyRoad_GameManager> {
  public:
    int RedScore = 0, BlueScore = 0;
    int WinScore = 3;  // the points that win

    engine::Event<> OnStartGame;     // play starts (the hub's OnNewGame)
    engine::Event<bool> OnGameOver;  // a side has won (raised with true)
    // A hop asked of a crosser: +1 up the screen, -1 down.
    engine::Event<int> OnRedMove, OnBlueMove;
    // From each crosser to its own buttons: Up is the forward button, Down the backward.
    engine::Event<> OnBlockRedButtonUp, OnUnLockRedButtonUp, OnBlockRedButtonDown,
        OnUnLockRedButtonDown;
    engine::Event<> OnBlockBlueButtonUp, OnUnLockBlueButtonUp, OnBlockBlueButtonDown,
        OnUnLockBlueButtonDown;
    // Every vehicle and log, one frame after it is shown and when it leaves the field.
    engine::Event<CrossyRoad_Car*> OnAddCarList, OnRemoveCarList;

    void OnNewGame();
    // Adds the points, shows the score, and reports the winner once: a point that lands
    // after the result (a hop already in the air) only updates the score line.
    void SetScore(CrossyRoad_RedScoreEnum redScoreEnum, CrossyRoad_BlueScoreEnum blueScoreEnum);

    void Start() override;

  private:
    engine::Subscriptions subs_;
    bool decided_ = false;  // the match's one result has gone out
};

}  // namespace games
