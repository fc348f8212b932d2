#pragma once
// The two dinosaurs: each walks at a fixed speed where its floating joystick points,
// dies when a landing meteor's circle touches it and comes back to its start point a
// second later. Against the bot the blue one wanders to random points, chases the red
// one for 3 seconds every 7.5 and flees every new zone until it is far enough from it
// (farther at the higher levels).
#include <vector>

#include "engine/audio.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/texture.h"
#include "engine/tween.h"
#include "framework/game_config.h"
#include "games/chase/joysticks/joysticks.h"

namespace games {

// The red joystick: the bottom half, usable from the start of play until the end.
class MeteorFall_RedJoyStick : public MeteorFall_JoyStick {
  public:
    MeteorFall_RedJoyStick();
    void Start() override;

  private:
    engine::Subscriptions gameSubs_;
};

// The blue joystick: wired at the countdown, and only in a two-player match (against the
// bot it hides and hears no touch).
class MeteorFall_BlueJoyStick : public MeteorFall_JoyStick {
  public:
    MeteorFall_BlueJoyStick();
    void Start() override;
    void OnStartingCountdown();

  private:
    engine::Subscriptions countdownSubs_, gameSubs_;
};

class MeteorFall_Red : public engine::Component {
  public:
    engine::Rigidbody2D* SelfRigidbody2D = nullptr;
    engine::CircleCollider2D* SelfCircleCollider2D = nullptr;  // gone while dead
    std::vector<engine::SpritePtr> MoveRedAnimationList;
    engine::SpriteRenderer* BodySpriteRenderer = nullptr;
    engine::SpriteRenderer* HeadSpriteRenderer = nullptr;
    engine::SpritePtr InitHead, InitBody, DeadSprite;
    MeteorFall_JoyStick* JoyStick = nullptr;
    float Speed = 3;  // world units per second
    bool IsCanRunAnimation = false;
    int IndexRedSpriteRenderer = 0;
    bool CheckCoroutine = false;
    float RotatioZ = 0;  // heading, degrees clockwise from straight up
    bool IsDead = false;
    engine::AudioClip* CollisionWithDinosaur = nullptr;

    static constexpr float kStepTime = 0.1f;     // walking frames
    static constexpr float kReturnTime = 1;      // seconds dead
    static constexpr float kBodyRadius = 0.45f;  // the collider given back at the return

    void Start() override;
    void OnDestroy() override;
    virtual void ResetPosition();
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;
    virtual void OnRedDie(bool isRedDie);
    virtual void OnEndGame();

    bool IsWalking() const { return walk_ && IsRoutineRunning(walk_); }
    // After the end nothing moves it and no meteor takes a life from it.
    bool IsFrozen() const { return frozen_; }
    engine::Vector2 Position() const;  // world x, y

  protected:
    virtual bool IsRedSide() const { return true; }
    // Walking by the joystick (both dinosaurs in a two-player match).
    void SteerByJoystick();
    void ShowDead();
    // The walking frames every `seconds` while IsCanRunAnimation holds; at most one runs.
    void StartWalking(float seconds);
    engine::Routine MoveAnimation(float seconds);
    engine::Routine ReturnAfterHit();
    // Faces `d` at once, ending any turn under way.
    void FaceNow(engine::Vector2 d);
    // The zone that hits it hears it before the collider goes.
    void TellZone(engine::Collider2D* zone);
    // Removes the body's collider (a dead dinosaur cannot be hit again).
    void DropCollider();
    void RestoreCollider();

    engine::Coroutine walk_;
    engine::Tween turn_;
    float speed_ = 3;  // the walking speed given back at the return
    bool frozen_ = false;
    engine::Subscriptions subs_;
};

// Distance from a zone's centre at which the bot stops fleeing it, per level.
struct MeteorFall_DistanceTable {
    float Easy = 2, Normal = 3, Hard = 4;
    float operator[](framework::BotLevel level) const;
};

class MeteorFall_Blue : public MeteorFall_Red {
  public:
    MeteorFall_Red* Red = nullptr;  // the chase's target
    bool IsBotCanMove = false;
    bool IsCanRandomMove = false;
    bool IsCanTargetPlayer = false;
    bool IsTargetPlayer = false;
    bool IsSpawnWarningZone = false;
    bool IsCanSetRotation = true;
    engine::Vector2 PointPosition, PointDirection, PlayerDirection, GetOffWarningZoneDirection;
    engine::Vector2 WarningZonePosition{0, 100};
    MeteorFall_DistanceTable DistanceWarningZone;

    static constexpr float kWanderPeriod = 0.5f;
    static constexpr float kChasePeriod = 7.5f;
    static constexpr float kChaseTime = 3;
    static constexpr float kTurnTime = 0.2f;
    static constexpr float kBotMass = 0.5f;

    void Start() override;
    void OnDestroy() override;
    void ResetPosition() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnRedDie(bool isRedDie) override;
    void OnEndGame() override;

    // The bot's start of play (the manager's OnBotMove).
    void StartGame();
    // The hub's countdown: against the bot, the bot's two events and its lighter body.
    void OnStartingCountdown();
    // A new zone: fled from now on (a newer one replaces it).
    void OnGetWarningZoneTransform(engine::Vector2 position);

  protected:
    bool IsRedSide() const override { return false; }

  private:
    void StartBotRoutines();
    void BotUpdate();
    // A turn to face `d` over kTurnTime, once per wander point.
    void TurnTowards(engine::Vector2 d);
    engine::Routine RandomMove(float period);
    engine::Routine TargetPlayer(float period);
    engine::Subscriptions botSubs_;
};

}  // namespace games
