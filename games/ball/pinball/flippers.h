#pragma once
// The flippers and the two sides' controllers. A quarter of a side's half held down
// keeps that side's flipper up: the quarter on the screen's left works the side's
// StickLeft, the one on the right its StickRight (the blue quarters are mirrored for the
// player at the far end, so both sides map the same way on the screen). Blue's
// controller is the second player in a two-player match and the bot otherwise.
#include "engine/event.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "framework/touch_controller.h"
#include "games/common/tutorial_fade.h"

namespace games {

class PinBall_Ball;

// A flipper. The scene names the four "RedStickLeft", "RedStickRight", "BlueStickLeft"
// and "BlueStickRight" (the ball knows them by these names) and gives each a kinematic
// body that sweeps to its transform, so a rising flipper strikes the ball.
class PinBall_Stick : public engine::Component {
  public:
    engine::Vector3 RotateAngle;         // local Euler angles when raised
    engine::Vector3 FirstRotateAngle;    // at rest: its local angles when it starts
    bool CanRotateUp = true;             // resting: may be raised
    bool CanRotateDown = false;          // fully up: may be lowered
    bool RotateDownIfPossibile = false;  // a release came while it was still rising

    static constexpr float kTurnSeconds = 0.1f;

    void Start() override;
    void Update() override;

    // Raise it if it rests.
    void RequestRotateUp();
    // Lower it if it is fully up.
    void RotateDown();
    // Lower it now when fully up, else as soon as it is.
    void RequestRotateDown();

  private:
    engine::Tween turn_;
};

class PinBall_Controller : public engine::Component {
  public:
    PinBall_Ball* Ball = nullptr;
    PinBall_Stick* StickLeft = nullptr;
    PinBall_Stick* StickRight = nullptr;

    void Start() override;

    // A finger came down on the side's left / right quarter (the position is not used).
    void ControllLeft(engine::Vector2 touchPos);
    void ControllRight(engine::Vector2 touchPos);
    // The finger lifted: the flipper falls now, or once it is fully up.
    virtual void StopControllLeft();
    virtual void StopControllRight();
    void OnSetBall(PinBall_Ball* ball);

    virtual void TouchLeft();
    virtual void TouchRight();
    virtual void OnStartGame(bool isStartGame) { (void)isStartGame; }

  protected:
    // Subscribes the side's touch events and the manager's, then waits a frame; the
    // sides wait one more and announce themselves.
    virtual engine::Routine StartRoutine();
    virtual void SubscribeTouches(framework::TouchController& touch) = 0;
    engine::Subscriptions subs_;
};

class PinBall_Player : public PinBall_Controller {
  protected:
    engine::Routine StartRoutine() override;
    void SubscribeTouches(framework::TouchController& touch) override;
};

class PinBall_Bot : public PinBall_Controller {
  public:
    float CountTime = 0;    // seconds the ball spent in a reach zone since the last hit
    float LevelBot = 0.2f;  // the reaction delay of the match's level

    // The bot's reach: 3 to 4.3 above the middle, left or right of a narrow middle band.
    static constexpr float kZoneBottom = 3.0f, kZoneTop = 4.3f, kZoneInner = 0.1f;
    static constexpr float kHitSeconds = 0.1f;

    // Easy 0.5 s, Normal 0.2 s, Hard 0.
    static float LevelDelay(framework::BotLevel level);

    void Update() override;
    // The blue player's fingers, in a two-player match only.
    void TouchLeft() override;
    void TouchRight() override;
    void StopControllLeft() override;
    void StopControllRight() override;
    void OnStartGame(bool isStartGame) override;

  protected:
    engine::Routine StartRoutine() override;
    void SubscribeTouches(framework::TouchController& touch) override;

  private:
    engine::Routine Hit(PinBall_Stick* stick);
};

// The how-to-play panel's fade that comes back.
class PinBall_TutorialElement_Fade_Image : public TutorialFadeAndBack_Image {};

}  // namespace games
