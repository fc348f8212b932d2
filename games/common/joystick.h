#pragma once
// The fixed on-screen joystick of the arena fights. The drag is measured from where the
// finger landed, not from the joystick's centre; the published direction is a unit
// vector or zero (actors move at full speed or not at all), and a four-way snap of it
// for the grid games; the dot shows the drag shortened to `JoystickMaxRadius`.
//
// What differs between games is set, not coded: the regions it hears, when it
// subscribes, whether a blue joystick hides against the bot, what resets it. A game's
// joystick class derives from it and sets these in its constructor.
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "framework/game_config.h"

namespace games {

enum class JoystickBindTime {
    FirstStart,      // when the joystick first starts
    StartCountdown,  // at the hub's OnStartCountdown
    Manual,          // the game calls BindTouch itself
};

class FixedJoystick : public engine::Component {
  public:
    // The movable dot: its local position shows the drag (world units).
    engine::Transform* JoystickDotTransform = nullptr;
    float JoystickMaxRadius = 0.36f;  // world units
    engine::Vector2 InitTouchPos;     // where the finger landed (world units)
    // norm(drag) or zero; its four-way snap.
    engine::Vector2 NormalizeJoyStickDragVector;
    engine::Vector2Int NormalizeJoystickDragVectorInt;

    // The regions it hears: the landing from StartRegion, the drag and the lift from
    // DragRegion (the same region for most games).
    framework::TouchRegionType StartRegion = framework::TouchRegionType::RedLeft;
    framework::TouchRegionType DragRegion = framework::TouchRegionType::RedLeft;
    JoystickBindTime BindAt = JoystickBindTime::FirstStart;
    // A blue control: at the countdown it shows itself only in a two-player match. Bound
    // at the countdown, it hears touches only then; bound at its first start, it keeps
    // hearing them while hidden (its direction is then read by nobody).
    bool HideInBotMode = false;
    // The hub's OnGameOver puts it back to rest (games with an end event of their own
    // call OnResetJoystickState from it instead).
    bool ResetOnGameOver = true;

    void OnStartTouching(engine::Vector2 touchPos);
    // Every frame the finger stays in the region.
    virtual void OnDrag(engine::Vector2 touchPos);
    void OnStopTouchingScreen();
    void OnResetJoystickState();
    void OnGameOver(framework::SideEnum);

    // Four ways: horizontal only when |x| − |y| > 0, so an exact diagonal is vertical.
    static engine::Vector2Int ConvetToVector2Int(engine::Vector2 v);
    // norm(v) with the 0.00001 threshold.
    static engine::Vector2 Normalized(engine::Vector2 v);

    void BindTouch();  // hears StartRegion and DragRegion now (again harmless)
    void UnbindTouch();
    bool IsBound() const { return bound_; }

    void Start() override;

  protected:
    // The new direction after a drag or a reset, for joysticks that report through
    // events of their own.
    virtual void OnDirection(engine::Vector2) {}
    void OnStartCountdown();

  private:
    void SetDot(engine::Vector2 local);
    bool bound_ = false;
    engine::Subscriptions subs_, touchSubs_;
};

}  // namespace games
