/*
 * Binds a button to the touching events of its region, at Start() or when the countdown event
 * comes, and turns each touch inside its square into a press. A press passes the ready and open
 * tests, then restarts the cooldown and runs Act(). CooldownTimer links the two halves: Press()
 * sets it, and Update() counts it down and redraws the wipe from it.
 */
#include "games/common/action_button.h"

#include <cmath>

#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "framework/touch_controller.h"
#include "games/common/touch_regions.h"

namespace games {

float CooldownWipeAngle(float remaining, float cooldown) {
    if (!(cooldown > 0)) return 360;
    // With 0.5 s left of 2 the angle is (1 − 0.25) × 360 = 270; a timer already below 0 is held at
    // 0 and gives 360.
    return (1 - std::max(remaining / cooldown, 0.0f)) * 360;
}

void ActionButton::Start() {
    if (BindAt == JoystickBindTime::FirstStart) {
        BindTouch();
    } else if (BindAt == JoystickBindTime::StartCountdown) {
        if (auto* hub = framework::CustomEventManager::Instance())
            subs_.Add(hub->OnStartCountdown, this, &ActionButton::OnStartCountdown);
    }
}

void ActionButton::OnStartCountdown() {
    if (HideInBotMode && !HideIfBotMode(gameObject())) return;
    BindTouch();
}

void ActionButton::UseSideQuarter(framework::SideEnum side) {
    const bool blue = side == framework::SideEnum::Blue;
    Region = blue ? framework::TouchRegionType::BlueRight : framework::TouchRegionType::RedRight;
    HideInBotMode = blue;
}

void ActionButton::BindTouch() {
    auto* touch = framework::TouchController::Instance();
    if (!touch) return;
    // Old subscriptions go first, so binding again does not make one touch arrive twice.
    UnbindTouch();
    if (auto* e = touch->RegionEvents(Region).Touching)
        touchSubs_.Add(*e, this, &ActionButton::OnTouchScreen);
    if (SecondRegion)
        if (auto* e = touch->RegionEvents(*SecondRegion).Touching)
            touchSubs_.Add(*e, this, &ActionButton::OnTouchScreen);
    bound_ = true;
}

void ActionButton::UnbindTouch() {
    bound_ = false;
    touchSubs_.Clear();
}

bool ActionButton::InSquare(engine::Vector2 p) const {
    const engine::Vector3 at = transform()->Position();
    return std::fabs(at.x - p.x) <= ButtonRadius && std::fabs(at.y - p.y) <= ButtonRadius;
}

void ActionButton::OnTouchScreen(engine::Vector2 touchPosition) {
    if (InSquare(touchPosition)) Press();
}

void ActionButton::Press() {
    if (!IsReady() || !IsOpen()) return;
    // Set before Act(), so Act() may overwrite CooldownTimer to change this wait.
    if (HasCooldown) CooldownTimer = Cooldown;
    Act();
}

void ActionButton::Update() {
    if (!HasCooldown) return;
    CooldownTimer -= engine::Time::DeltaTime();
    if (CooldownLayer)
        CooldownLayer->material().SetFloat(kClipAngle, CooldownWipeAngle(CooldownTimer, Cooldown));
}

}  // namespace games
