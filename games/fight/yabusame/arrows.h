#pragma once
// Yabusame's arrows: one waits on its rider's bow until its side shoots, then flies
// straight at its speed and ends in wood (stuck half a second), in the other rider (a
// point for its side) or at the arena's side bounds.
#include "engine/audio.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/routine.h"
#include "framework/game_config.h"

namespace games {

class Yabusame_RedArrow : public engine::Component {
  public:
    float SetSpeed = 10;  // world units per second in flight
    float Speed = 0;      // 0 while waiting, stuck or done
    float Angle = 0;      // degrees: the up direction turned counter-clockwise by it
    bool IsMove = false;  // released
    framework::SideEnum Side = framework::SideEnum::Red;
    bool IsGameOver = false;
    engine::AudioClip* HitPlayerSound = nullptr;

    void OnGameOver(bool isGameOver);
    // Its side shoots: the arrow waiting on its bow leaves it.
    void SetAttack(float delayTime, framework::SideEnum side);
    // On its rider's bow, not yet shot.
    bool IsWaiting() const;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

  protected:
    // What an arrow meets, tested in this order: wood, the other team, the side bounds.
    void Meet(engine::Collider2D* other, const char* otherTeam, int redPoints, int bluePoints);

  private:
    engine::Routine DespawnLater(float seconds);
    engine::Subscriptions subs_;
};

class Yabusame_BlueArrow : public Yabusame_RedArrow {
  public:
    Yabusame_BlueArrow() { Side = framework::SideEnum::Blue; }
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace games
