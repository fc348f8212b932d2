#pragma once
// The volleyball match controller: it lines both teams up when play starts, draws the
// first server, sets up every serve (the winner of a point serves the next), and runs
// the bot's presses in a match against it.
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "framework/game_config.h"
#include "games/ball/volleyball/rules.h"

namespace games {

class Volleyball_Volleyballer;
class Volleyball_SpawnBall;

class Volleyball_GameController : public engine::Component {
  public:
    std::vector<Volleyball_Volleyballer*> RedList, BlueList;  // indices 0 to 3
    Volleyball_SpawnBall* SpawnBall = nullptr;
    engine::Prefab VolleyballerPrefab;
    bool IsNewGame = false;
    // Seconds between the bot's presses, by level.
    float CoolTimeHitBallForBot[3] = {0.6f, 0.5f, 0.475f};
    // Red serves first when a draw from 0 to 9 falls below this.
    static constexpr int kRedFirstServeWeight = 6;

    void Start() override;
    void OnNewGame();
    void SpawnRed();
    void SpawnBlue();
    Volleyball_Volleyballer* SpawnVolleyballer(float x, float y, framework::SideEnum side,
                                               Volleyball_SpawnBall* spawner,
                                               games::VolleyballerState role);
    void SpawnBallNewGame();
    void OnSpawnNewBall(framework::SideEnum server);
    void Bot();
    engine::Routine HardBot(float seconds);
    void OnEndGame();

    std::vector<Volleyball_Volleyballer*>& Team(bool red) { return red ? RedList : BlueList; }

  private:
    engine::Subscriptions subs_;
};

}  // namespace games
