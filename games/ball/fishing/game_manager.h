#pragma once
// The fishing match: both scores (never below 0), the win at WinScore, and the game's own
// events that tie the spawner, the fish and the two hooks together.
#include <string>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/singleton.h"

namespace games {

class Fishing_ShootFish;

// The first manager of a scene stays; a later copy destroys its own object.
class Fishing_GameManager : public engine::SceneSingleton<Fishing_GameManager> {
  public:
    int ScoreRed = 0, ScoreBlue = 0;
    int WinScore = 15;

    engine::Event<> OnSpawnFish;      // the match starts: the spawner's clocks run
    engine::Event<bool> OnStartGame;  // the match starts (true): the hooks swing
    engine::Event<bool> OnEndGame;    // a side has won (true)
    // A hook announces itself, its catching point and its side.
    engine::Event<Fishing_ShootFish*, engine::Transform*, bool> OnSetHook;
    // A hook met a fish: its side, the fish's id, the hook's catching point.
    engine::Event<bool, int, engine::Transform*> OnHookHitFish;
    engine::Event<bool, int> OnCollectFish;  // a hook came home with this fish (0: none)
    // A collected fish's place, its score text and the side that took it.
    engine::Event<engine::Transform*, std::string, bool> OnShowScore;

    // The side's score moves by the change, never below 0; reaching WinScore wins (the
    // result, then the game's own end); the score line in every case. Nothing once the
    // match is over.
    void SetNewScore(int changedScore, bool isRedGetScore);
    bool IsDecided() const { return decided_; }

    void Start() override;

  private:
    void OnNewGame();
    engine::Subscriptions subs_;
    bool decided_ = false;
};

// Holds nothing: the scene's user-interface side of the game.
class Fishing_UIManager : public engine::Component {};

}  // namespace games
