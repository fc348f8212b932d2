#include "games/common/joystick.h"

#include <cmath>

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
    if (std::fabs(v.x) - std::fabs(v.y) > 0) return v.x > 0 ? Vector2Int(1, 0) : Vector2Int(-1, 0);
    return v.y > 0 ? Vector2Int(0, 1) : Vector2Int(0, -1);
}

void FixedJoystick::Start() {
    auto* hub = framework::CustomEventManager::Instance();
    if (hub && ResetOnGameOver) subs_.Add(hub->OnGameOver, this, &FixedJoystick::OnGameOver);
    if (BindAt == JoystickBindTime::FirstStart) BindTouch();
    if (hub && (BindAt == JoystickBindTime::StartCountdown || HideInBotMode))
        subs_.Add(hub->OnStartCountdown, this, &FixedJoystick::OnStartCountdown);
}

void FixedJoystick::OnStartCountdown() {
    if (HideInBotMode && !HideIfBotMode(gameObject())) return;
    if (BindAt == JoystickBindTime::StartCountdown) BindTouch();
}

void FixedJoystick::BindTouch() {
    auto* touch = framework::TouchController::Instance();
    if (!touch) return;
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
    InitTouchPos = touchPos;
}

void FixedJoystick::OnDrag(Vector2 touchPos) {
    const Vector2 d = touchPos - InitTouchPos;
    const Vector2 n = Normalized(d);
    const float len = d.Magnitude();
    SetDot(len > JoystickMaxRadius && len > 0 ? d * (JoystickMaxRadius / len) : d);
    NormalizeJoyStickDragVector = n;
    NormalizeJoystickDragVectorInt = ConvetToVector2Int(n);
    OnDirection(n);
}

void FixedJoystick::OnStopTouchingScreen() {
    OnResetJoystickState();
}

void FixedJoystick::OnResetJoystickState() {
    SetDot({0, 0});
    NormalizeJoyStickDragVector = {0, 0};
    NormalizeJoystickDragVectorInt = {0, 0};
    OnDirection({0, 0});
}

void FixedJoystick::OnGameOver(framework::SideEnum) {
    OnResetJoystickState();
}

void FixedJoystick::SetDot(Vector2 local) {
    if (JoystickDotTransform) JoystickDotTransform->SetLocalPosition({local.x, local.y, 0});
}

}  // namespace games
