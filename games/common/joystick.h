#pragma once
// The one on-screen joystick of every game, in two kinds (`Kind`):
//
// - Fixed (the default): a picture at a fixed place in the world. The drag is measured
//   from where the finger landed, not from the joystick's centre; the dot shows the drag
//   shortened to `JoystickMaxRadius`. It answers every touch of its region.
// - Floating: a canvas picture (`JoyStickBG`, its knob `JoyStickConsole`) shown where the
//   finger lands on the region, left there while the finger steers, the knob dragged
//   towards the finger up to `KnobMaxRadius` canvas units. It answers only once the game
//   has made it usable (`OnJoyStick`), and hides on the lift.
//
// Both publish the unit drag direction or zero (actors move at full speed or not at
// all): a finger resting on its landing point publishes zero. The four-way snap of it
// (`SnapFourWays`) serves the grid games.
//
// What differs between games is set, not coded: the kind, the regions it hears, when it
// subscribes, whether a blue joystick hides against the bot, what the game's end does to
// it. A game's joystick class derives from it and sets these in its constructor.
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "framework/game_config.h"

namespace games {

enum class JoystickBindTime {
    FirstStart,      // when the joystick first starts
    StartCountdown,  // at the hub's OnStartCountdown
    Manual,          // the game calls BindTouch itself
};

enum class JoystickKind {
    Fixed,     // a world picture; the dot shows the drag from the landing point
    Floating,  // a canvas picture shown where the finger lands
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

    JoystickKind Kind = JoystickKind::Fixed;
    // false: NormalizeJoystickDragVectorInt stays zero (games that read only the unit
    // direction).
    bool SnapFourWays = true;

    // ---- the floating kind ----
    engine::GameObject* JoyStickBG = nullptr;  // the picture; hidden while no finger steers
    // The picture's rectangle, anchored at the canvas centre: its anchored position is
    // the landing point measured from the centre.
    engine::RectTransform* JoyStickBGRect = nullptr;
    // The knob: its anchored position is its offset from the picture's centre.
    engine::RectTransform* JoyStickConsole = nullptr;
    engine::Canvas* Canvas = nullptr;
    // Canvas width in canvas units, canvas units per screen pixel, canvas height
    // (measured when it starts).
    float CanvasWidth = 0, CanvasRatio = 0, CanvasHeight = 0;
    bool IsTouching = false;        // a finger steers it
    bool IsCanUseJoyStick = false;  // it takes new touches
    // Canvas units from the canvas's bottom-left corner: the finger's last point and the
    // landing point.
    engine::Vector2 CurrentTouchPos, IntialTouchPos;
    float KnobMaxRadius = 18;  // canvas units
    // The game's end deactivates the joystick's own object (its subscriptions stay).
    bool EndDeactivatesObject = false;

    void OnStartTouching(engine::Vector2 touchPos);
    // Every frame the finger stays in the region.
    virtual void OnDrag(engine::Vector2 touchPos);
    // The finger lifted (or left the region): back to rest.
    virtual void OnStopTouchingScreen();
    void OnResetJoystickState();
    void OnGameOver(framework::SideEnum);
    // The names the two kinds' games use for the same three handlers.
    void OnTouching(engine::Vector2 touchPos) { OnDrag(touchPos); }
    void OnDragJoystick(engine::Vector2 touchPosition) { OnDrag(touchPosition); }
    void OnStopTouching() { OnStopTouchingScreen(); }

    // The game makes a floating joystick usable (its start event).
    void OnJoyStick();
    // The game's end: a floating joystick takes no new touches and hides its picture,
    // leaving `IsTouching` and the last direction as they are (the figures stop by
    // themselves); a fixed one goes back to rest.
    void OnEndGame();
    // Floating: places the picture at a canvas point.
    void SetJoyStickPos(engine::Vector2 initTouchPos);
    // Floating: the output and the knob from the landing point and the finger's point.
    void SetJoyStickState(engine::Vector2 initTouchPos, engine::Vector2 currentTouchPos);
    // Dot or knob to the centre, outputs to zero.
    void ResetJoyStickState();
    // A world point as a canvas point (from the bottom-left corner), for a camera 10
    // units high centred on the origin; the screen is read anew each time.
    engine::Vector2 WorldToCanvas(engine::Vector2 world) const;

    // Four ways: horizontal only when |x| − |y| > 0, so an exact diagonal is vertical.
    static engine::Vector2Int ConvetToVector2Int(engine::Vector2 v);
    // norm(v) with the 0.00001 threshold.
    static engine::Vector2 Normalized(engine::Vector2 v);

    // The left quarter of `side`'s half, for the landing, the drag and the lift; a blue
    // joystick also hides against the bot. (For games that set their side in the scene.)
    void UseSideQuarter(framework::SideEnum side);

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
    void Publish(engine::Vector2 direction);
    void ShowPicture(bool on);
    void MeasureCanvas();
    bool bound_ = false;
    engine::Subscriptions subs_, touchSubs_;
};

}  // namespace games
