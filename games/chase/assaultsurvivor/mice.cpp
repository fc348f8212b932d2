/*
 * Moves the two mice each frame and carries skill uses and the match's end to them. A button
 * raises OnUseSkill with its side, the mouse of that side sets a flag, and its next MoveStep turns
 * the flag into speed. The blue mouse reuses that step for a second player, or follows the bot's
 * heading instead. InitSpeed is filled at the new-game event, so a skill needs that event first.
 */
#include "games/chase/assaultsurvivor/mice.h"

#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "games/chase/assaultsurvivor/bot.h"
#include "games/chase/assaultsurvivor/game_manager.h"
#include "games/common/frame_loop.h"

namespace games {

using engine::Vector2;

// ---- joysticks ---------------------------------------------------------------------------

void AssaultSurvivor_RedJoystick::Start() {
    AssaultSurvivor_JoystickNew::Start();
    if (auto* gm = AssaultSurvivor_GameManager::Instance())
        subs_.Add(gm->OnEndGame, static_cast<FixedJoystick*>(this), &FixedJoystick::OnEndGame);
}

void AssaultSurvivor_BlueJoystick::Start() {
    AssaultSurvivor_JoystickNew::Start();
    if (auto* gm = AssaultSurvivor_GameManager::Instance())
        subs_.Add(gm->OnEndGame, static_cast<FixedJoystick*>(this), &FixedJoystick::OnEndGame);
}

// ---- AssaultSurvivor_Red -----------------------------------------------------------------

void AssaultSurvivor_Red::Start() {
    if (auto* gm = AssaultSurvivor_GameManager::Instance()) {
        subs_.Add(gm->OnUseSkill, this, &AssaultSurvivor_Red::OnUseSkill);
        subs_.Add(gm->OnMouseDead, this, &AssaultSurvivor_Red::OnMouseDead);
        // Blue inherits this Start: the pointers name Red's methods, but OnEndGame and OnNewGame
        // are virtual, so a blue mouse runs its own versions.
        subs_.Add(gm->OnEndGame, this, &AssaultSurvivor_Red::OnEndGame);
    }
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &AssaultSurvivor_Red::OnNewGame);
}

void AssaultSurvivor_Red::OnUseSkill(framework::SideEnum side) {
    // A use while the skill runs changes nothing: the flag is already set and SkillTime keeps its
    // value.
    if (side == SideEnum) IsUseSkill = true;
}

void AssaultSurvivor_Red::OnMouseDead(framework::SideEnum side) {
    if (side == SideEnum && BodySpriteRenderer && DeadSprite)
        BodySpriteRenderer->SetSprite(DeadSprite);
}

void AssaultSurvivor_Red::OnEndGame() {
    SpeedMouse = 0;
}

void AssaultSurvivor_Red::OnNewGame() {
    InitSpeed = SpeedMouse;
}

void AssaultSurvivor_Red::Update() {
    MoveStep();
}

void AssaultSurvivor_Red::MoveStep() {
    if (IsUseSkill) {
        // Worked out from InitSpeed each frame, so it never compounds: 2.2 gives 3.3, frame after
        // frame, and ends back at 2.2.
        SpeedMouse = InitSpeed * 1.5f;
        SkillTime -= engine::Time::DeltaTime();
        if (SkillTime <= 0) {
            SkillTime = 3;
            IsUseSkill = false;
            SpeedMouse = InitSpeed;
        }
    }
    const Vector2 v = JoyStick ? JoyStick->NormalizeJoyStickDragVector : Vector2();
    if (SelfRigidbody) SelfRigidbody->SetVelocity(v * SpeedMouse);
    // With the stick at rest the velocity is already zero from the line above, and leaving here
    // keeps the last facing.
    if (v == Vector2()) {
        IsCanRunAnimation = false;
        return;
    }
    IsCanRunAnimation = true;
    // Measured from straight up, so a stick pushed right, (1, 0), gives -90.
    RotatioZ = Vector2::SignedAngle({0, 1}, v);
    transform()->SetLocalEulerAngles({0, 0, RotatioZ});
    StartTail();
}

void AssaultSurvivor_Red::StartTail() {
    // A moving mouse asks for this every frame; without the check tail routines would pile up.
    if (!IsRoutineRunning(tail_)) tail_ = StartCoroutine(TailAnimation(0.1f));
}

engine::Routine AssaultSurvivor_Red::TailAnimation(float period) {
    while (IsCanRunAnimation) {
        co_await engine::Wait(period);
        // The mouse can stop during the wait, so the flag is read again before the picture
        // changes.
        if (!IsCanRunAnimation) break;
        engine::SpritePtr frame = NextFrame(MoveRedAnimationList, IndexRedSpriteRenderer);
        if (TailSpriteRenderer && frame) TailSpriteRenderer->SetSprite(std::move(frame));
    }
}

// ---- AssaultSurvivor_Blue ----------------------------------------------------------------

void AssaultSurvivor_Blue::OnNewGame() {
    IsNewGame = true;
    InitSpeed = SpeedMouse;
    if (AssaultSurvivor_Bot) AssaultSurvivor_Bot->IsCanRotate = true;
}

void AssaultSurvivor_Blue::OnEndGame() {
    SpeedMouse = 0;
    RotatioZ = 0;
    if (AssaultSurvivor_Bot) AssaultSurvivor_Bot->IsCanRotate = false;
}

void AssaultSurvivor_Blue::Update() {
    if (!IsNewGame) return;
    if (framework::GameConfig::IsPVPMode() || !AssaultSurvivor_Bot) {
        MoveStep();
        return;
    }
    AssaultSurvivor_Bot->Steer();
    BotMove();
}

void AssaultSurvivor_Blue::BotMove() {
    const Vector2 heading = AssaultSurvivor_Bot->BotDirection;
    // This path never reads IsUseSkill, so the bot's mouse keeps to SpeedMouse; normalising makes
    // the length of the heading irrelevant.
    if (SelfRigidbody) SelfRigidbody->SetVelocity(heading.Normalized() * SpeedMouse);
    if (AssaultSurvivor_Bot->IsCanRotate)
        transform()->SetLocalEulerAngles({0, 0, Vector2::SignedAngle({0, 1}, heading)});
    IsCanRunAnimation = true;
    StartTail();
}

// ---- AssaultSurvivor_ButtonSkillBase -----------------------------------------------------

void AssaultSurvivor_ButtonSkillBase::Start() {
    // Side is set by the scene after construction, so the touch area can't be picked in the
    // constructor.
    UseSideQuarter(Side);
    ActionButton::Start();
    if (auto* gm = AssaultSurvivor_GameManager::Instance())
        subs_.Add(gm->OnEndGame, this, &AssaultSurvivor_ButtonSkillBase::OnEndGame);
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &AssaultSurvivor_ButtonSkillBase::OnNewGame);
}

void AssaultSurvivor_ButtonSkillBase::OnNewGame() {
    if (Side == framework::SideEnum::Blue)
        gameObject()->SetActive(framework::GameConfig::IsPVPMode());
}

void AssaultSurvivor_ButtonSkillBase::PlayerSkill() {
    if (auto* gm = AssaultSurvivor_GameManager::Instance()) gm->OnUseSkill.Raise(Side);
    // The cooldown starts with the use, so 3 of its 6 seconds are the skill itself.
    CooldownTimer = MoveCooldown;
}

}  // namespace games
