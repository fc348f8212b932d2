/*
 * Turns joystick drags into moving aim markers and button presses into throws. The joystick's
 * direction moves the marker each frame, bounds worked out once at the start hold it, and the
 * button raises the manager's throw event with the marker's position.
 */
#include "games/fight/paintfight/aiming.h"

#include <algorithm>

#include "engine/input.h"
#include "engine/time.h"
#include "games/common/side_walls.h"
#include "games/fight/paintfight/game_manager.h"

namespace games {

using framework::SideEnum;

void PaintFight_Joystick::Start() {
    UseSideQuarter(Side);
    FixedJoystick::Start();
    if (auto* gm = PaintFight_GameManager::Instance())
        subs_.Add(gm->OnGameOver, this, &PaintFight_Joystick::OnGameOver);
}

void PaintFight_Joystick::OnGameOver() {
    OnResetJoystickState();
}

// ---- the aim marker ----------------------------------------------------------------------

void PaintFight_Paint::Start() {
    Ratio = engine::Screen::Aspect();
    const float w = WidthSprite / 100 / 2, h = HeightSprite / 100 / 2;
    const float half = kViewHalfHeight * Ratio;
    // Each bound is shifted by half a splat so that the splat's centre stays in the target half.
    // With a half width of 2.8 and w at 0.5, red's marker stops at x 2.3, its splat centred on
    // 2.8.
    if (Side == SideEnum::Blue) {
        MinX = w - half;
        MaxX = half + w;
        MinY = h - kViewHalfHeight;
        MaxY = h;
    } else {
        MinX = -half - w;
        MaxX = half - w;
        MinY = -h;
        MaxY = kViewHalfHeight - h;
    }
}

void PaintFight_Paint::Update() {
    engine::Vector3 p = transform()->Position();
    if (Joystick) {
        const engine::Vector2 step =
            Joystick->NormalizeDirection * (Speed * engine::Time::DeltaTime());
        p.x += step.x;
        p.y += step.y;
    }
    p.x = std::clamp(p.x, MinX, MaxX);
    p.y = std::clamp(p.y, MinY, MaxY);
    transform()->SetPosition(p);
}

// ---- the throw button --------------------------------------------------------------------

void PaintFight_ThrowPaintBucket::Start() {
    UseSideQuarter(Side);
    ActionButton::Start();
}

void PaintFight_ThrowPaintBucket::Attack() {
    // Set before the checks, so a press without a manager or target still costs the cooldown.
    CooldownTimer = AttackCooldown;
    auto* gm = PaintFight_GameManager::Instance();
    if (!gm || !PaintTarget) return;
    const engine::Vector3 at = PaintTarget->Position();
    gm->OnThrowPaintBucket.Raise(Side, {at.x, at.y});
}

}  // namespace games
