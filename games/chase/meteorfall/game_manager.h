#pragma once
// The meteor-dodging match: each side's lives, the start of play, the pause after each
// death, the one result, and the game's own events that tie the spawner, the dinosaurs,
// their joysticks and the bot together.
#include "engine/event.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/singleton.h"

namespace games {

// The first manager of a scene stays; a later copy destroys its own object.
class MeteorFall_GameManager : public engine::SceneSingleton<MeteorFall_GameManager> {
  public:
    engine::Event<> OnSpawnWarningZone;  // start the spawning timeline
    engine::Event<bool> OnRedDie;        // a dinosaur was hit: true for red
    engine::Event<> OnJoyStick;          // the joysticks may now be used
    engine::Event<> OnBotMove;           // the bot may start moving
    engine::Event<> OnEndGame;           // the match has ended: everything stops
    // Where a zone just appeared (only in a match against the bot).
    engine::Event<engine::Vector2> OnGetWarningZonePosition;

    int RedScores = 3, BlueScores = 3;   // lives left
    int LoseScores = 0;                  // a side whose lives equal it has lost
    bool IsCanSpawnWarningZone = false;  // a restart of the timeline is due after this death

    // A dinosaur was hit at this moment: one life less, and the match's check at the end
    // of the frame. Ignored once the match has ended.
    void SetScore(bool isRedDie);
    void StartGame();  // the hub's OnNewGame

    // The one result has gone out.
    bool IsMatchOver() const { return ended_; }

    void Start() override;

  private:
    engine::Routine ShowLives();
    engine::Routine CheckAtEndOfFrame();
    engine::Routine PauseThenSpawn();
    void Check();
    // One pending restart at a time: a new pause replaces the one that is waiting, so a
    // single timeline runs after any number of deaths.
    void RestartTimelineLater();
    engine::Coroutine pause_;
    bool ended_ = false;
    engine::Subscriptions subs_;
};

}  // namespace games
