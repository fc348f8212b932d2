#pragma once
// The merge duel's match: its state, both sides' health, the damage of throws, the
// spawn permissions of the boards and the game's own events (the end, the bot's move and
// the sounds both boards play).
#include "engine/event.h"
#include "engine/routine.h"
#include "engine/singleton.h"

namespace games {

// The first manager of a scene stays; it does not outlive its scene.
class FruitBattle_GameManager : public engine::SceneSingleton<FruitBattle_GameManager> {
  public:
    static constexpr int kStartHealth = 200;
    static constexpr float kSpawnDelay = 1;  // seconds from a drop to the side's next fruit

    bool IsGamePlaying = false;
    bool IsEndGame = false;
    bool IsCanTouch = true;
    int CurrentMaxExponent = 1;  // new held fruits are of tiers 0 .. this − 1
    bool IsCanSpawnRed = false, IsCanSpawnBlue = false;
    int HealRed = kStartHealth, HealBlue = kStartHealth;
    // Merges of each side: its throws' damage multiplier. Every match is a new load of the
    // scene, so they start at 0.
    int MergeCountRed = 0, MergeCountBlue = 0;

    engine::Event<> OnEndGame;
    engine::Event<float> OnBotDropFruit;  // the seconds the bot takes to slide its fruit
    engine::Event<> OnPlayDropFruitSound;
    engine::Event<> OnPlayMergeSound;
    engine::Event<> OnPlayThrowSound;
    engine::Event<> OnPlayWarningSound;
    engine::Event<> OnColliderSound;

    // The match state as a match starts; reports 200 • 200.
    void NewGame();
    // Play stops: pending spawn permissions are dropped and every fruit freezes.
    void EndGame();
    // The damage of a throw by the side `isRed` reaching the other side.
    void OnSetScore(bool isRed, int score);
    // The side's next held fruit, a second after its drop.
    engine::Routine SetCanSpawn(bool isRed);
    // The hub's result, once per match.
    void RaiseResult(bool redWins);

    void Start() override;

  private:
    void OnNewGame();
    bool decided_ = false;
    engine::Subscriptions subs_;
};

}  // namespace games
