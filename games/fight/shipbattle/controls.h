#pragma once
// ShipBattle's controls and broadsides: a fixed joystick in each player's left quarter,
// a fire button with a cooldown in the right one, the guns on the ships' sides and the
// cannonballs they fire. A cannonball flies a short fixed distance (a fixed step per
// frame), stops, splashes and goes back to its pool; on the way it can hit the other
// side's ship.
#include <vector>

#include "engine/audio.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "framework/game_config.h"
#include "games/common/action_button.h"
#include "games/common/joystick.h"

namespace games {

// A fixed joystick measured from where the finger landed; it keeps its last direction
// when play stops (nothing in the game puts it back to rest).
class ShipBattle_Joystick : public FixedJoystick {
  public:
    ShipBattle_Joystick();
    void ResetJoyStickState() { OnResetJoystickState(); }
    void OnEndGame() { OnResetJoystickState(); }
};

class ShipBattle_RedJoystick : public ShipBattle_Joystick {
  public:
    ShipBattle_RedJoystick();
};

// Hidden from the countdown on against the bot (it keeps hearing its quarter).
class ShipBattle_BlueJoystick : public ShipBattle_Joystick {
  public:
    ShipBattle_BlueJoystick();
    void SetJoystick();
    void Start() override;

  private:
    engine::Subscriptions subs_;
};

// A skill button: a square around it, tested every frame a finger is down in its
// quarter, a cooldown shown as a radial wipe. Without an action of its own.
class ShipBattle_ButtonSkillBase : public ActionButton {
  public:
    ShipBattle_ButtonSkillBase();
    framework::SideEnum Side = framework::SideEnum::Red;
    float& MoveCooldown = Cooldown;  // seconds
    bool IsGameOver = false;

    void OnTouchScreen(engine::Vector2 touchPosition) override;
    // Writes "ClickButton" to the log and runs the action, when ready.
    virtual void ClickButton();
    void OnGameOver(bool isGameOver) { IsGameOver = isGameOver; }
    void Start() override;

  protected:
    virtual void PlayerShoot() {}
};

// The fire button: every gun of its side fires, then the cooldown runs.
class ShipBattle_ButtonSkill : public ActionButton {
  public:
    ShipBattle_ButtonSkill();
    framework::SideEnum Side = framework::SideEnum::Red;
    float& MoveCooldown = Cooldown;  // seconds
    bool IsGameOver = false;

    void OnTouchScreen(engine::Vector2 touchPosition) override;
    // Fires when ready (for a scene button).
    void ClickButton();
    void ShootBullet();
    void OnGameOver(bool isGameOver) { IsGameOver = isGameOver; }
    void Start() override;
};

enum class ShipBattle_DirEnum { Left = 1, Right = 2 };

// A gun on one side of a ship: it fires from Point_2 through its muzzle Point_1.
class ShipBattle_Gun : public engine::Component {
  public:
    ShipBattle_DirEnum DirEnum = ShipBattle_DirEnum::Left;
    engine::Prefab Bullet;
    framework::SideEnum SideEnum = framework::SideEnum::Red;
    engine::Transform* Point_1 = nullptr;
    engine::Transform* Point_2 = nullptr;
    engine::AudioClip* SoundFire = nullptr;

    // Every gun sounds on every shot; only the guns of the firing side fire.
    void OnShootBullet(framework::SideEnum sideEnum);
    void Start() override;

  private:
    engine::Subscriptions subs_;
};

// A pooled cannonball.
class ShipBattle_Ammo : public engine::Component {
  public:
    engine::CircleCollider2D* SelfCollider = nullptr;
    engine::SpriteRenderer* SelfSpriteRenderer = nullptr;
    engine::SpritePtr RedBulletSprite;
    engine::SpritePtr BlueBulletSprite;
    std::vector<engine::SpritePtr> ListSpriteBullet;  // the splash, in order
    engine::AudioClip* SoundShootShip = nullptr;
    bool IsSpawn = false;
    engine::Vector3 Dir;
    float Speed = 0;  // the step factor: 0.5 × Speed × Dir each frame
    framework::SideEnum SideGunEnum = framework::SideEnum::Red;

    void SetData(float speed, engine::Vector3 dir, bool isSpawn, framework::SideEnum sideEnum);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;

  private:
    engine::Routine DespawnBullet();
    engine::Coroutine life_;
};

}  // namespace games
