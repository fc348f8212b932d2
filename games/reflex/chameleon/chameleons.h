#pragma once
// Chameleon's two chameleons. Each shoots its tongue along the screen's middle line
// towards the disc, at most once a second: red's while a finger is down anywhere in the
// bottom half (so holding shoots once a second), blue's on each new touch in the top
// half in a two-player match, or on the bot's blind timer against it.
#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "framework/game_config.h"

namespace games {

// What both chameleons share: the tongue's shot out to its reach and back.
class Chameleon_Tongue : public engine::Component {
  public:
    engine::GameObject* Tongue = nullptr;
    float Speed = 0.2f;       // seconds the tongue takes to shoot out
    float TimeCountDown = 0;  // seconds since the last shot

    static constexpr float kShotInterval = 1;  // at most one shot a second
    static constexpr float kRestY = 5;         // red's at -5, blue's at 5
    static constexpr float kReachY = 3.2f;

    void Update() override;

  protected:
    // Out to the reach in Speed seconds and back in `backSeconds`, when a second has
    // passed since the last shot; `clip` when given. Answers whether it shot.
    bool Shoot(bool red, float backSeconds, engine::AudioClip* clip);
    engine::Subscriptions subs_, touchSubs_;
};

class Chameleon_Red : public Chameleon_Tongue {
  public:
    engine::AudioClip* CathAudio = nullptr;

    // Hooks the bottom half's touching event.
    void OnStartCountDown();
    void StickOutTongue(engine::Vector2 touchPosition);

    void Start() override;
};

class Chameleon_Blue : public Chameleon_Tongue {
  public:
    engine::AudioClip* CatchAudio = nullptr;

    // The bot's seconds between shots: Easy 2.2, Normal 1.9, Hard 1.8.
    static float BotInterval(framework::BotLevel botLevel);

    // In a two-player match, hooks the top half's start event.
    void OnStartCountDown();
    void StickOutTongue(engine::Vector2 touchPosition);
    // The bot's shot: silent, and quicker back.
    void StickOutTongueBot();
    // Against the bot, from the start of play.
    void OnBot();
    engine::Routine Bot(float time);
    void OnEndGame();

    void Start() override;
};

}  // namespace games
