/*
 * Moves the soldiers, fires their guns and flies their bullets. Once the new-game event has come,
 * a soldier's Update reloads, walks by its stick's drag and then looks through the spawner's
 * ListMummy, the same list its bullets test for hits. SpawnBullet takes a pooled bullet, gives it
 * its flight through SetData and switches on the muzzle, whose flash plays by itself. A hit goes
 * out through the game manager, as an event for the mummy and a point for the side.
 */
#include "games/fight/mummyattack/soldiers.h"

#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "games/common/frame_loop.h"
#include "games/fight/mummyattack/game_manager.h"
#include "games/fight/mummyattack/mummies.h"

namespace games {

using engine::Vector2;
using Side = framework::SideEnum;

namespace {
// Degrees from up (0, 1) to `v`, counter-clockwise positive.
float HeadingOf(Vector2 v) {
    // The soldier's picture faces up, so the result serves directly as its z rotation: (-1, 0)
    // gives 90 and (1, 0) gives -90.
    return Vector2::SignedAngle({0, 1}, v);
}
}  // namespace

// ---- MummyAttack_JoyStick ----------------------------------------------------------------

void MummyAttack_JoyStick::Start() {
    FixedJoystick::Start();
    if (auto* gm = MummyAttack_GameManager::Instance())
        subs_.Add(gm->OnEndGame, this, &MummyAttack_JoyStick::OnEndGame);
}

// ---- MummyAttack_Red ---------------------------------------------------------------------

void MummyAttack_Red::Start() {
    if (auto* gm = MummyAttack_GameManager::Instance()) {
        subs_.Add(gm->OnEndGame, this, &MummyAttack_Red::OnEndGame);
        subs_.Add(gm->OnNewTurn, this, &MummyAttack_Red::OnNewTurn);
    }
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &MummyAttack_Red::OnNewGame);
}

void MummyAttack_Red::Update() {
    if (!IsNewGame) return;
    // The order counts: reloading first lets a shot go in the very frame the bar fills, and
    // shooting last lets aiming override the heading set by Walking.
    Reload();
    Walking();
    CheckShootMummy();
}

void MummyAttack_Red::LateUpdate() {
    if (!IsCanRotate && engine::Time::NowPrecise() >= rotateAgainAt_) IsCanRotate = true;
}

void MummyAttack_Red::OnNewGame() {
    IsNewGame = true;
    IsCanRotate = true;
}

void MummyAttack_Red::OnEndGame(Side loser) {
    // Walking still runs for the winner and sets the velocity to drag times Speed, so zero here
    // holds it in place.
    Speed = 0;
    // Both stop where they stand (a body left with its velocity would glide on).
    if (SelfRigidbody) SelfRigidbody->SetVelocity({0, 0});
    if (loser != SideEnum) return;
    // The walk animation has to stop before the dead picture goes on, or its next step would
    // replace it.
    StopAllCoroutines();
    IsNewGame = false;
    if (SelfSpriteRenderer && DeadSprite) SelfSpriteRenderer->SetSprite(DeadSprite);
}

void MummyAttack_Red::OnNewTurn() {
    if (SideEnum == Side::Red) transform()->SetPosition({0, -3.5f, 0});
}

void MummyAttack_Red::Reload() {
    if (IsCanShoot) return;
    TimeReloadShoot += engine::Time::DeltaTime();
    if (ReloadBar) {
        engine::Vector3 s = ReloadBar->transform()->LocalScale();
        // With TimeReload at 0.9, 0.45 s gives a half-full bar. A TimeReload of zero counts as
        // full, which avoids dividing by zero.
        s.x = TimeReload > 0 ? TimeReloadShoot / TimeReload : 1;
        ReloadBar->transform()->SetLocalScale(s);
    }
    if (TimeReloadShoot >= TimeReload) {
        IsCanShoot = true;
        TimeReloadShoot = 0;
    }
}

void MummyAttack_Red::Walking() {
    const Vector2 v = JoyStick ? JoyStick->NormalizeJoyStickDragVector : Vector2(0, 0);
    if (SelfRigidbody) SelfRigidbody->SetVelocity(v * Speed);
    // This is the squared length, so it means a drag shorter than 0.00001. Leaving here keeps the
    // last heading, and the cleared flag ends MoveAnimation after its current step.
    if (v.SqrMagnitude() < 0.0000000001f) {
        IsCanRunAnimation = false;
        return;
    }
    IsCanRunAnimation = true;
    if (IsCanRotate) Face(v);
    StartMoveAnimation(0.2f);
}

void MummyAttack_Red::StartMoveAnimation(float step) {
    // Called on every walking frame; without the check each one would start another animation.
    if (!IsRoutineRunning(walking_)) walking_ = StartCoroutine(MoveAnimation(step));
}

engine::Routine MummyAttack_Red::MoveAnimation(float step) {
    while (IsCanRunAnimation) {
        co_await engine::Wait(step);
        engine::SpritePtr frame = NextFrame(ListSprite, IndexRedSpriteRenderer);
        if (SelfSpriteRenderer && frame) SelfSpriteRenderer->SetSprite(std::move(frame));
    }
}

