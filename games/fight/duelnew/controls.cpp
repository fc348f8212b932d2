/*
 * Turns touches into OnMove, OnStop and OnAttack events, which a swordsman subscribes to once the
 * manager's events have brought it the control. Both controls claim their screen quarter from
 * Side, so Side must be set before Start runs.
 */
#include "games/fight/duelnew/controls.h"

#include "engine/time.h"
#include "framework/sound_manager.h"
#include "games/fight/duelnew/game_manager.h"

namespace games {

void DuelNew_Joystick::Start() {
    UseSideQuarter(Side);
    FixedJoystick::Start();
    StartCoroutine(Announce());
}

engine::Routine DuelNew_Joystick::Announce() {
    // A frame later, when every swordsman listens.
    co_await engine::NextFrame();
    if (auto* gm = DuelNew_GameManager::Instance()) gm->OnInitJoystick.Raise(this, Side);
}

void DuelNew_Joystick::OnDragJoystick(engine::Vector2 touchPosition) {
    // The base class goes first, because the direction sent below is the one it keeps for the
    // drag.
    FixedJoystick::OnDrag(touchPosition);
    // Zero too: a finger resting on the stick says so every frame.
    OnMove.Raise(NormalizeJoyStickDragVector);
    PlayMoveSound();
}

void DuelNew_Joystick::OnStopTouchingScreen() {
    FixedJoystick::OnStopTouchingScreen();
    OnStop.Raise();
}

void DuelNew_Joystick::PlayMoveSound() {
    const float now = static_cast<float>(engine::Time::RealtimeSinceStartup());
    // Drags come every frame, so this spaces the sounds: at 0.3, a finger held for one second
    // gives four, at about 0, 0.3, 0.6 and 0.9.
    if (now - LastTimePlayMoveSound < MoveSoundLength) return;
    if (auto* sound = framework::SoundManager::Instance())
        sound->PlayEffect(MoveSound, 1, 1, -1, "");
    LastTimePlayMoveSound = now;
}

// ---- the attack button -------------------------------------------------------------------

void DuelNew_AttackButton::Start() {
    UseSideQuarter(Side);
    ActionButton::Start();
    StartCoroutine(Announce());
}

engine::Routine DuelNew_AttackButton::Announce() {
    co_await engine::NextFrame();
    if (auto* gm = DuelNew_GameManager::Instance()) gm->OnInitAttackButton.Raise(this, Side);
}

void DuelNew_AttackButton::Attack() {
    // The full cooldown is set before the event, so listeners already find the button recharging.
    CooldownTimer = AttackCooldown;
    OnAttack.Raise();
}

}  // namespace games
