#pragma once
// NinjaFight's match: the manager that keeps both ninjas' health and raises the game's
// own events, the four fixed joysticks (each side moves with its left stick and aims
// with its right one), the side walls, the camera shake on every hit and the
// tutorial's picture loop.
#include <vector>

#include "engine/camera_shake.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "framework/game_config.h"
#include "framework/tutorial_elements.h"
#include "games/common/joystick.h"
#include "games/common/side_walls.h"

namespace games {

// The newest manager is the one in use (a scene has one).
class NinjaFight_GameManager : public engine::LatestSingleton<NinjaFight_GameManager> {
  public:
    // Right after the match's one result: the joysticks reset, the blue ninja stops.
    engine::Event<> OnEndGame;
    // Every hit that counts, before the health changes: the camera shakes.
    engine::Event<> OnStartTouchingOpponent;
    int InitScore = 10;
    engine::Vector2Int CurrentScore;  // x: red health, y: blue health

    // Both ninjas at full health, shown on the score line from the countdown on.
    void OnStartCoutdown();
    // One hit: `attackSide` scores, the other ninja's health changes by `changeScore`.
    // Ignored once a ninja is down (the match is decided).
    void OnHitOpponent(int changeScore, framework::SideEnum attackSide);

    void Start() override;

  private:
    engine::Subscriptions subs_;
    bool decided_ = false;
};

// A fixed joystick that measures the drag from where the finger landed. It hears its
// quarter from its first start and goes back to rest at the game's end.
class NinjaFight_Joystick : public FixedJoystick {
  public:
    NinjaFight_Joystick();
    void ResetJoyStickState() { OnResetJoystickState(); }
    void OnEndGame() { ResetJoyStickState(); }
    // A blue stick shows itself at the countdown only in a two-player match. It keeps
    // hearing its quarter while hidden; the bot never reads it.
    void OnStartCountdown();
    void Start() override;

  protected:
    bool TwoPlayerOnly = false;
    engine::Subscriptions subs_;
};

class NinjaFight_Red_Move_Joystick : public NinjaFight_Joystick {
  public:
    NinjaFight_Red_Move_Joystick();
};

class NinjaFight_Red_Attack_Joystick : public NinjaFight_Joystick {
  public:
    NinjaFight_Red_Attack_Joystick();
};

class NinjaFight_Blue_Move_Joystick : public NinjaFight_Joystick {
  public:
    NinjaFight_Blue_Move_Joystick();
};

class NinjaFight_Blue_Attack_Joystick : public NinjaFight_Joystick {
  public:
    NinjaFight_Blue_Attack_Joystick();
};

// The side walls, half a unit outside the visible width.
class NinjaFight_FitBorder : public FitBorder {
  public:
    NinjaFight_FitBorder() { Margin = 0.5f; }
};

// A short swing of the camera on every hit: two steps, no random turn, fading out.
class NinjaFight_ShakeCamera : public engine::CameraShake {
  public:
    NinjaFight_ShakeCamera();
    void Start() override;

  private:
    void OnShake() { Shake(); }
    engine::Subscriptions subs_;
};

// A tutorial picture that flips through its pictures every quarter second while its
// step plays, after the first animation target's delay.
class NinjaFight_AnimTutorial : public framework::TutorialElement {
  public:
    engine::SpriteRenderer* SelfSpriteRenderer = nullptr;
    std::vector<engine::SpritePtr> SpriteList;
    engine::SpritePtr BeforeSwapSprite;
    int IndexSprite = 0;

    void PerformStep() override;
    // The first look again; the loop goes on from IndexSprite next time.
    void OnOpenTutorial() override;

  private:
    engine::Routine PictureLoop(float wait);
};

}  // namespace games
