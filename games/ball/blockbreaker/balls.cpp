/*
 * Moves the balls, finds what they hit and brings lost ones back. A ball is placed at rest and
 * launched by its next Update; each frame tests it by distance against its own colour's bricks and
 * reports hits through the manager's OnLostHaealBreaker, which the bricks answer. Leaving through
 * the top or bottom despawns the ball and raises a manager event, which the spawner answers with a
 * delayed Respawn.
 */
#include "games/ball/blockbreaker/balls.h"

#include "engine/random.h"
#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "games/ball/blockbreaker/bricks.h"
#include "games/ball/blockbreaker/game_manager.h"
#include "games/common/contact_names.h"

namespace games {

using engine::Vector2;
using framework::GameConfig;
using framework::SideEnum;

namespace {
// A vector too short to divide by becomes zero, so the division never sees a zero length.
Vector2 Unit(Vector2 v) {
    const float m = v.Magnitude();
    return m > 0.00001f ? v / m : Vector2(0, 0);
}
Vector2 Pos2(const engine::Component* c) {
    const engine::Vector3 p = c->transform()->Position();
    return {p.x, p.y};
}
}  // namespace

// SpawnOne passes isSetActive as false, which makes the next Update give the launch. Speed and the
// timers are not touched here.
void BlockBreaker_Ball::SetData(BlockBreaker_SpawnBreaker* spawnBreaker, bool isVelocityRed,
                                bool isRed, bool isSetActive, engine::Transform* redPlayer,
                                engine::Transform* bluePlayer, engine::SpritePtr sprite) {
    SpawnBreaker = spawnBreaker;
    Player = isRed ? redPlayer : bluePlayer;
    IsVelocityRed = isVelocityRed;
    IsRedBall = isRed;
    IsSetActive = isSetActive;
    if (SpriteRendererBall) SpriteRendererBall->SetSprite(std::move(sprite));
}

// Nothing of the old velocity survives: callers pass the direction from the centre of what was hit
// to the ball. A ball 0.3 right of and 0.4 above a paddle's centre gets (0.6, 0.8), which is (2.4,
// 3.2) at speed 4.
void BlockBreaker_Ball::MirrorReflection(Vector2 direction) {
    if (Rb2D) Rb2D->SetVelocity(direction * Speed);
}

void BlockBreaker_Ball::Update() {
    const float dt = engine::Time::DeltaTime();
    // The speed climbs by a step a second up to just past its top.
    TimeCounter += dt;
    // The test comes before the step, so the speed ends one step past the top: 4 plus fifty steps
    // is 6, and one more gives about 6.04.
    if (TimeCounter >= 1 && Speed <= kMaxSpeed) {
        Speed += kSpeedStep;
        TimeCounter = 0;
    }
    // The launch comes last, so it replaces any velocity a hit or nudge sets on that frame. At the
    // start red's ball stands at y -2.5, 0.388 from its brick at -2.112: it breaks that brick at
    // once and still leaves straight down at 5.
    HitBricks();
    Nudge();
    if (!IsSetActive) {
        IsRedBall = IsVelocityRed;
        if (Rb2D) Rb2D->SetVelocity({0, IsVelocityRed ? -kLaunchSpeed : kLaunchSpeed});
        IsSetActive = true;
    }
}

void BlockBreaker_Ball::HitBricks() {
    auto* gm = BlockBreaker_GameManager::Instance();
    if (!SpawnBreaker || !gm) return;
    const auto& list = IsRedBall ? SpawnBreaker->RedBreakerList : SpawnBreaker->BlueBreakerList;
    const Vector2 at = Pos2(this);
    const bool pvp = GameConfig::IsPVPMode();
    for (BlockBreaker_Breaker* brick : list) {
        // Broken bricks stay in the list, merely inactive.
        if (!brick->gameObject()->ActiveInHierarchy()) continue;
        const Vector2 b = Pos2(brick);
        // Bricks stand 0.72 apart in x and 0.6 in y, so a ball can be in range of several at once;
        // each takes a hit, and the last in the list decides the direction.
        if (std::abs(at.x - b.x) >= kHitRange || std::abs(at.y - b.y) >= kHitRange) continue;
        if (IsRedBall || pvp) framework::PlaySoundEffect(TiengBongChamBreaker);
        gm->OnLostHaealBreaker.Raise(brick->BreakerIndex, Side());
        MirrorReflection(Unit(at - b));
    }
}

void BlockBreaker_Ball::Nudge() {
    CountTime -= engine::Time::DeltaTime();
    if (CountTime <= 0) {
        IsSetVelocity = false;
        CountTime = 8;
    }
    if (IsSetVelocity || !Rb2D) return;
    // A small push now and then, so no ball keeps one path for good.
    const int dx = engine::Random::Range(0, 2), dy = engine::Random::Range(-1, 2);
    Rb2D->SetVelocity(Rb2D->Velocity() + Vector2(static_cast<float>(dx), static_cast<float>(dy)));
    IsSetVelocity = true;
}

void BlockBreaker_Ball::OnCollisionEnter2D(engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    if (!other) return;
    const std::string& name = other->name();
    if (NameHas(collision.collider(), "RedPlayer") || NameHas(collision.collider(), "BluePlayer")) {
        MirrorReflection(Unit(Pos2(this) - Pos2(other->transform())));
        if (GameConfig::IsPVPMode()) framework::PlaySoundEffect(TiengBongChamPlayer);
    } else if (name == "BorderLeft" || name == "BorderRight") {
        framework::PlaySoundEffect(TiengBongChamBoder);
    }
}

void BlockBreaker_Ball::OnTriggerEnter2D(engine::Collider2D* other) {
    // A ball already despawned must not ask for a second respawn.
    if (!other || !gameObject()->ActiveSelf()) return;
    const std::string& name = other->gameObject()->name();
    const bool top = name == "BorderTop", down = name == "BorderDown";
    if (!top && !down) return;
    framework::PoolingSystem::Despawn(gameObject());
    if (auto* gm = BlockBreaker_GameManager::Instance()) {
        // The border decides which colour returns, not the ball: a red ball lost at the top comes
        // back blue.
        if (top)
            gm->OnSpawnBallBlueWhenOutRange.Raise();
        else
            gm->OnSpawnBallRedWhenOutRange.Raise();
    }
    IsSetActive = false;
}

// ---- the spawner -----------------------------------------------------------------------

void BlockBreaker_SpawnBall::Start() {
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnNewGame, this, &BlockBreaker_SpawnBall::OnNewGame);
    if (auto* gm = BlockBreaker_GameManager::Instance()) {
        subs_.Add(gm->OnSpawnBallRedWhenOutRange, this, &BlockBreaker_SpawnBall::OnSpawnRed);
        subs_.Add(gm->OnSpawnBallBlueWhenOutRange, this, &BlockBreaker_SpawnBall::OnSpawnBlue);
        subs_.Add(gm->OnEndGame, this, &BlockBreaker_SpawnBall::OnEndGame);
    }
}

