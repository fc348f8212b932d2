/*
 * Moves both ninjas, throws their shurikens and ends each shuriken on a contact or after a set
 * time. While a ninja acts, each frame runs its cooldown down, then Moving and Attack choose
 * directions that Walk and Throw carry out; blue joins this path once its match has begun.
 * PLAYER_STATE links the parts: walking and the match's end set it, and the ChangeSprite coroutine
 * picks the picture from it. Shurikens recognise what they touch by object name, so renaming a
 * ninja, a shuriken or a rock changes what a contact does.
 */
#include "games/fight/ninjafight/fighters.h"

#include <cmath>

#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "games/fight/ninjafight/match.h"

namespace games {

using engine::Vector2;
using engine::Vector3;
using framework::SideEnum;

namespace {

// Degrees about z that turn the up axis onto `dir`.
float Heading(Vector2 dir) {
    // Swapping the arguments measures the angle from up, and the minus makes clockwise negative:
    // (1, 0) gives -90 and (-1, 0) gives 90.
    return -std::atan2(dir.x, dir.y) * engine::Mathf::Rad2Deg;
}

bool IsZero(Vector2 v) {
    // Compares squared lengths, so the limit is a length of 0.00001.
    return v.SqrMagnitude() < 1e-10f;
}

}  // namespace

// ---- the red ninja ---------------------------------------------------------------------

void NinjaFight_Red::Start() {
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnGameOver, this, &NinjaFight_Red::OnGameOver);
    StartCoroutine(ChangeSprite());
}

void NinjaFight_Red::Update() {
    if (PLAYER_STATE == NinjaFight_PlayerState::Dead) return;
    // May run below zero: Attack only asks whether it is still positive, and Throw sets it afresh.
    AttackTimeCountDown -= engine::Time::DeltaTime();
    Moving();
    Attack();
}

void NinjaFight_Red::SetVelocity(Vector2 v) {
    if (SelfRigidbody) SelfRigidbody->SetVelocity(v);
}

void NinjaFight_Red::Walk(Vector2 dir, bool footsteps) {
    const Vector2 velocity = dir * Speed;
    SetVelocity(velocity);
    // Leaves before the rotation is touched, so a ninja that stops keeps facing the way it last
    // walked.
    if (IsZero(velocity)) {
        PLAYER_STATE = NinjaFight_PlayerState::Idle;
        return;
    }
    if (footsteps) PlayMoveSound();
    PLAYER_STATE = NinjaFight_PlayerState::Moving;
    transform()->SetLocalEulerAngles({0, 0, Heading(dir)});
}

void NinjaFight_Red::Moving() {
    Walk(MoveJoystick ? MoveJoystick->NormalizeJoyStickDragVector : Vector2(), true);
}

void NinjaFight_Red::Attack() {
    AttackJoystickDir = AttackJoystick ? AttackJoystick->NormalizeJoyStickDragVector : Vector2();
    // A stick held out throws again in the first frame in which the cooldown is over.
    if (IsZero(AttackJoystickDir) || AttackTimeCountDown > 0) return;
    Throw(AttackJoystickDir);
}

void NinjaFight_Red::Throw(Vector2 dir) {
    framework::PlaySoundEffect(ThrowingShurikenSound);
    const Vector3 at = transform()->Position();
    const Vector3 place{at.x + dir.x * OffsetShuriken, at.y + dir.y * OffsetShuriken, 0};
    const engine::Quaternion turn = engine::Quaternion::Euler({0, 0, Heading(dir)});
    if (auto* shuriken =
            framework::PoolingSystem::Spawn<NinjaFight_Shuriken>(ShurikenPrefab, place, turn)) {
        // Pooled shurikens serve both ninjas: the name says whose it is now.
        shuriken->gameObject()->SetName(gameObject()->name() + "_Shuriken");
        // Has to follow the spawn, because it reads the flight direction from the rotation given
        // there.
        shuriken->SetDirection();
    }
    AttackTimeCountDown = AttackTimeCoolDown;
}

void NinjaFight_Red::PlayMoveSound() {
    // Walk asks for this sound every moving frame; the check spaces the plays by
    // FootStepSoundLength, in real time rather than game time.
    const float now = engine::Time::RealtimeSinceStartup();
    if (now - LastTimePlayFootStepSound < FootStepSoundLength) return;
    framework::PlaySoundEffect(FootStepSound);
    LastTimePlayFootStepSound = now;
}

void NinjaFight_Red::OnGameOver(SideEnum side) {
    // `side` is the winner, so red dies when blue is named.
    if (side != SideEnum::Blue) return;
    // Update does nothing once the state is Dead, so no later Walk would clear the last velocity.
    SetVelocity({0, 0});
    PLAYER_STATE = NinjaFight_PlayerState::Dead;
}

