#pragma once
// DuelNew's bot: against it, the blue swordsman walks straight at red, swings when red
// comes within a distance drawn afresh after each swing (often too far on Easy, rarely
// on Hard), backs away for 2 seconds, and comes back.
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace games {

class DuelNew_Player;

class DuelNew_Bot : public engine::Component {
  public:
    DuelNew_Player* Bot = nullptr;  // the swordsman it drives
    // The retreat's direction and the frames until it is chosen afresh.
    int FleeTimer = 0;
    engine::Vector2 FleeDirection;
    float SqrMinDetectDistance = 0, SqrMaxDetectDistance = 0;  // squared world units
    float SqrDetectDistance = 0;                               // the current swing distance
    float AttackTimer = 0;
    float DetectCooldownTrigger = 0.1f;  // seconds between looks for a swing
    bool CanAttack = true;               // false for 2 seconds after each swing

    void OnNewGame();

    void Start() override;
    void Update() override;

  private:
    void Move();
    void Swing();
    engine::Routine AllowAttackLater();
    engine::Subscriptions subs_;
};

}  // namespace games
