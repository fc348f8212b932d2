#include "games/ball/pingpongnew/ball.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "games/ball/pingpongnew/bot.h"
#include "games/ball/pingpongnew/game_manager.h"
#include "games/ball/pingpongnew/pads.h"

namespace games {

using engine::Vector2;
using engine::Vector3;
using framework::GameConfig;
using framework::SideEnum;

namespace {
SideEnum Other(SideEnum s) {
    return s == SideEnum::Red ? SideEnum::Blue : SideEnum::Red;
}
}  // namespace

// ---- set-up ------------------------------------------------------------------------------

void PingpongNew_Ball::Start() {
    SqrCollisionDistance = CollisionDistance * CollisionDistance;
    SetLimitVelocity();
    if (auto* gm = PingpongNew_GameManager::Instance()) {
        subs_.Add(gm->OnSetRedPad, this, &PingpongNew_Ball::OnSetRedPad);
        subs_.Add(gm->OnSetBluePad, this, &PingpongNew_Ball::OnSetBluePad);
        subs_.Add(gm->OnNewTurn, this, &PingpongNew_Ball::OnNewTurn);
    }
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &PingpongNew_Ball::OnNewGame);
    if (auto* cam = engine::Camera::Main()) CameraHeight = cam->OrthographicSize;
    CameraWidth = CameraHeight * engine::Screen::Aspect();
}

void PingpongNew_Ball::SetLimitVelocity() {
    // A speed v carries the ball 2 x FlyUpTime x v before it lands.
    MinVelocity = 1.2f * TableHalfHeight / FlyUpTime * 0.5f;
    MaxVelocity = 1.6f * TableHalfHeight / FlyUpTime * 0.5f;
    MinVelocityY = 0.66f * MinVelocity;
}

void PingpongNew_Ball::OnSetRedPad(PingpongNew_Pad* pad) {
    RedPad = pad;
    // Red serves the first point, from wherever the scene placed the ball.
    CurrentPad = pad;
}

void PingpongNew_Ball::OnSetBluePad(PingpongNew_Pad* pad) {
    BluePad = pad;
}

void PingpongNew_Ball::OnNewGame() {
    if (GameConfig::IsPVPMode() || !BluePad) return;
    BluePad->gameObject()->AddComponent<PingpongNew_Bot>()->SetBall(this);
}

PingpongNew_Pad* PingpongNew_Ball::PadOf(SideEnum side) const {
    return side == SideEnum::Red ? RedPad : BluePad;
}

Vector2 PingpongNew_Ball::Position() const {
    const Vector3 p = transform()->LocalPosition();
    return {p.x, p.y};
}

// ---- every frame -------------------------------------------------------------------------

void PingpongNew_Ball::Update() {
    if (!CurrentPad) return;
    const Vector3 pad = CurrentPad->transform()->LocalPosition();
    const Vector2 b = Position();
    const float dx = pad.x - b.x, dy = pad.y - b.y;
    if (CanGetHit && dx * dx + dy * dy <= SqrCollisionDistance) {
        CanGetHit = false;
        GetCollision(CurrentPad->CurrentVelocity);
        ScaleBallWhenHitPad();
    }
    Fly();
    CheckLoseWhenBallGoOutScreen();
}

void PingpongNew_Ball::GetCollision(Vector2 p) {
    framework::PlaySoundEffect(HidPadSound);
    const Vector2 v{FlyVelocity.x, FlyVelocity.y};
    // Along the length the ball turns back and takes the pad's push; sideways it adds it.
    float x = v.x + p.x, y = p.y - v.y;
    // It must head for the other side at least at the least lengthwise speed.
    if (CurrentTurn == SideEnum::Red)
        y = std::max(y, MinVelocityY);
    else
        y = std::min(y, -MinVelocityY);
    // Then into the speed limits (which may take the lengthwise part below its least).
    const float speed = std::sqrt(x * x + y * y);
    if (speed < MinVelocity && speed > 0) {
        x *= MinVelocity / speed;
        y *= MinVelocity / speed;
    } else if (speed > MaxVelocity) {
        x *= MaxVelocity / speed;
        y *= MaxVelocity / speed;
    }
    FlyVelocity = {x, y, 0};
    OnCollision.Raise(CurrentTurn);
    CurrentTurn = Other(CurrentTurn);
    CurrentPad = PadOf(CurrentTurn);
}

