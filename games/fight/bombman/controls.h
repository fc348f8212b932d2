#pragma once
// BombMan's controls: each side's four-way joystick on the player's left and bomb
// button on the right. The blue ones hide against the bot, which drives blue itself.
#include "framework/game_config.h"
#include "games/common/action_button.h"
#include "games/common/joystick.h"

namespace games {

// The four-way joystick: its direction is NormalizeJoystickDragVectorInt.
class BombMan_Joystick : public FixedJoystick {
  public:
    BombMan_Joystick() { JoystickMaxRadius = 0.45f; }
    engine::Transform*& JoystickDotTranform = JoystickDotTransform;
};

// Bottom-left quarter; hears touches from its first start.
class BombMan_Red_Move_Joystick : public BombMan_Joystick {
  public:
    BombMan_Red_Move_Joystick() {
        StartRegion = DragRegion = framework::TouchRegionType::RedLeft;
        BindAt = JoystickBindTime::FirstStart;
    }
};

// Blue's left quarter (the top right of the screen); at the countdown it shows itself
// and hears touches only in a two-player match.
class BombMan_Blue_Move_Joystick : public BombMan_Joystick {
  public:
    BombMan_Blue_Move_Joystick() {
        StartRegion = DragRegion = framework::TouchRegionType::BlueLeft;
        BindAt = JoystickBindTime::StartCountdown;
        HideInBotMode = true;
    }
};

// The bomb button: no cooldown and no wipe; a held touch on it asks for a bomb in
// every frame (the bomber takes one per cell).
class BombMan_Red_Attack_Button : public ActionButton {
  public:
    framework::SideEnum side = framework::SideEnum::Red;
    BombMan_Red_Attack_Button() {
        HasCooldown = false;
        Region = framework::TouchRegionType::RedRight;
        BindAt = JoystickBindTime::StartCountdown;
        ButtonRadius = 0.8f;
    }
    // Raises BombMan_GameManager::OnAttack with `side`.
    void Attack();

  protected:
    void Act() override { Attack(); }
};

class BombMan_Blue_Attack_Button : public BombMan_Red_Attack_Button {
  public:
    BombMan_Blue_Attack_Button() {
        side = framework::SideEnum::Blue;
        Region = framework::TouchRegionType::BlueRight;
        HideInBotMode = true;
    }
};

}  // namespace games
