#pragma once
// The two ninjas, their shurikens and the small effect left where a shuriken ends. A
// ninja walks with its move stick and, while its aim stick is held, throws a shuriken
// along it whenever its cooldown allows. The blue ninja is the same with the bot added
// (bot.cpp): against the bot it wanders, turns back from whatever it touches and
// throws straight at the red ninja.
//
// Shurikens know the ninjas by their exact names, "Red" and "Blue": a shuriken is named
// after its thrower ("Red_Shuriken"), so a name test by substring would take a shuriken
// for a ninja.
#include <vector>

#include "engine/audio.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "framework/game_config.h"

namespace games {

class NinjaFight_Joystick;

class NinjaFight_Red : public engine::Component {
  public:
    enum class NinjaFight_PlayerState { Idle = 1, Moving = 2, Dead = 3 };

    engine::Rigidbody2D* SelfRigidbody = nullptr;
    engine::SpriteRenderer* SelfSpriteRendere = nullptr;
    NinjaFight_PlayerState PLAYER_STATE = NinjaFight_PlayerState::Idle;
    NinjaFight_Joystick* MoveJoystick = nullptr;
    NinjaFight_Joystick* AttackJoystick = nullptr;
    float OffsetShuriken = 0.6f;  // world units from the ninja's centre
    engine::Prefab ShurikenPrefab;
    float Speed = 2;  // world units per second
    float AttackTimeCountDown = 0;
    float AttackTimeCoolDown = 0.5f;  // seconds between throws
    std::vector<engine::SpritePtr> MoveRedSpriteList;  // [0] is also the standing picture
    engine::SpritePtr DeadSprite;
    engine::AudioClip* FootStepSound = nullptr;
    engine::AudioClip* ThrowingShurikenSound = nullptr;
    engine::Vector2 AttackJoystickDir;
    int IndexSprite = 0;
    float FootStepSoundLength = 0.3f;      // least real seconds between footsteps
    float LastTimePlayFootStepSound = 0;  // real time

    // The per-frame walk and throw.
    virtual void Moving();
    virtual void Attack();
    // The picture loop, every 0.1 s for the ninja's life.
    virtual engine::Routine ChangeSprite();
    // The other side won: this ninja stops and shows its dead picture.
    virtual void OnGameOver(framework::SideEnum side);
    void PlayMoveSound();

    void Start() override;
    void Update() override;

  protected:
    // The velocity, the state by it and the facing; the footstep only for red's walk.
    void Walk(engine::Vector2 dir, bool footsteps);
    // A shuriken from the pool along `dir`, and the cooldown starts.
    void Throw(engine::Vector2 dir);
    void SetVelocity(engine::Vector2 v);
    engine::Subscriptions subs_;
};

class NinjaFight_Blue : public NinjaFight_Red {
  public:
    engine::Transform* PlayerPos = nullptr;  // the red ninja: the bot's target
    float ChangeDir_Time = 1;               // seconds the bot keeps one direction
    bool NewGame = false;
    bool GameOver = false;
    engine::Vector2 MoveDir{1, 0};  // the bot's wandering direction
    engine::Vector2 AttackDir;      // the bot's last aim

    // In a two-player match the blue sticks; against the bot the wandering and the
    // aim at red (bot.cpp).
    void Moving() override;
    void Attack() override;
    void OnGameOver(framework::SideEnum side) override;
    void OnNewGame();
    void OnEndGame();

    void Start() override;
    void Update() override;
    // Any contact turns the bot straight back.
    void OnCollisionEnter2D(engine::Collision2D& collision) override;

  private:
    engine::Routine ChangeDir();
};

// A pooled shuriken, moved by its transform along its up axis. Its first contact ends
// it: it returns to the pool once every contact of that physics step has been heard,
// so two shurikens that meet both end and both leave an effect.
class NinjaFight_Shuriken : public engine::Component {
  public:
    engine::Rigidbody2D* SelfRigidbody = nullptr;
    float DestroyTime = 2;  // seconds of flight without a contact
    float Speed = 6;        // world units per second
    engine::Prefab BulletEffectPrefab;
    engine::AudioClip* CollisionWithPlayer = nullptr;
    engine::AudioClip* CollisionWithShuriken = nullptr;
    engine::Vector3 FlySpeed;

    // FlySpeed = the up axis × Speed.
    void SetDirection();
    bool Spent() const { return spent_; }

    void OnEnable() override;
    void Update() override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;

  private:
    engine::Routine DespawnLater();
    bool spent_ = false;
};

// The mark a shuriken leaves where it ends.
class NinjaFight_BulletEffect : public engine::Component {
  public:
    float DestroyTime = 0.3f;
    void OnEnable() override;

  private:
    engine::Routine DespawnLater();
};

}  // namespace games
