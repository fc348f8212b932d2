#pragma once
// PaintFight's controls: each side steers an aim marker through the other side's half
// with the joystick in the left quarter of its own half, and throws at it with the
// cooldown button in the right quarter. Against the bot the blue joystick and button
// switch themselves off at the countdown and the bot moves the blue aim point.
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "framework/game_config.h"
#include "games/common/action_button.h"
#include "games/common/joystick.h"

namespace games {

// The fixed joystick: the drag measured from where the finger landed, the knob drawn
// at most 0.6 away; it rests again when the finger lifts and when the match ends.
class PaintFight_Joystick : public FixedJoystick {
  public:
    framework::SideEnum Side = framework::SideEnum::Red;
    engine::Transform*& JoystickCenterTransform = JoystickDotTransform;
    engine::Vector2& NormalizeDirection = NormalizeJoyStickDragVector;

    PaintFight_Joystick() {
        JoystickMaxRadius = 0.6f;
        BindAt = JoystickBindTime::StartCountdown;
        ResetOnGameOver = false;  // the game's own end puts it back to rest
    }
    // The manager's OnGameOver.
    void OnGameOver();

    void Start() override;

  private:
    engine::Subscriptions subs_;
};

// An aim marker, moved by its joystick and held inside the other side's half, so the
// splat it aims at stays on screen.
class PaintFight_Paint : public engine::Component {
  public:
    framework::SideEnum Side = framework::SideEnum::Red;
    PaintFight_Joystick* Joystick = nullptr;
    float WidthSprite = 100, HeightSprite = 100;  // pixels at 100 per unit
    float Speed = 3;                              // world units per second
    float Ratio = 0;
    float MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;

    void Start() override;
    void Update() override;
};

// The throw button: a held finger throws again each time the cooldown runs out.
class PaintFight_ThrowPaintBucket : public ActionButton {
  public:
    framework::SideEnum Side = framework::SideEnum::Red;
    float& AttackCooldown = Cooldown;
    engine::Transform* PaintTarget = nullptr;  // the side's aim point

    PaintFight_ThrowPaintBucket() {
        Cooldown = 3;
        BindAt = JoystickBindTime::StartCountdown;
    }
    // Starts the cooldown and throws at the aim point.
    void Attack();

    void Start() override;

  protected:
    void Act() override { Attack(); }
};

}  // namespace games
