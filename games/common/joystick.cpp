/*
 * Turns touches in the start and drag regions into a unit direction, handed out through Publish().
 * The Fixed kind measures the drag in world units from where the finger landed and moves a dot;
 * the Floating kind puts its picture under the finger, works in canvas units and moves a knob.
 * Floating touches and drags are ignored while IsCanUseJoyStick is off, which OnJoyStick() and
 * OnEndGame() switch. A stop or a reset centres dot and knob and publishes zero.
 */
#include "games/common/joystick.h"

#include <cmath>

#include "engine/input.h"
#include "framework/custom_event_manager.h"
#include "framework/touch_controller.h"
#include "games/common/touch_regions.h"

namespace games {

using engine::Vector2;
using engine::Vector2Int;

Vector2 FixedJoystick::Normalized(Vector2 v) {
    const float m = v.Magnitude();
    return m > 0.00001f ? v / m : Vector2(0, 0);
}

Vector2Int FixedJoystick::ConvetToVector2Int(Vector2 v) {
    if (v.x == 0 && v.y == 0) return {0, 0};
    // The longer axis wins and a tie goes to the vertical one: (0.8, -0.6) gives (1, 0), (0.7,
    // 0.7) gives (0, 1).
    if (std::fabs(v.x) - std::fabs(v.y) > 0) return v.x > 0 ? Vector2Int(1, 0) : Vector2Int(-1, 0);
    return v.y > 0 ? Vector2Int(0, 1) : Vector2Int(0, -1);
}

void FixedJoystick::Start() {
    // Needed before the first touch, since WorldToCanvas() uses the measured size.
    if (Kind == JoystickKind::Floating) MeasureCanvas();
    auto* hub = framework::CustomEventManager::Instance();
    if (hub && ResetOnGameOver) subs_.Add(hub->OnGameOver, this, &FixedJoystick::OnGameOver);
    if (BindAt == JoystickBindTime::FirstStart) BindTouch();
    // A stick bound at first start still listens when it has to hide in bot mode, as that test
    // runs at the countdown.
    if (hub && (BindAt == JoystickBindTime::StartCountdown || HideInBotMode))
        subs_.Add(hub->OnStartCountdown, this, &FixedJoystick::OnStartCountdown);
}

void FixedJoystick::OnStartCountdown() {
    if (HideInBotMode && !HideIfBotMode(gameObject())) return;
    if (BindAt == JoystickBindTime::StartCountdown) BindTouch();
}

void FixedJoystick::UseSideQuarter(framework::SideEnum side) {
    const bool blue = side == framework::SideEnum::Blue;
    StartRegion = DragRegion = blue ? framework::TouchRegionType::BlueLeft : framework::TouchRegionType::RedLeft;
    HideInBotMode = blue;
}

void FixedJoystick::BindTouch() {
    auto* touch = framework::TouchController::Instance();
    if (!touch) return;
    // A repeated countdown binds again, so the earlier subscriptions are dropped to keep each
    // touch single.
    UnbindTouch();
    const framework::TouchRegionHandles start = touch->RegionEvents(StartRegion);
    const framework::TouchRegionHandles drag = touch->RegionEvents(DragRegion);
    if (start.Start) touchSubs_.Add(*start.Start, this, &FixedJoystick::OnStartTouching);
    if (drag.Touching) touchSubs_.Add(*drag.Touching, this, &FixedJoystick::OnDrag);
    if (drag.Stop) touchSubs_.Add(*drag.Stop, this, &FixedJoystick::OnStopTouchingScreen);
    bound_ = true;
}

void FixedJoystick::UnbindTouch() {
    bound_ = false;
    touchSubs_.Clear();
}

void FixedJoystick::OnStartTouching(Vector2 touchPos) {
    if (Kind == JoystickKind::Fixed) {
        InitTouchPos = touchPos;
        return;
    }
    // A finger that lands before the joystick is usable is not remembered: it steers
    // nothing until it lifts and lands again.
    if (!IsCanUseJoyStick) return;
    ShowPicture(true);
    IsTouching = true;
    CurrentTouchPos = WorldToCanvas(touchPos);
    IntialTouchPos = CurrentTouchPos;
    // The knob and the output stay as the last stop or reset left them.
    SetJoyStickPos(IntialTouchPos);
}

void FixedJoystick::OnDrag(Vector2 touchPos) {
    if (Kind == JoystickKind::Floating) {
        // IsTouching is false for a finger that landed while the stick was closed, even if it has
        // opened since.
        if (!IsCanUseJoyStick || !IsTouching) return;
        CurrentTouchPos = WorldToCanvas(touchPos);
        SetJoyStickState(IntialTouchPos, CurrentTouchPos);
        return;
    }
    const Vector2 d = touchPos - InitTouchPos;
    const Vector2 n = Normalized(d);
    const float len = d.Magnitude();
    // The dot stops at the rim: with a radius of 1, a drag of (3, 4) is 5 long and becomes (0.6,
    // 0.8).
    SetDot(len > JoystickMaxRadius && len > 0 ? d * (JoystickMaxRadius / len) : d);
    Publish(n);
}

void FixedJoystick::OnStopTouchingScreen() {
    if (Kind == JoystickKind::Floating) {
        // Whether usable or not.
        IsTouching = false;
        ShowPicture(false);
    }
    ResetJoyStickState();
}

void FixedJoystick::OnResetJoystickState() {
    ResetJoyStickState();
}

void FixedJoystick::ResetJoyStickState() {
    SetDot({0, 0});
    if (JoyStickConsole) JoyStickConsole->SetAnchoredPosition({0, 0});
    Publish({0, 0});
}

void FixedJoystick::Publish(Vector2 n) {
    NormalizeJoyStickDragVector = n;
    // Without SnapFourWays the integer direction stays zero, whatever the drag.
    NormalizeJoystickDragVectorInt = SnapFourWays ? ConvetToVector2Int(n) : Vector2Int(0, 0);
    // Comes after both fields are set, so an override reads the new values.
    OnDirection(n);
}

void FixedJoystick::OnJoyStick() {
    IsCanUseJoyStick = true;
}

void FixedJoystick::OnEndGame() {
    if (Kind == JoystickKind::Fixed) {
        ResetJoyStickState();
        return;
    }
    IsCanUseJoyStick = false;
    ShowPicture(false);
    if (EndDeactivatesObject) gameObject()->SetActive(false);
}

void FixedJoystick::SetJoyStickPos(Vector2 initTouchPos) {
    // WorldToCanvas() puts the view's centre at half the canvas size, while the anchored position
    // is 0 there, hence the halves taken off.
    if (JoyStickBGRect)
        JoyStickBGRect->SetAnchoredPosition(
            {initTouchPos.x - CanvasWidth * 0.5f, initTouchPos.y - CanvasHeight * 0.5f});
}

void FixedJoystick::SetJoyStickState(Vector2 initTouchPos, Vector2 currentTouchPos) {
    const Vector2 d = currentTouchPos - initTouchPos;
    const Vector2 n = Normalized(d);
    // Exactly KnobMaxRadius away is still the drag itself.
    const bool inside = d.SqrMagnitude() <= KnobMaxRadius * KnobMaxRadius;
    if (JoyStickConsole) JoyStickConsole->SetAnchoredPosition(inside ? d : n * KnobMaxRadius);
    Publish(n);
}

Vector2 FixedJoystick::WorldToCanvas(Vector2 world) const {
    const float sw = static_cast<float>(engine::Screen::Width());
    const float sh = static_cast<float>(engine::Screen::Height());
    const float W = CanvasWidth, H = CanvasHeight;
    // The view is taken as 10 world units high, so a 1080 × 1920 screen is 5.625 wide. On a canvas
    // of that same size, world (0, 0) lands on (540, 960) and (2.8125, 5) on the corner (1080,
    // 1920).
    const float viewWidth = sh > 0 ? sw * 10 / sh : 0;
    return {W * 0.5f + (viewWidth > 0 ? world.x * W / viewWidth : 0), H * 0.5f + world.y * H / 10};
}

void FixedJoystick::MeasureCanvas() {
    const float sw = static_cast<float>(engine::Screen::Width());
    const float sh = static_cast<float>(engine::Screen::Height());
    if (Canvas) {
        Canvas->Refresh();
        if (auto* rect = Canvas->gameObject()->rectTransform()) CanvasWidth = rect->Size().x;
    }
    CanvasRatio = sw > 0 ? CanvasWidth / sw : 0;
    // The height takes the screen's proportions: a canvas 1080 wide on a 540 × 960 screen has
    // ratio 2 and height 1920.
    CanvasHeight = CanvasRatio * sh;
}

void FixedJoystick::ShowPicture(bool on) {
    if (JoyStickBG) JoyStickBG->SetActive(on);
}

void FixedJoystick::OnGameOver(framework::SideEnum) {
    OnResetJoystickState();
}

void FixedJoystick::SetDot(Vector2 local) {
    if (JoystickDotTransform) JoystickDotTransform->SetLocalPosition({local.x, local.y, 0});
}

}  // namespace games