void PingpongNew_Ball::ScaleBallWhenHitPad() {
    CurrentScaleTween.Kill();
    engine::Transform* t = transform();
    engine::Sequence arc = engine::Sequence::Create();
    arc.Append(engine::Tween::Scale(t, kTopScale, FlyUpTime).SetEase(engine::Ease::OutSine))
        .Append(engine::Tween::Scale(t, 1.0f, FlyUpTime).SetEase(engine::Ease::InSine))
        .AppendCallback([this] { Land(); })
        // It keeps that size until the next hit.
        .Append(engine::Tween::Scale(t, kBounceScale, FlyUpTime).SetEase(engine::Ease::OutSine));
    arc.SetTarget(gameObject());
    CurrentScaleTween = arc;
}

void PingpongNew_Ball::Land() {
    framework::PlaySoundEffect(HitTableSound);
    const Vector3 at = transform()->Position();
    framework::PoolingSystem::Spawn(EffectObject, {at.x, at.y, 0}, engine::Quaternion());
    if (IsHitTableSide(CurrentTurn)) {
        CanGetHit = true;
        return;
    }
    // Off the receiver's half: the receiver has the point.
    if (auto* gm = PingpongNew_GameManager::Instance()) gm->ChangeScore(CurrentTurn);
    CanGetHit = false;
}

bool PingpongNew_Ball::IsHitTableSide(SideEnum side) const {
    const Vector2 b = Position();
    if (std::fabs(b.x) > TableHalfWidth) return false;
    return side == SideEnum::Red ? -TableHalfHeight < b.y && b.y < 0
                                 : 0 < b.y && b.y < TableHalfHeight;
}

void PingpongNew_Ball::Fly() {
    transform()->SetLocalPosition(transform()->LocalPosition() +
                                  FlyVelocity * engine::Time::DeltaTime());
}

void PingpongNew_Ball::CheckLoseWhenBallGoOutScreen() {
    const Vector2 b = Position();
    if (std::fabs(b.x) <= CameraWidth && std::fabs(b.y) <= CameraHeight) return;
    auto* gm = PingpongNew_GameManager::Instance();
    if (!gm) return;
    // The last hitter's, when the receiver could have hit it (it had bounced in).
    const SideEnum winner = CanGetHit ? Other(CurrentTurn) : CurrentTurn;
    const bool settles = !gm->IsChangingScore;
    gm->ChangeScore(winner);
    // A point settled by a ball gone from view ends its arc too: its landing, due later,
    // would otherwise judge the next point's serve.
    if (settles) CurrentScaleTween.Kill();
}

void PingpongNew_Ball::OnNewTurn(SideEnum server) {
    CanGetHit = true;
    FlyVelocity = {0, 0, 0};
    CurrentTurn = server;
    CurrentPad = PadOf(server);
    const Vector2 at = server == SideEnum::Red ? InitPos_Red : InitPos_Blue;
    transform()->SetLocalPosition({at.x, at.y, 0});
    if (Tail) Tail->ClearPositionList();
}

// ---- the landing mark --------------------------------------------------------------------

void PingpongNew_Effect::OnEnable() {
    Timer = FadeTime;
    StartCoroutine(Fade());
}

engine::Routine PingpongNew_Effect::Fade() {
    for (;;) {
        co_await engine::NextFrame();
        Timer -= engine::Time::DeltaTime();
        const float alpha = FadeTime > 0 ? std::max(0.0f, Timer / FadeTime) : 0;
        for (engine::SpriteRenderer* r : EffectList)
            if (r) r->SetColor(engine::Color::white().WithAlpha(alpha));
        if (Timer > 0) continue;
        framework::PoolingSystem::Despawn(gameObject());
        co_return;
    }
}

}  // namespace games
