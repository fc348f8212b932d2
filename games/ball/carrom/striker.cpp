/*
 * Runs a striker through its turn: placing it on a free spot of its baseline, sliding it by the
 * knob, aiming by a pull-back, shooting and reporting the end of the shot. OnSetNewTurn resets it
 * and starts Place; the touch handlers then use ControlEnum to tell sliding from aiming, and
 * ShootBall gives up control and starts RestWatch. The shot ends in RestWatch when the striker
 * stands still, or in Pocketed when it drops, and both raise OnCheckBall on the game manager.
 * PosBallList holds the piece positions that decide whether a spot is free.
 */
#include "games/ball/carrom/striker.h"

#include <cmath>
#include <string>

#include "framework/custom_event_manager.h"
#include "framework/sound_manager.h"
#include "framework/touch_controller.h"
#include "games/ball/carrom/game_manager.h"
#include "games/ball/carrom/table.h"

namespace games {

using engine::Vector2;
using engine::Vector3;
using framework::GameConfig;
using framework::SideEnum;
using framework::TouchController;

Vector2 Carrom_Red::Position2D() const {
    return Vector2(transform()->Position());
}

void Carrom_Red::Start() {
    AddEventTouch();
    if (auto* gm = Carrom_GameManager::Instance()) {
        subs_.Add(gm->OnSetNewTurn, this, &Carrom_Red::OnSetNewTurn);
        subs_.Add(gm->OnStartGame, this, &Carrom_Red::OnStartGame);
        subs_.Add(gm->OnAddPosBallList, this, &Carrom_Red::OnAddPosBallList);
    }
    // The scene position becomes the fallback spot, and its y is the line the striker keeps to
    // while it slides.
    FirstPos = Position2D();
    NewPos = FirstPos;
}

void Carrom_Red::OnDestroy() {
    RemoveEventTouch();
}

void Carrom_Red::AddEventTouch() {
    if (auto* touch = TouchController::Instance()) {
        touchSubs_.Add(touch->OnStartTouching_RedSide, this, &Carrom_Red::OnStartTouching);
        touchSubs_.Add(touch->OnTouching_RedSide, this, &Carrom_Red::OnTouching);
        touchSubs_.Add(touch->OnStopTouching_RedSide, this, &Carrom_Red::OnStopTouching);
    }
}

void Carrom_Red::RemoveEventTouch() {
    touchSubs_.Clear();
}

void Carrom_Red::OnStartGame(bool isStartGame) {
    IsStartGame = isStartGame;
}

void Carrom_Red::OnAddPosBallList(Vector2 pos) {
    PosBallList.push_back(pos);
}

void Carrom_Red::OnSetNewTurn(SideEnum side) {
    if (side != Side) return;
    // Cleared before Place begins its wait, so positions reported during the delay count for this
    // turn and last turn's do not.
    PosBallList.clear();
    if (SelfSpriteRenderer) SelfSpriteRenderer->SetSprite(nullptr);
    // The knob is a child of the striker, so a rotation left from the last aim would swing it off
    // its track.
    transform()->SetLocalEulerAngles({0, 0, 0});
    // A striker being placed and slid keeps still wherever its last shot left it moving.
    if (Rigid) {
        Rigid->SetVelocity({0, 0});
        Rigid->SetAngularVelocity(0);
    }
    StartCoroutine(Place());
    IsCollisionHole = false;
    pocketed_ = false;
    // With the collider off the striker slides over pieces without pushing them; ShootBall turns
    // it on again.
    if (Collider) Collider->SetEnabled(false);
    SetNewTurn();
}

void Carrom_Red::SetNewTurn() {
    IsCanControll = true;
}

void Carrom_Red::PlaceAt(Vector2 p) {
    transform()->SetPosition({p.x, p.y, 0});
    if (SelfSpriteRenderer) SelfSpriteRenderer->SetSprite(SelfSprite);
    SetActiveControllBall(Side);
}

engine::Routine Carrom_Red::Place() {
    co_await engine::Wait(kPlaceDelay);
    const float y = BaselineY();
    // Single-precision steps, as the spots have always been counted: 225 of them.
    for (float x = kPlaceMinX; x <= kPlaceMaxX; x += kPlaceStep) {
        NewPos = {x, y};
        CheckPos(NewPos);
        if (Count == static_cast<int>(PosBallList.size())) {
            PlaceAt(NewPos);
            co_return;
        }
        // Runs after each blocked spot, so if all are blocked the striker ends up at FirstPos. The
        // loop never waits, so the search finishes in one go.
        PlaceAt(FirstPos);
    }
}

// Counts the pieces farther than the free distance from pos. The spot is free when Count equals
// the list's size, so with an empty list 0 equals 0 and Place takes kPlaceMinX.
void Carrom_Red::CheckPos(Vector2 pos) {
    Count = 0;
    for (Vector2 b : PosBallList)
        if ((b - pos).SqrMagnitude() > kFreeDistance2) ++Count;
}

void Carrom_Red::SetActiveControllBall(SideEnum side) {
    if (ControllBall && side == Side) ControllBall->gameObject()->SetActive(true);
}

void Carrom_Red::OnStartTouching(Vector2 touchPos) {
    if (!IsStartGame || !IsCanControll) return;
    if (ControllBall &&
        (touchPos - Vector2(ControllBall->Position())).SqrMagnitude() <= kTouchDistance2) {
        ControlEnum = Carrom_ControlEnum::MoveX;
    } else if ((touchPos - Position2D()).SqrMagnitude() <= kTouchDistance2) {
        // The knob turns with its parent, so it is hidden before aiming starts to rotate the
        // striker.
        if (ControllBall) ControllBall->gameObject()->SetActive(false);
        ControlEnum = Carrom_ControlEnum::SetDirection;
    }
}

void Carrom_Red::OnTouching(Vector2 touchPos) {
    if (!IsCanControll) return;
    if (ControlEnum == Carrom_ControlEnum::MoveX) {
        const float handleY = ControllBall ? ControllBall->Position().y : FirstPos.y;
        const float dy = touchPos.y - handleY;
        if (dy * dy <= kTouchDistance2 && !IsCalculateDirection) {
            // Clamps to the slide range: with a MaxX of 1.12, a finger at 1.5 leaves the striker
            // at 1.12. The knob follows as its child.
            const float x = touchPos.x > MaxX ? MaxX : touchPos.x < MinX ? MinX : touchPos.x;
            transform()->SetPosition({x, FirstPos.y, 0});
        }
    } else if (ControlEnum == Carrom_ControlEnum::SetDirection) {
        if ((touchPos - Position2D()).SqrMagnitude() > kTouchDistance2) {
            if (DirectionEffect) DirectionEffect->gameObject()->SetActive(true);
            IsCalculateDirection = true;
            // Stays set if the finger comes back inside the touch radius, so letting go there
            // still shoots along the last aim.
            IsDrag = true;
            SetDirection(touchPos);
        }
    }
}

void Carrom_Red::SetDirection(Vector2 touchPos) {
    // From the finger to the striker: the player pulls back away from the shot.
    const Vector3 local = transform()->LocalPosition();
    const Vector2 v = Vector2(local.x, local.y) - touchPos;
    // Angle has no sign, so the side of v gives it one. A striker at (0, -1.5) with the finger at
    // (0.5, -2) gives v = (-0.5, 0.5), a = 45 and a z of +45, which points up and to the left.
    const float a = Vector2::Angle(v, Vector2::up());
    transform()->SetLocalEulerAngles({0, 0, v.x < 0 ? a : -a});
}

void Carrom_Red::OnStopTouching() {
    if (ControlEnum == Carrom_ControlEnum::SetDirection) {
        if (!IsDrag) return;
        ShootBall(GetPlayerDirection());
        ControlEnum = Carrom_ControlEnum::None;
        IsDrag = false;
    } else if (ControlEnum == Carrom_ControlEnum::MoveX) {
        CheckPos(Position2D());
        // Let go over a piece, the striker glides back to NewPos, the spot Place settled on.
        if (Count != static_cast<int>(PosBallList.size()))
            engine::Tween::MoveX(transform(), NewPos.x, kSlideBackSeconds)
                .SetEase(engine::Ease::Linear);
    }
}

// The striker's up as a unit vector, matching the sign used in SetDirection: z = 0 gives (0, 1)
// and z = 90 gives (-1, 0).
Vector2 Carrom_Red::GetPlayerDirection() const {
    const float z = transform()->LocalEulerAngles().z * engine::Mathf::Deg2Rad;
    return {-std::sin(z), std::cos(z)};
}

void Carrom_Red::ShootBall(Vector2 direction) {
    if (Collider) Collider->SetEnabled(true);
    BeforeShootPos = transform()->Position();
    // A shot that leaves the striker where it was still comes to rest.
    PreviousPos = BeforeShootPos;
    StartCoroutine(RestWatch());
    if (DirectionEffect) DirectionEffect->gameObject()->SetActive(false);
    IsCalculateDirection = false;
    if (Rigid) Rigid->AddForce(direction * Speed, engine::ForceMode2D::Impulse);
    ControlEnum = Carrom_ControlEnum::None;
    IsCanControll = false;
}

engine::Routine Carrom_Red::RestWatch() {
    // Ends with the report, or when the striker is hidden (pocketed, or the turn passed).
    for (int sample = 0;; ++sample) {
        co_await engine::Wait(kSampleSeconds);
        const Vector3 p = transform()->Position();
        // The first sample never counts as rest, because PreviousPos still holds the starting
        // point; the earliest report comes after two intervals.
        if (sample > 0 && Carrom_SamePlace(p, PreviousPos)) {
            BeforeShootPos = p;
            if (auto* gm = Carrom_GameManager::Instance()) gm->OnCheckBall.Raise();
            co_return;
        }
        if (!Carrom_SamePlace(p, BeforeShootPos)) PreviousPos = p;
    }
}

void Carrom_Red::OnTriggerEnter2D(engine::Collider2D* other) {
    // The first pocket touched wins; pocketed_ keeps a second trigger from starting another drop
    // until the next turn clears it.
    if (pocketed_ || !Carrom_IsPocket(other)) return;
    pocketed_ = true;
    IsCollisionHole = true;
    // Stopped here so that leftover speed does not pull against the tween into the pocket.
    if (Rigid) Rigid->SetVelocity({0, 0});
    StartCoroutine(Pocketed(other->transform()->Position()));
}

engine::Routine Carrom_Red::Pocketed(Vector3 pocket) {
    engine::Tween::Move(transform(), {pocket.x, pocket.y, 0}, kPocketSeconds)
        .SetEase(engine::Ease::Linear);
    co_await engine::Wait(kPocketSeconds);
    // Reported before hiding, since a hidden striker's coroutines end.
    if (auto* gm = Carrom_GameManager::Instance()) gm->OnCheckBall.Raise();
    gameObject()->SetActive(false);
}

void Carrom_Red::OnCollisionEnter2D(engine::Collision2D& collision) {
    if (!collision.collider() || Carrom_IsPocket(collision.collider())) return;
    if (auto* sound = framework::SoundManager::Instance()) sound->PlayEffect(HitSound);
}

}  // namespace games
