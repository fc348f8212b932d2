#pragma once
// The sling-and-puck match: both scores, the win at WinScores, and the game's own events
// that end the coins' play and ask for a side's new coin.
#include "engine/event.h"
#include "engine/singleton.h"
#include "games/common/side_walls.h"

namespace games {

// The first manager of a scene stays; a later copy destroys its own object.
class SlingPuck_GameManager : public engine::SceneSingleton<SlingPuck_GameManager> {
  public:
    int RedScores = 0, BlueScores = 0;
    int WinScores = 5;

    engine::Event<> OnEndGame;        // the match has ended: every coin stops
    engine::Event<bool> OnSpawnCoin;  // a new coin for red (true) or blue

    // On the hub's OnNewGame: the score line, then one coin a side.
    void StartGame();
    // A coin crossed for red (true) or blue: the point, the scorer's new coin, the score
    // line, and the end at WinScores. Nothing once the match is over.
    void SetScore(bool isRedGoal);
    bool IsDecided() const { return decided_; }

    void Start() override;

  private:
    engine::Subscriptions subs_;
    bool decided_ = false;
};

// The side walls stand 0.5 beyond the visible edges; the end walls at y = ±5.5.
class SlingPuck_FitBorder : public FitBorder {};

}  // namespace games