BlockBreaker_Ball* BlockBreaker_SpawnBall::SpawnOne(bool red) {
    auto* ball = framework::PoolingSystem::Spawn<BlockBreaker_Ball>(
        BallPrefab, {0, red ? -kStartY : kStartY, 0}, engine::Quaternion::identity());
    if (!ball) return nullptr;
    if (ball->Rb2D) ball->Rb2D->SetVelocity({0, 0});
    ball->SetData(SpawnBreaker, red, red, false, RedPlayer, BluePlayer,
                  red ? SpriteRedBall : SpriteBlueBall);
    return ball;
}

void BlockBreaker_SpawnBall::OnNewGame() {
    // Only these two enter BallList, which the end of the match and blue's bot work through;
    // Respawn adds nothing to it.
    if (BlockBreaker_Ball* blue = SpawnOne(false)) BallList.push_back(blue);
    if (BlockBreaker_Ball* red = SpawnOne(true)) BallList.push_back(red);
}

engine::Routine BlockBreaker_SpawnBall::Respawn(bool red) {
    co_await engine::Wait(kRespawnDelay);
    // The end stops these routines; a ball back after it could count once more.
    if (!ended_) SpawnOne(red);
}

void BlockBreaker_SpawnBall::OnEndGame() {
    ended_ = true;
    StopAllCoroutines();
    for (BlockBreaker_Ball* ball : BallList) framework::PoolingSystem::Despawn(ball->gameObject());
}

}  // namespace games
