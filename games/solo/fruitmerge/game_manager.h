#pragma once
// The merge puzzle's state and its own events: whether a game is on, what may be done
// now (spawn, touch, the two boosters), the highest tier made, the merges and the score.
// The board, its fruits, the line and the panels talk to each other through it.
#include "engine/event.h"
#include "engine/routine.h"
#include "engine/singleton.h"

namespace games {

class FruitMerge_GameController;

// The first manager of a scene is the instance; later copies are left alone.
class FruitMerge_GameManager : public engine::FirstSingleton<FruitMerge_GameManager> {
  public:
    bool IsGamePlaying = false;  // from a new game or restart until the game ends
    bool IsEndGame = false;
    bool IsCanSpawn = false;  // the board puts the next fruit in hand on the next frame
    bool IsCanTouch = false;  // the fruit in hand may be moved and dropped
    bool IsCanUndo = false, IsCanClear = false;
    int CurrentMaxExponent = 1;  // the highest tier made in this game, at least 1
    int ExponentSpawnNext = 1;
    int MergeCount = 0;  // merges since the game started, across drops
    int Score = 0;

    engine::Event<> OnEndGame;
    engine::Event<bool> OnEnableLine;
    engine::Event<FruitMerge_GameController*> OnSetNextDisplay;
    engine::Event<FruitMerge_GameController*> OnSetNextDisplayNewGame;
    engine::Event<int> OnIncreaseScore;
    engine::Event<> OnReSetScore;
    engine::Event<> OnPlayDropFruitSound;
    engine::Event<> OnPlayMergeSound;
    engine::Event<> OnPlayWarningSound;
    engine::Event<> OnColliderSound;
    engine::Event<> OnClear;
    engine::Event<> OnUndo;
    engine::Event<> OnRestartGame;

    // The game's one end: everything stops where it is and the player has lost.
    void EndGame();
    // A second after a drop the next fruit may come (stopping the manager's routines
    // cancels it).
    void StartSetCanSpawn() { StartCoroutine(SetCanSpawn()); }
    engine::Routine SetCanSpawn();
};

}  // namespace games
