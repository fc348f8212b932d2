#include "games/ball/volleyball/button.h"

#include "games/ball/volleyball/game_manager.h"

namespace games {

using framework::SideEnum;
using framework::TouchRegionType;

Volleyball_ButtonSkill::Volleyball_ButtonSkill() {
    BindAt = JoystickBindTime::StartCountdown;
    HasCooldown = true;
}

void Volleyball_ButtonSkill::Start() {
    // The side is scene data, known by now: its whole half is the button.
    Region = Side == SideEnum::Blue ? TouchRegionType::Blue : TouchRegionType::Red;
    HideInBotMode = Side == SideEnum::Blue;
    ActionButton::Start();
}

void Volleyball_ButtonSkill::OnTouchScreen(engine::Vector2) {
    if (CooldownTimer <= 0) ClickButton();
}

void Volleyball_ButtonSkill::ClickButton() {
    HitBall();
    CooldownTimer = MoveCooldown;
    // Every press plays the jump, whether it struck or not.
    if (auto* gm = Volleyball_GameManager::Instance()) gm->OnScaleBall.Raise();
}

void Volleyball_ButtonSkill::HitBall() {
    if (auto* gm = Volleyball_GameManager::Instance()) gm->OnHitBall.Raise(Side);
}

}  // namespace games
