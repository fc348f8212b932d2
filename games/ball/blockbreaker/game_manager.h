#pragma once
// The brick-wall duel: the bricks each side has broken and still has standing, the end
// when a wall is gone, and the game's own events that tie the balls, the bricks, the
// spawners and the bot together.
#include "engine/event.h"
#include "engine/singleton.h"
#include "framework/game_config.h"
#include "games/common/side_walls.h"

namespace games {

// The first manager of a scene stays; a later copy destroys its own object.
class BlockBreaker_GameManager : public engine::SceneSingleton<BlockBreaker_GameManager> {
  public:
    int ScoreRed = 0, ScoreBlue = 0;                // bricks broken by each side
    int TotalRedBreaker = 0, TotalBlueBreaker = 0;  // bricks still standing in each wall

    // A ball touched a brick: the brick's index and the ball's side.
    engine::Event<int, framework::SideEnum> OnLostHaealBreaker;
    engine::Event<> OnCountRedBreaker, OnCountBlueBreaker;  // a brick of that wall broke
    // A ball left through the bottom (red) or top (blue) border.
    engine::Event<> OnSpawnBallRedWhenOutRange, OnSpawnBallBlueWhenOutRange;
    engine::Event<> OnEndGame;

    // A brick of `sideEnum`'s wall broke: its count, the score, the end test, and last
    // the score line. After the end nothing more counts, so a ball still about can never
    // bring a second result.
    void SetNewScore(int changeScore, framework::SideEnum sideEnum);
    bool IsEnded() const { return ended_; }

  private:
    void CheckEnd();
    bool ended_ = false;
};

// The side walls stand 0.5 beyond the visible edges.
class BlockBreaker_FitBorder : public FitBorder {};

}  // namespace games
