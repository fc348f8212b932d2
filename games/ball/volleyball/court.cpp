#include "games/ball/volleyball/court.h"

#include "engine/input.h"
#include "engine/time.h"
#include "framework/game_config.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "games/ball/volleyball/game_manager.h"
#include "games/ball/volleyball/rules.h"
#include "games/common/side_walls.h"

namespace games {

using engine::Vector2;
using engine::Vector3;
using framework::SideEnum;

// ---- the ball --------------------------------------------------------------------------

void Volleyball_Ball::Awake() {
    // As soon as the ball exists: a ball made for the next serve in the middle of a frame
    // may be served before that frame is over (the bot presses in its own time).
    if (auto* gm = Volleyball_GameManager::Instance()) {
        subs_.Add(gm->OnSetHitNewBall, this, &Volleyball_Ball::OnSetHitNewBall);
        subs_.Add(gm->OnScaleBall, this, &Volleyball_Ball::OnScaleBall);
    }
}

Vector2 Volleyball_Ball::Position() const {
    const Vector3 p = transform()->Position();
    return {p.x, p.y};
}

void Volleyball_Ball::SetData(bool moving, Vector2 aimPoint) {
    IsMove = moving;
    DirectionBall = aimPoint - Position();
    if (moving) DirectionBall = volleyball::AimOrAcross(DirectionBall, Position().y);
    if (SpriteRenderer) SpriteRenderer->SortingOrder = moving ? kMovingOrder : kRestingOrder;
}

void Volleyball_Ball::OnSetHitNewBall() {
    // A ball resting in the pool still hears the match: only the ball in play serves.
    if (!gameObject()->ActiveInHierarchy()) return;
    IsMove = true;
    DirectionBall = volleyball::AimOrAcross(DirectionBall, Position().y);
    if (SpriteRenderer) SpriteRenderer->SortingOrder = kMovingOrder;
}

void Volleyball_Ball::OnScaleBall() {
    if (!gameObject()->ActiveInHierarchy()) return;
    // Half the flight to the aim point up, half down.
    const float t = DirectionBall.Magnitude() * 0.25f;
    jump_.Kill();
    jump_ = engine::Sequence::Create();
    jump_.Append(engine::Tween::Scale(transform(), kJumpScale, t / 2))
        .Append(engine::Tween::Scale(transform(), kRestScale, t / 2));
    jump_.SetTarget(gameObject());
}

void Volleyball_Ball::Update() {
    if (!Rigidbody2D) return;
    if (!IsMove) {
        Rigidbody2D->SetVelocity({0, 0});
        Rigidbody2D->SetAngularVelocity(0);
        return;
    }
    const Vector2 dir = volleyball::FlightDirection(DirectionBall);
    Rigidbody2D->SetVelocity(dir * SpeedBall);
    Rigidbody2D->SetAngularVelocity(kSpinDegreesPerSecond);
}

void Volleyball_Ball::OnTriggerEnter2D(engine::Collider2D* other) {
    // Only a ball in flight scores, once: two edges touched in one step (a corner, the
    // centre line between the side edges) make one point.
    if (!IsMove || !other) return;
    const SideEnum winner = volleyball::PointFor(other->gameObject()->name());
    if (winner == SideEnum::None) return;
    auto* gm = Volleyball_GameManager::Instance();
    IsMove = false;
    if (Rigidbody2D) Rigidbody2D->SetVelocity({0, 0});
    // Back in the pool it must not go on jumping: it may be the next ball served.
    jump_.Kill();
    if (gm) {
        gm->OnSetActiveAreaBall.Raise();
        gm->OnSetIsTargetBall.Raise();
        // The winner serves the next ball.
        gm->OnSpawnNewBall.Raise(winner);
        gm->SetNewScore(winner);
    }
    const bool lost = winner == SideEnum::Blue && !framework::GameConfig::IsPVPMode();
    framework::PlaySoundEffect(lost ? LoseSound : WinSound);
    framework::PoolingSystem::Despawn(gameObject());
}

// ---- the spawner -----------------------------------------------------------------------

void Volleyball_SpawnBall::SpawnBall(bool moving, Vector2 spawnPoint, Vector2 aimPoint) {
    Ball = framework::PoolingSystem::Spawn<Volleyball_Ball>(
        BallPrefabs, {spawnPoint.x, spawnPoint.y, 0}, engine::Quaternion());
    if (!Ball) return;
    Ball->transform()->SetLocalScale(Volleyball_Ball::kRestScale);
    Ball->SetData(moving, aimPoint);
}

// ---- the court's edges -----------------------------------------------------------------

void Volleyball_FitBorder::Start() {
    Ratio = engine::Screen::Aspect();
    const float x = SideWallX(kMargin, Ratio);
    auto place = [](engine::GameObject* go, float px, float py) {
        if (go) go->transform()->SetPosition({px, py, 0});
    };
    place(RedLeftBorder, -x, -kHalfY);
    place(RedRightBorder, x, -kHalfY);
    place(BlueLeftBorder, -x, kHalfY);
    place(BlueRightBorder, x, kHalfY);
}

}  // namespace games
