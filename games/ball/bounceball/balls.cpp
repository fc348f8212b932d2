/*
 * Moves the balls of a point from spawn to goal and back to the pool. The spawner answers
 * OnNewTurn by bringing in balls over time, and each ball takes its start velocity in its first
 * Update after that. Paddle hits then replace the velocity, and a goal trigger reports to the
 * manager, whose OnEndTurn sends everything back. Ball objects are reused, so IsSetActive must be
 * cleared between points, while IsRedWin is kept on purpose to choose the next start direction.
 */
#include "games/ball/bounceball/balls.h"

#include <algorithm>
#include <cmath>

#include "framework/game_config.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "games/ball/bounceball/game_manager.h"
#include "games/common/contact_names.h"

namespace games {

using engine::Vector2;

namespace {
BounceBall_GameManager* Manager() {
    return BounceBall_GameManager::Instance();
}
}  // namespace

void BounceBall_Ball::Start() {
    if (auto* gm = Manager()) subs_.Add(gm->OnEndTurn, this, &BounceBall_Ball::OnEndTurn);
}

void BounceBall_Ball::AddVelocityWhenCollision(Vector2 direction) {
    if (Rb2D) Rb2D->SetVelocity(direction * kPadSpeed);
}

void BounceBall_Ball::Update() {
    if (!Rb2D) return;
    if (!IsSetActive) {
        // A ball whose last goal was red's starts up, toward blue; any other starts down.
        Rb2D->SetVelocity({0, IsRedWin ? kStartSpeed : -kStartSpeed});
        IsSetActive = true;
        return;
    }
    KeepCrossing();
}

void BounceBall_Ball::KeepCrossing() {
    const Vector2 v = Rb2D->Velocity();
    // A slow ball keeps its sideways speed and only its y is raised: (6, 0) at y = 1 becomes (6,
    // 1), and (-6, 0.2) becomes (-6, 1).
    if (std::fabs(v.y) >= kMinAlongSpeed) return;
    // Toward the end of the half it is in, whose paddle reaches it soonest.
    const float sign =
        v.y != 0 ? (v.y > 0 ? 1.0f : -1.0f) : (transform()->Position().y < 0 ? -1.0f : 1.0f);
    Rb2D->SetVelocity({v.x, sign * kMinAlongSpeed});
}

void BounceBall_Ball::OnCollisionEnter2D(engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    if (!other) return;
    const std::string& name = other->name();
    if (name == "Red" || name == "Blue") {
        const engine::Vector3 p = other->transform()->Position(), b = transform()->Position();
        const Vector2 d{b.x - p.x, b.y - p.y};
        const float m = d.Magnitude();
        // The old velocity plays no part. With the paddle at (0, -4) and the ball at (0.7, -3.3),
        // the offset (0.7, 0.7) gives about (7.07, 7.07). Coinciding centres have no direction, so
        // the ball stops and the next Update sends it along the table.
        AddVelocityWhenCollision(m > 0.00001f ? d / m : Vector2(0, 0));
        // Red's hits always sound; blue's do so only with two players, so the bot's paddle is
        // silent.
        if (name == "Red" || framework::GameConfig::IsPVPMode())
            framework::PlaySoundEffect(CollisionWithPad);
    } else if (name == "LeftBorder" || name == "RightBorder") {
        framework::PlaySoundEffect(CollisionWithBorder);
    } else if (NameHas(collision.collider(), "Ball")) {
        framework::PlaySoundEffect(CollisionWithBall);
    }
}

void BounceBall_Ball::OnTriggerEnter2D(engine::Collider2D* other) {
    // A ball already back in the pool (its point ended earlier in this step) scores nothing.
    if (!other || !gameObject()->ActiveSelf()) return;
    auto* gm = Manager();
    const std::string& name = other->gameObject()->name();
    if (!gm) return;
    if (name == "RedGainPoint") {
        gm->SetScore(true);
        IsRedWin = true;
    } else if (name == "BlueGainPoint") {
        gm->SetScore(false);
        IsRedWin = false;
    }
}

void BounceBall_Ball::OnEndTurn() {
    IsSetActive = false;
    framework::PoolingSystem::Despawn(gameObject());
}

// ---- the spawner -----------------------------------------------------------------------

void BounceBall_SpawnBall::Start() {
    if (auto* gm = Manager()) {
        subs_.Add(gm->OnNewTurn, this, &BounceBall_SpawnBall::OnNewTurn);
        subs_.Add(gm->OnEndTurn, this, &BounceBall_SpawnBall::OnEndTurn);
    }
}

void BounceBall_SpawnBall::OnNewTurn() {
    StartCoroutine(SpawnAfter(0));
    StartCoroutine(SpawnAfter(SecondBallAfter));
    StartCoroutine(SpawnAfter(ThirdBallAfter));
}

engine::Routine BounceBall_SpawnBall::SpawnAfter(float seconds) {
    // A wait of 0 skips the pause altogether, so the first ball does not lose a step to it.
    if (seconds > 0) co_await engine::Wait(seconds);
    auto* ball = framework::PoolingSystem::Spawn<BounceBall_Ball>(BallPrefab, {0, 0, 0},
                                                                  engine::Quaternion::identity());
    if (!ball) co_return;
    // A reused ball may still hold its last velocity; it rests here until its Update gives the
    // start speed.
    if (ball->Rb2D) ball->Rb2D->SetVelocity({0, 0});
    // The list holds each ball object once, whichever points it played in.
    if (std::find(BallList.begin(), BallList.end(), ball) == BallList.end())
        BallList.push_back(ball);
}

void BounceBall_SpawnBall::OnEndTurn() {
    // Drops the balls still to come. After a goal at 5 seconds the next point starts at 8, and the
    // old second ball would otherwise join it at 10.
    StopAllCoroutines();
    for (BounceBall_Ball* ball : BallList) framework::PoolingSystem::Despawn(ball->gameObject());
}

}  // namespace games
