/*
 * Runs a coin from touch to point. A touch near the coin holds it, moves set its place and Target,
 * and letting go in the shooting zone turns Target into a velocity. The per-frame work slows the
 * coin, spots its crossing, tells the manager and fades the coin back into the pool; the manager's
 * spawn event then brings the next coin through the spawner. Blue reuses red's code with mirrored
 * side tests, and against the bot a repeating wait, pull and shot replaces the touches.
 */
#include "games/ball/slingpuck/coins.h"

#include <cmath>

#include "engine/input.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/tween_shortcuts.h"
#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "framework/touch_controller.h"
#include "games/ball/slingpuck/game_manager.h"
#include "games/ball/slingpuck/slings.h"
#include "games/common/contact_names.h"

namespace games {

using engine::Vector2;
using framework::GameConfig;

namespace {
SlingPuck_GameManager* Manager() {
    return SlingPuck_GameManager::Instance();
}
// A coin this slow has all but stopped.
constexpr float kRestSpeed = 0.05f;
}  // namespace

Vector2 SlingPuck_RedCoin::Position2D() const {
    const engine::Vector3 p = transform()->Position();
    return {p.x, p.y};
}

// The bisector cuts the anchor line in the ratio m of the distances to its left and right ends,
// which gives x = 5 * ratio * (m - 1) / (m + 1). With ratio 0.5625, anchorY -2.4 and the coin at
// (-1.5, -4), the distances are about 2.07 and 4.60, so m is 0.45 and x about -1.07. A coin
// exactly on the right end would divide by zero, so m is then 1.
Vector2 SlingPuck_RedCoin::AimPoint(Vector2 c, float anchorY, float ratio, float* magnitudeRatio) {
    const Vector2 left{-5 * ratio, anchorY}, right{5 * ratio, anchorY};
    const float toRight = (right - c).Magnitude();
    const float m = toRight > 0 ? (left - c).Magnitude() / toRight : 1;
    if (magnitudeRatio) *magnitudeRatio = m;
    return {5 * ratio * (m - 1) / (m + 1), anchorY};
}

// ---- touches ---------------------------------------------------------------------------

void SlingPuck_RedCoin::SetTouch() {
    auto* touch = framework::TouchController::Instance();
    // The flag keeps a second call from subscribing twice, which would run each handler twice per
    // touch; DestroyTouch clears it so the coin can bind again.
    if (!touch || touchBound_) return;
    touchBound_ = true;
    touchSubs_.Add(touch->OnStartTouching_RedSide, this, &SlingPuck_RedCoin::OnStartTouching);
    touchSubs_.Add(touch->OnTouching_RedSide, this, &SlingPuck_RedCoin::OnTouching);
    touchSubs_.Add(touch->OnStopTouching_RedSide, this, &SlingPuck_RedCoin::OnStopTouching);
}

void SlingPuck_RedCoin::DestroyTouch() {
    touchSubs_.Clear();
    touchBound_ = false;
}

void SlingPuck_BlueCoin::SetTouch() {
    auto* touch = framework::TouchController::Instance();
    // Against the bot, blue takes no touches, so a finger on that half cannot disturb the bot's
    // pull.
    if (!touch || touchBound_ || BotPlays()) return;
    touchBound_ = true;
    touchSubs_.Add(touch->OnStartTouching_BlueSide, this, &SlingPuck_BlueCoin::OnStartTouching);
    touchSubs_.Add(touch->OnTouching_BlueSide, this, &SlingPuck_BlueCoin::OnTouching);
    touchSubs_.Add(touch->OnStopTouching_BlueSide, this, &SlingPuck_BlueCoin::OnStopTouching);
}

void SlingPuck_BlueCoin::DestroyTouch() {
    SlingPuck_RedCoin::DestroyTouch();
}

void SlingPuck_RedCoin::OnStartTouching(Vector2 p) {
    // A coin back in the pool, or a finger that lands away from the coin, takes nothing
    // for the whole stroke.
    if (!gameObject()->ActiveInHierarchy() || IsEndGame) return;
    if ((Position2D() - p).Magnitude() <= kHoldDistance) IsTouching = true;
}

void SlingPuck_RedCoin::OnTouching(Vector2 p) {
    if (!IsTouching || IsEndGame || !gameObject()->ActiveInHierarchy()) return;
    const float edge = 5 * Ratio - kEdgeInset;
    // The coin stops at the drag range while the finger may go on, and the aim is taken from the
    // clamped place, not from the finger.
    const Vector2 c{engine::Mathf::Clamp(p.x, -edge, edge),
                    engine::Mathf::Clamp(p.y, MinDragPosY, MaxDragPosY)};
    transform()->SetPosition({c.x, c.y, 0});
    Target = AimPoint(c, SlingPosY + Temp, Ratio, &MagnitudeRatio);
}

void SlingPuck_RedCoin::OnStopTouching() {
    if (!IsTouching) return;
    IsTouching = false;
    if (!SelfRigidbody2D || !gameObject()->ActiveInHierarchy()) return;
    // Red's zone ends at -3.2 + 0.5 = -2.7. Released above that, the coin keeps the zero velocity
    // Update gave it while held, so the sound test below stays silent too.
    if (CheckShotPosCondition()) {
        const Vector2 d = Target - Position2D();
        const float m = d.Magnitude();
        SelfRigidbody2D->SetVelocity(m > 0.00001f ? d / m * kShotSpeed : Vector2(0, 0));
    }
    if (SelfRigidbody2D->Velocity().SqrMagnitude() > 0) framework::PlaySoundEffect(Shot);
}

// ---- lifecycle -------------------------------------------------------------------------

void SlingPuck_RedCoin::Start() {
    Ratio = engine::Screen::Aspect();
    if (auto* gm = Manager()) subs_.Add(gm->OnEndGame, this, &SlingPuck_RedCoin::OnEndGame);
    SetTouch();
}

// Readies a pooled coin for another life: its crossing can count again, a leftover fade cannot
// despawn it, and the transparency left by the last fade is undone.
void SlingPuck_RedCoin::OnEnable() {
    IsCanSpawn = true;
    fade_.Kill();
    if (SelfSpriteRenderer) SelfSpriteRenderer->SetColor(engine::Color::white());
}

void SlingPuck_BlueCoin::OnEnable() {
    SlingPuck_RedCoin::OnEnable();
    if (!BotPlays()) return;
    drag_.Kill();
    IsBotCanShot = false;
    StartCoroutine(BotShot(1));
}

// ---- the side tests --------------------------------------------------------------------

bool SlingPuck_RedCoin::CheckSpawnCondition() const {
    return transform()->Position().y >= 0.5f;
}
bool SlingPuck_BlueCoin::CheckSpawnCondition() const {
    return transform()->Position().y <= -0.5f;
}
bool SlingPuck_RedCoin::CheckShotPosCondition() const {
    return transform()->Position().y <= SlingPosY + 0.5f;
}
bool SlingPuck_BlueCoin::CheckShotPosCondition() const {
    return transform()->Position().y >= SlingPosY - 0.5f;
}
// The sling's middle follows a held coin anywhere, but a free one only while it is above -3.5;
// blue mirrors this.
bool SlingPuck_RedCoin::CheckSetPivotPointCondition() const {
    return IsTouching || transform()->Position().y > -3.5f;
}
bool SlingPuck_BlueCoin::CheckSetPivotPointCondition() const {
    return IsTouching || transform()->Position().y < 3.5f;
}

void SlingPuck_RedCoin::SetPivotPoint() {
    if (Sling) Sling->SetPivotPoint(Position2D());
}

// ---- every frame -----------------------------------------------------------------------

void SlingPuck_RedCoin::Update() {
    // Zeroed every frame, so a push from a contact cannot set the coin moving again after the
    // match.
    if (IsEndGame) {
        if (SelfRigidbody2D) SelfRigidbody2D->SetVelocity({0, 0});
        return;
    }
    Slide();
    if (IsTouching && SelfRigidbody2D) SelfRigidbody2D->SetVelocity({0, 0});
    LeaveTheOpening();
}

void SlingPuck_RedCoin::Slide() {
    if (SelfRigidbody2D) {
        // Drag takes off a share equal to the frame time: at speed 20 and a frame of 1/60 s, about
        // 0.33 goes.
        const Vector2 v = SelfRigidbody2D->Velocity();
        if (v.SqrMagnitude() >= 9.9999994e-11f)
            SelfRigidbody2D->SetVelocity(v - v * engine::Time::DeltaTime());
    }
    if (CheckSpawnCondition()) {
        // The coin stays past the line for several frames while it fades, so the flag drops on the
        // first one and the point counts once.
        if (IsCanSpawn) {
            IsCanSpawn = false;
            if (auto* gm = Manager()) gm->SetScore(IsRedGetScore);
            if (GameConfig::IsPVPMode() ||
                gameObject()->name().find("RedCoin") != std::string::npos)
                framework::PlaySoundEffect(Score);
        }
        Fade();
    }
    if (CheckSetPivotPointCondition()) SetPivotPoint();
}

void SlingPuck_RedCoin::Fade() {
    // Once: a fade started again every frame would never reach its end, and the coin,
    // unseen, would stay in the other side's way.
    if (fade_.IsActive() || !SelfSpriteRenderer) return;
    fade_ = engine::Tween::Fade(SelfSpriteRenderer, 0, 0.1f).OnComplete([this] {
        framework::PoolingSystem::Despawn(gameObject());
    });
}

void SlingPuck_RedCoin::LeaveTheOpening() {
    if (IsTouching || !SelfRigidbody2D) return;
    if (SelfRigidbody2D->Velocity().Magnitude() >= kRestSpeed) return;
    const float y = transform()->Position().y;
    // Past this distance from the middle line no finger on the coin's own half reaches
    // it; from the crossing line on, it is the other side's point.
    const float reach = IsBlue() ? -y : y;
    // A red coin resting at y = 0.45 gets velocity (0, -1). That is above kRestSpeed, so it slides
    // on under the usual drag and is not pushed again unless it comes to rest in the gap once
    // more.
    if (reach > kHoldDistance && reach < 0.5f)
        SelfRigidbody2D->SetVelocity({0, IsBlue() ? 1.0f : -1.0f});
}

void SlingPuck_BlueCoin::Update() {
    if (!BotPlays()) {
        SlingPuck_RedCoin::Update();
        return;
    }
    if (IsEndGame) {
        if (SelfRigidbody2D) SelfRigidbody2D->SetVelocity({0, 0});
        return;
    }
    // The finished pull only raises this flag; the shot leaves here and starts the next wait. On
    // Normal that makes 1 + 1.5 = 2.5 s from shot to shot.
    if (IsBotCanShot) {
        if (SelfRigidbody2D) SelfRigidbody2D->SetVelocity({0, -kShotSpeed});
        IsBotCanShot = false;
        StartCoroutine(BotShot(1));
    }
    Slide();
}

engine::Routine SlingPuck_BlueCoin::BotShot(float seconds) {
    co_await engine::Wait(seconds);
    // The match may have ended during the wait; leaving here also ends the chain of shots.
    if (IsEndGame) co_return;
    // Takes its coin back from wherever it is to the middle of its end, and lets go.
    IsTouching = true;
    drag_ = engine::Tween::Move(transform(), {0, kBotShotY, 0}, BotDrag.at(GameConfig::BotLevel()))
                .OnComplete([this] {
                    IsBotCanShot = true;
                    IsTouching = false;
                });
}

// ---- contacts --------------------------------------------------------------------------

void SlingPuck_RedCoin::OnCollisionEnter2D(engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    if (!other) return;
    const std::string& name = other->name();
    if (!EnemyCoin.empty() && NameHas(collision.collider(), EnemyCoin))
        framework::PlaySoundEffect(CollisionWithCoin);
    // Against the bot, only red's coin sounds on the walls.
    const bool mine =
        GameConfig::IsPVPMode() || gameObject()->name().find("RedCoin") != std::string::npos;
    for (const std::string& wall : Border)
        if (wall == name && mine) framework::PlaySoundEffect(CollisionWithBorder);
}

// ---- the spawner -----------------------------------------------------------------------

void SlingPuck_SpawnCoin::Start() {
    Ratio = engine::Screen::Aspect();
    if (auto* gm = Manager()) subs_.Add(gm->OnSpawnCoin, this, &SlingPuck_SpawnCoin::SpawnCoin);
}

void SlingPuck_SpawnCoin::SpawnCoin(bool isRedCoin) {
    const float edge = 5 * Ratio - SlingPuck_RedCoin::kEdgeInset;
    const float x = engine::Random::Range(-edge, edge);
    const float y =
        isRedCoin ? engine::Random::Range(-3.0f, -2.0f) : engine::Random::Range(2.0f, 3.0f);
    // Blue's coin derives from red's, so one type serves both prefabs.
    auto* coin = framework::PoolingSystem::Spawn<SlingPuck_RedCoin>(
        isRedCoin ? RedCoin : BlueCoin, {x, y, 0}, engine::Quaternion::identity());
    if (!coin) return;
    // A reused coin may still carry the speed it crossed with.
    if (coin->SelfRigidbody2D) coin->SelfRigidbody2D->SetVelocity({0, 0});
    coin->Sling = isRedCoin ? RedSling : BlueSling;
}

}  // namespace games
