#pragma once
// MummyAttack's soldiers, their joysticks, their bullets and the muzzle flash. A soldier
// walks where its joystick points and never aims by hand: whenever its gun is loaded
// and a mummy is within range it turns to that mummy and fires, then reloads for a
// fixed time, which a bar on it shows. The blue soldier is the same class with the bot
// added (bot.h); against the bot its joystick hides.
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "framework/game_config.h"
#include "games/common/joystick.h"

namespace games {

class MummyAttack_SpawnMummy;
class MummyAttack_Mummy;

// A fixed joystick over its player's whole half: the finger may land anywhere there.
class MummyAttack_JoyStick : public FixedJoystick {
  public:
    MummyAttack_JoyStick() {
        JoystickMaxRadius = 0.36f;
        BindAt = JoystickBindTime::FirstStart;
        ResetOnGameOver = false;  // the game's own OnEndGame resets it
    }
    void OnDragJoystick(engine::Vector2 touchPos) { OnDrag(touchPos); }
    void ResetJoyStickState() { OnResetJoystickState(); }
    void OnEndGame(framework::SideEnum) { ResetJoyStickState(); }

    void Start() override;

  private:
    engine::Subscriptions subs_;
};

class MummyAttack_JoyStickRed : public MummyAttack_JoyStick {
  public:
    MummyAttack_JoyStickRed() { StartRegion = DragRegion = framework::TouchRegionType::Red; }
};

// Shown only in a two-player match: against the bot it hides at the countdown (and
// keeps hearing the blue half, which nothing then reads).
class MummyAttack_JoyStickBlue : public MummyAttack_JoyStick {
  public:
    MummyAttack_JoyStickBlue() {
        StartRegion = DragRegion = framework::TouchRegionType::Blue;
        HideInBotMode = true;
    }
    void SetJoystick() { OnStartCountdown(); }
};

class MummyAttack_Red : public engine::Component {
  public:
    framework::SideEnum SideEnum = framework::SideEnum::Red;
    engine::Rigidbody2D* SelfRigidbody = nullptr;
    engine::SpriteRenderer* SelfSpriteRenderer = nullptr;
    MummyAttack_JoyStick* JoyStick = nullptr;
    float Speed = 2;  // world units per second; 0 once the match has ended
    MummyAttack_SpawnMummy* SpawnMummy = nullptr;
    float RangeShootMummy = 2;                // world units
    float TimeReload = 1;                     // seconds
    float TimeReloadShoot = 0;                // reload time gathered so far
    bool IsCanShoot = false;                  // the match starts with an empty gun
    engine::GameObject* ReloadBar = nullptr;  // its local x scale shows the reload
    engine::Prefab BulletPrefab;
    engine::Transform* SpawnPos = nullptr;  // the muzzle; its object flashes (MummyAttack_GunFx)
    engine::AudioClip* ShootSound = nullptr;
    engine::SpritePtr DeadSprite;
    std::vector<engine::SpritePtr> ListSprite;  // walking frames
    int IndexRedSpriteRenderer = 0;
    bool IsCanRunAnimation = false;
    bool IsCanRotate = true;  // false for 0.1 s after it turned to a mummy
    bool IsNewGame = false;   // acting: from the start until this soldier loses

    // Hears the game's OnEndGame and OnNewTurn and the hub's OnNewGame.
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    virtual void OnEndGame(framework::SideEnum loser);
    virtual void OnNewGame();
    virtual void OnNewTurn();

    void Reload();
    void Walking();
    void CheckShootMummy();
    // Fires one bullet toward `direction` when loaded and `side` is this soldier's.
    void SpawnBullet(engine::Vector2 direction, framework::SideEnum side);

  protected:
    // Shows the next walking frame every `step` seconds while IsCanRunAnimation holds.
    engine::Routine MoveAnimation(float step);
    void StartMoveAnimation(float step);
    // The z rotation that makes the picture (facing up) face `direction`.
    void Face(engine::Vector2 direction);
    engine::Subscriptions subs_;

  private:
    engine::Coroutine walking_;
    double rotateAgainAt_ = 0;  // when IsCanRotate comes back after facing a mummy
};

class MummyAttack_Bullet : public engine::Component {
  public:
    engine::Rigidbody2D* SelfRigidbody = nullptr;
    engine::Vector2 DirectionBullet;  // not necessarily of unit length
    float Speed = 8;                  // world units per second
    float RangeBulletToMommy = 0.3f;  // how near a mummy is hit
    framework::SideEnum SideEnum = framework::SideEnum::None;
    MummyAttack_SpawnMummy* SpawnMummy = nullptr;
    float LifeTime = 5;  // seconds before an unspent bullet goes back to the pool

    // Fired: 5 seconds later it goes back to the pool unless it has hit first.
    void SetData(engine::Vector2 direction, MummyAttack_SpawnMummy* spawnMummy,
                 framework::SideEnum side);
    void Update() override;
    // Kills and scores every mummy within reach, going on past each kill with the next
    // place of the shortened list.
    void CheckHitMummy();

  private:
    double despawnAt_ = 0;
    bool flying_ = false;
};

// The muzzle flash: three frames of 0.1 s each time its object is shown, then the
// resting frame, and it hides itself.
class MummyAttack_GunFx : public engine::Component {
  public:
    engine::SpriteRenderer* SelfSpriteRenderer = nullptr;
    std::vector<engine::SpritePtr> ListSprite;  // three flash frames, then the rest

    void OnEnable() override;

  private:
    engine::Routine Flash();
};

}  // namespace games
