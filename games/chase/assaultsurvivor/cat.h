#pragma once
// The cat: it hunts one mouse at a time (the nearer one between two players, mostly red
// against the bot), picks again every 3 seconds, swerves round traps near it, and every
// 9 seconds stops with red eyes for a second before a short dash. A mouse it touches is
// caught: the match is over and the cat stops for good.
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/texture.h"

namespace games {

class AssaultSurvivor_SpawnTrap;

class AssauiltSurvivor_Cat : public engine::Component {
  public:
    engine::Transform* Red = nullptr;
    engine::Transform* Blue = nullptr;
    engine::Rigidbody2D* SelfRigidbody2D = nullptr;
    AssaultSurvivor_SpawnTrap* SpawnTrap = nullptr;  // its live traps
    engine::Collider2D* CatCollider = nullptr;       // a trigger
    engine::SpritePtr DelayJumpSprite, NormalBodySprite;
    engine::SpriteRenderer* EyeSpriteRenderer = nullptr;
    engine::SpriteRenderer* BodyCatspriteRenderer = nullptr;
    engine::SpriteRenderer* TailSpriteRenderer = nullptr;
    float RTrapAddCat = 0.5f;                 // the trap clearance of its swerve
    float DodgeDistance = 1.2f;               // a trap nearer than this is swerved round
    engine::Vector2 PlayerDirection;          // its heading, not normalised
    float DistanceRed = 0, DistanceBlue = 0;  // squared, at the last choice
    float TimeCheck = 0;                      // since the last choice
    float Speed = 0;
    float InitSpeed = 2;
    float SpeedJump = 12;  // InitSpeed + 10, worked out when it starts
    engine::Vector2 InitPos;
    bool IsCatchRed = false;            // it hunts red
    float JumpDuration = 0, Delay = 0;  // the dash cycle's clock and the dash's own
    bool IsMoveToTarget = true;         // straight at the mouse (not swerving)
    float Count = 0;                    // since the swerve began
    float DistanceToTrap = 0;
    engine::AudioClip* CatchMouseAudio = nullptr;
    bool IsNewGame = false;
    bool IsCanRotate = false;
    std::vector<engine::SpritePtr> MoveAnimationList;  // tail frames
    int IndexRedSpriteRenderer = 0;

    void Start() override;
    void Update() override;
    void OnNewGame();
    // Between two players the nearer mouse (blue on a tie); against the bot red 7 times
    // in 10.
    void CatchRedOrBlue();
    // Stands for good: no speed, no turning, no collider, no routines.
    void StopCat();
    void OnEndGame() { StopCat(); }
    void OnDeadCat();
    void OnChangeTurn();
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    engine::Routine TailAnimation(float period);
    engine::Routine Pause();

  private:
    engine::Transform* Target() const { return IsCatchRed ? Red : Blue; }
    engine::Subscriptions subs_;
};

}  // namespace games
