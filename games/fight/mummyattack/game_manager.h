#pragma once
// MummyAttack: two soldiers on one screen, red at the bottom and blue at the top, fire
// on their own at the mummies that walk out of the obstacles in waves; bombs lie about.
// A soldier that a mummy touches, or that comes within 1 world unit of a bomb, loses.
// Kills only count on the score line.
//
// The manager holds the score, the level in use and the game's own events, and ends the
// match: the catch and the bombs both end it through EndGame, so the match ends once.
#include "engine/event.h"
#include "engine/math.h"
#include "engine/singleton.h"
#include "framework/game_config.h"

namespace games {

class MummyAttack_Mummy;
class MummyAttack_Bomb;

class MummyAttack_GameManager : public engine::SceneSingleton<MummyAttack_GameManager> {
  public:
    int RedScore = 0;   // kills by red's bullets
    int BlueScore = 0;  // kills by blue's bullets
    // The number of the level file in use: the scene's first level, then 1 to 6 in turn.
    int Level = 1;
    // Set once, when the match ends.
    bool IsGameOver = false;

    engine::Event<framework::SideEnum> OnEndGame;  // the side that lost
    engine::Event<> OnBake;                        // rebuild the navigation mesh
    engine::Event<MummyAttack_Mummy*> OnDesSpawnMummy;
    engine::Event<MummyAttack_Mummy*> OnRemoveMummyFormList;
    engine::Event<> OnNewTurn;  // a wave's quota is reached: the next wave
    engine::Event<MummyAttack_Bomb*> OnRemoveBombFormList;
    engine::Event<engine::Vector2> OnGetDataSpawnMummy;  // where the next mummies appear

    // One point for a bullet's side (None: nothing), then the score line.
    void SetScore(framework::SideEnum side);
    // The end of the match, once: the game's OnEndGame with the loser, then the hub's
    // OnGameOver with the other side. Answers whether it ended now.
    bool EndGame(framework::SideEnum loser);
};

}  // namespace games
