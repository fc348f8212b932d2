#pragma once
// The two mice of the cat chase, their fixed joysticks (the left quarter of each half)
// and their skill buttons (the right quarter): a skill runs the mouse at one and a half
// times its speed for 3 seconds, then the button cools down. The blue mouse is the
// second player's, or the bot's (bot.cpp) with its button hidden.
#include <vector>

#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/texture.h"
#include "framework/game_config.h"
#include "games/chase/joysticks/joysticks.h"
#include "games/common/action_button.h"

namespace games {

class AssaultSurvivor_Bot;

// Red's stick on the bottom-left quarter; the match's end puts it back to rest.
class AssaultSurvivor_RedJoystick : public AssaultSurvivor_JoystickNew {
  public:
    AssaultSurvivor_RedJoystick() {
        UseSideQuarter(framework::SideEnum::Red);
        ResetOnGameOver = false;
    }
    void Start() override;

  private:
    engine::Subscriptions subs_;
};

// Blue's on the blue player's left (the top-right quarter); against the bot it hides at
// the countdown (its touch bindings stay, read by nobody).
class AssaultSurvivor_BlueJoystick : public AssaultSurvivor_JoystickNew {
  public:
    AssaultSurvivor_BlueJoystick() {
        UseSideQuarter(framework::SideEnum::Blue);
        ResetOnGameOver = false;
    }
    void Start() override;

  private:
    engine::Subscriptions subs_;
};

class AssaultSurvivor_Red : public engine::Component {
  public:
    AssaultSurvivor_JoystickNew* JoyStick = nullptr;
    engine::Rigidbody2D* SelfRigidbody = nullptr;
    engine::SpriteRenderer* BodySpriteRenderer = nullptr;
    engine::SpritePtr DeadSprite;  // the body once caught
    float SpeedMouse = 2;          // units per second
    framework::SideEnum SideEnum = framework::SideEnum::Red;
    float RotatioZ = 0;
    bool IsUseSkill = false;
    float SkillTime = 3;
    std::vector<engine::SpritePtr> MoveRedAnimationList;  // tail frames
    bool IsCanRunAnimation = false;
    int IndexRedSpriteRenderer = 0;
    engine::SpriteRenderer* TailSpriteRenderer = nullptr;
    float InitSpeed = 0;  // SpeedMouse at the start of play

    void Start() override;
    void Update() override;
    void OnUseSkill(framework::SideEnum side);
    void OnMouseDead(framework::SideEnum side);
    virtual void OnEndGame();
    virtual void OnNewGame();

    // The tail's frames every `period` while IsCanRunAnimation holds (one at a time).
    engine::Routine TailAnimation(float period);

  protected:
    // The skill, the joystick's velocity, the facing and the tail.
    void MoveStep();
    void StartTail();

  private:
    engine::Subscriptions subs_;
    engine::Coroutine tail_;
};

class AssaultSurvivor_Blue : public AssaultSurvivor_Red {
  public:
    games::AssaultSurvivor_Bot* AssaultSurvivor_Bot = nullptr;  // its steering against the bot
    bool IsNewGame = false;

    AssaultSurvivor_Blue() { SideEnum = framework::SideEnum::Blue; }
    void Update() override;
    void OnEndGame() override;
    void OnNewGame() override;

  private:
    // The bot's heading at the mouse's speed; the tail runs all match.
    void BotMove();
};

// A side's skill button: a square in the right quarter of its half, tried by every
// touching sample there; the wipe shows the cooldown.
class AssaultSurvivor_ButtonSkillBase : public ActionButton {
  public:
    framework::SideEnum Side = framework::SideEnum::Red;
    float& MoveCooldown = Cooldown;
    bool IsGameOver = false;

    AssaultSurvivor_ButtonSkillBase() {
        BindAt = JoystickBindTime::StartCountdown;
        Cooldown = 6;
    }
    // For an on-screen button of the interface: the skill when the match runs and the
    // cooldown is over.
    void ClickButton() { Press(); }
    virtual void PlayerSkill();
    void OnEndGame() { IsGameOver = true; }
    void OnNewGame();

    void Start() override;
    bool IsOpen() const override { return !IsGameOver; }

  protected:
    void Act() override { PlayerSkill(); }

  private:
    engine::Subscriptions subs_;
};

}  // namespace games
