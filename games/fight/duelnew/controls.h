#pragma once
// DuelNew's controls: a fixed joystick in the left quarter of each player's half that
// reports every frame through events of its own (with a step sound while a finger is
// on it), and a cooldown attack button in the right quarter. Against the bot the blue
// ones hide at the countdown. Each announces itself to the swordsmen one frame after
// it starts.
#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "framework/game_config.h"
#include "games/common/action_button.h"
#include "games/common/joystick.h"

namespace games {

class DuelNew_Joystick : public FixedJoystick {
  public:
    framework::SideEnum Side = framework::SideEnum::Red;
    engine::AudioClip* MoveSound = nullptr;
    float MoveSoundLength = 0.3f;     // seconds between two step sounds at least
    float LastTimePlayMoveSound = 0;  // real seconds since start-up
    // The unit drag direction or zero, every frame a finger is on the stick.
    engine::Event<engine::Vector2> OnMove;
    // The finger left the stick.
    engine::Event<> OnStop;

    DuelNew_Joystick() {
        JoystickMaxRadius = 0.63f;
        BindAt = JoystickBindTime::StartCountdown;
        ResetOnGameOver = false;
    }
    void OnDragJoystick(engine::Vector2 touchPosition);
    void OnDrag(engine::Vector2 touchPosition) override { OnDragJoystick(touchPosition); }
    void OnStopTouchingScreen() override;
    void PlayMoveSound();

    void Start() override;

  private:
    engine::Routine Announce();
};

class DuelNew_AttackButton : public ActionButton {
  public:
    framework::SideEnum Side = framework::SideEnum::Red;
    float& AttackCooldown = Cooldown;
    engine::Event<> OnAttack;  // a swing was asked for

    DuelNew_AttackButton() {
        Cooldown = 2;
        BindAt = JoystickBindTime::StartCountdown;
    }
    // A swing without any test (for a control of the scene's own).
    void Attack();

    void Start() override;

  protected:
    void Act() override { OnAttack.Raise(); }

  private:
    engine::Routine Announce();
};

}  // namespace games