void MummyAttack_Red::Face(Vector2 direction) {
    transform()->SetLocalEulerAngles({0, 0, HeadingOf(direction)});
}

void MummyAttack_Red::CheckShootMummy() {
    if (!SpawnMummy) return;
    const std::vector<MummyAttack_Mummy*>& list = SpawnMummy->ListMummy;
    const Vector2 me(transform()->Position());
    for (size_t i = 0; i < list.size(); ++i) {
        MummyAttack_Mummy* m = list[i];
        if (!m || !m->gameObject()->ActiveInHierarchy()) continue;
        const Vector2 d = Vector2(m->transform()->Position()) - me;
        if (d.Magnitude() > RangeShootMummy) continue;
        IsCanRotate = false;
        Face(d);
        // SpawnBullet refuses while reloading, so with several in range the first in list order,
        // not the nearest, gets the shot.
        SpawnBullet(d, SideEnum);
        // Faces its mummies, not its way, until 0.1 s after the last left its range.
        rotateAgainAt_ = engine::Time::NowPrecise() + 0.1;
    }
}

void MummyAttack_Red::SpawnBullet(Vector2 direction, Side side) {
    if (!IsCanShoot || side != SideEnum) return;
    // Activation starts the flash through OnEnable. It lasts 0.3 s and then switches the muzzle
    // off, well within the 0.9 s reload, so the next shot can start it again.
    if (SpawnPos) SpawnPos->gameObject()->SetActive(true);
    framework::PlaySoundEffect(ShootSound);
    const engine::Vector3 at = SpawnPos ? SpawnPos->Position() : transform()->Position();
    auto* bullet =
        framework::PoolingSystem::Spawn<MummyAttack_Bullet>(BulletPrefab, at, engine::Quaternion());
    if (bullet) bullet->SetData(direction, SpawnMummy, side);
    IsCanShoot = false;
}

// ---- MummyAttack_Bullet ------------------------------------------------------------------

void MummyAttack_Bullet::SetData(Vector2 direction, MummyAttack_SpawnMummy* spawnMummy, Side side) {
    // A pooled bullet may still hold its last flight, so these are all set afresh; while flying_
    // is false Update does nothing.
    DirectionBullet = direction;
    SpawnMummy = spawnMummy;
    SideEnum = side;
    despawnAt_ = engine::Time::NowPrecise() + LifeTime;
    flying_ = true;
}

void MummyAttack_Bullet::Update() {
    if (!flying_) return;
    const float m = DirectionBullet.Magnitude();
    // The direction is the raw offset to the mummy, so its length is divided out: near and far
    // targets get the same bullet speed.
    const Vector2 unit = m > 0.00001f ? DirectionBullet / m : Vector2(0, 0);
    if (SelfRigidbody) SelfRigidbody->SetVelocity(unit * Speed);
    transform()->SetLocalEulerAngles({0, 0, HeadingOf(DirectionBullet)});
    CheckHitMummy();
    // CheckHitMummy may just have ended the flight; testing the flag again keeps the lifetime
    // check from returning the bullet once more.
    if (flying_ && engine::Time::NowPrecise() >= despawnAt_) {
        flying_ = false;
        framework::PoolingSystem::Despawn(gameObject());
    }
}

void MummyAttack_Bullet::CheckHitMummy() {
    auto* gm = MummyAttack_GameManager::Instance();
    if (!SpawnMummy || !gm) return;
    // The list shrinks while it is walked (a kill takes the mummy out, and can start a
    // new wave): by index, read afresh at every step.
    const std::vector<MummyAttack_Mummy*>& list = SpawnMummy->ListMummy;
    const Vector2 p(transform()->Position());
    for (size_t i = 0; i < list.size(); ++i) {
        MummyAttack_Mummy* m = list[i];
        if (!m || Vector2::Distance(Vector2(m->transform()->Position()), p) > RangeBulletToMommy)
            continue;
        gm->OnDesSpawnMummy.Raise(m);
        gm->SetScore(SideEnum);
        flying_ = false;
        framework::PoolingSystem::Despawn(gameObject());
    }
}

// ---- MummyAttack_GunFx -------------------------------------------------------------------

void MummyAttack_GunFx::OnEnable() {
    StartCoroutine(Flash());
}

engine::Routine MummyAttack_GunFx::Flash() {
    for (int i = 0; i < 3; ++i) {
        if (SelfSpriteRenderer) SelfSpriteRenderer->SetSprite(FrameAt(ListSprite, i));
        co_await engine::Wait(0.1f);
    }
    // The fourth entry is null in the scene's list, so no old picture is left on the muzzle when
    // it is next switched on.
    if (SelfSpriteRenderer) SelfSpriteRenderer->SetSprite(FrameAt(ListSprite, 3));
    gameObject()->SetActive(false);
}

}  // namespace games