engine::Routine NinjaFight_Red::ChangeSprite() {
    for (;;) {
        // Waiting at the top of the loop means the `continue` below still passes through a wait
        // instead of spinning forever.
        co_await engine::Wait(0.1f);
        if (!SelfSpriteRendere) continue;
        switch (PLAYER_STATE) {
            case NinjaFight_PlayerState::Dead:
                SelfSpriteRendere->SetSprite(DeadSprite);
                break;
            case NinjaFight_PlayerState::Moving:
                if (MoveRedSpriteList.empty()) break;
                // The index is checked before use: with 4 frames it runs 0 to 3, becomes 4, and
                // wraps to 0 on the next turn.
                if (IndexSprite >= static_cast<int>(MoveRedSpriteList.size())) IndexSprite = 0;
                SelfSpriteRendere->SetSprite(MoveRedSpriteList[static_cast<size_t>(IndexSprite)]);
                ++IndexSprite;
                break;
            case NinjaFight_PlayerState::Idle:
                // IndexSprite stays as it was, so the walk later resumes at the frame it had
                // reached.
                if (!MoveRedSpriteList.empty()) SelfSpriteRendere->SetSprite(MoveRedSpriteList[0]);
                break;
        }
    }
}

// ---- the blue ninja (its bot is in bot.cpp) --------------------------------------------

void NinjaFight_Blue::Start() {
    // Repeats red's set-up with blue's own handler instead of calling NinjaFight_Red::Start; doing
    // both would run two ChangeSprite loops and step the walking frames twice as fast.
    auto* hub = framework::CustomEventManager::Instance();
    if (hub) subs_.Add(hub->OnGameOver, this, &NinjaFight_Blue::OnGameOver);
    StartCoroutine(ChangeSprite());
    if (hub) subs_.Add(hub->OnNewGame, this, &NinjaFight_Blue::OnNewGame);
    if (auto* gm = NinjaFight_GameManager::Instance())
        subs_.Add(gm->OnEndGame, this, &NinjaFight_Blue::OnEndGame);
}

void NinjaFight_Blue::Update() {
    // Until OnNewGame sets NewGame, the cooldown stands still too, since red's Update counts it
    // down.
    if (!NewGame || GameOver || PLAYER_STATE == NinjaFight_PlayerState::Dead) return;
    NinjaFight_Red::Update();
}

void NinjaFight_Blue::OnGameOver(SideEnum side) {
    if (side == SideEnum::Red) PLAYER_STATE = NinjaFight_PlayerState::Dead;
}

void NinjaFight_Blue::OnEndGame() {
    SetVelocity({0, 0});
    // Keeps the dead picture if OnGameOver came first; if it comes later, it replaces Idle with
    // Dead.
    if (PLAYER_STATE != NinjaFight_PlayerState::Dead) PLAYER_STATE = NinjaFight_PlayerState::Idle;
    GameOver = true;
}

void NinjaFight_Blue::OnCollisionEnter2D(engine::Collision2D&) {
    // Takes effect at the next Walk of the bot: (-1, 0) becomes (1, 0). In a two-player match the
    // joystick steers, so this changes nothing in the walk.
    MoveDir = -MoveDir;
}

// ---- shurikens and their marks ---------------------------------------------------------

void NinjaFight_Shuriken::SetDirection() {
    // Fixed at the throw: turning the object afterwards does not bend its flight.
    FlySpeed = transform()->Up().Normalized() * Speed;
}

void NinjaFight_Shuriken::OnEnable() {
    // A shuriken reused from the pool still carries the flag of its last contact, and would
    // despawn in its first Update.
    spent_ = false;
    StartCoroutine(DespawnLater());
}

engine::Routine NinjaFight_Shuriken::DespawnLater() {
    co_await engine::Wait(DestroyTime);
    framework::PoolingSystem::Despawn(gameObject());
}

void NinjaFight_Shuriken::Update() {
    if (spent_) {
        framework::PoolingSystem::Despawn(gameObject());
        return;
    }
    transform()->SetPosition(transform()->Position() + FlySpeed * engine::Time::DeltaTime());
}

void NinjaFight_Shuriken::OnCollisionEnter2D(engine::Collision2D& collision) {
    if (spent_) return;  // one ending, whatever else it touches in the same step
    spent_ = true;
    const std::string& other = collision.gameObject()->name();
    auto* gm = NinjaFight_GameManager::Instance();
    if (other == "Red") {
        // The point goes by who was hit, not by who threw: a hit on red names blue, and the other
        // way round.
        if (gm) gm->OnHitOpponent(-1, SideEnum::Blue);
        framework::PlaySoundEffect(CollisionWithPlayer);
    } else if (other == "Blue") {
        if (gm) gm->OnHitOpponent(-1, SideEnum::Red);
        framework::PlaySoundEffect(CollisionWithPlayer);
    } else if (other == "Blue_Shuriken" || other == "Rock_1" || other == "Rock_2") {
        // When a red and a blue shuriken meet, only the red one finds a listed name, so the clash
        // sounds once.
        framework::PlaySoundEffect(CollisionWithShuriken);
    }
    // The mark appears whatever was touched, including objects that match no name above.
    const Vector3 at = transform()->Position();
    framework::PoolingSystem::Spawn(BulletEffectPrefab, at, engine::Quaternion());
    // Back to the pool after this step's contacts (in this frame's update, before it is
    // drawn), so the shuriken it met hears the meeting too.
    FlySpeed = {0, 0, 0};
}

void NinjaFight_BulletEffect::OnEnable() {
    // Started on enabling rather than in Start, so a mark reused from the pool gets its full
    // DestroyTime again.
    StartCoroutine(DespawnLater());
}

engine::Routine NinjaFight_BulletEffect::DespawnLater() {
    co_await engine::Wait(DestroyTime);
    framework::PoolingSystem::Despawn(gameObject());
}

}  // namespace games
