/*
 * Moves a swordsman, shows its pictures and decides whether its swings land. Stick events set the
 * state that Update applies each frame, while a swing is judged inside the button's event. A hit
 * goes to the manager, whose OnGetHit comes back to both swordsmen and clears IsAlive until
 * OnResetRound sets it again. Controls and opponent arrive through manager events, so Begin must
 * subscribe before the first announcement.
 */
#include "games/fight/duelnew/players.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/time.h"
#include "framework/sound_manager.h"
#include "games/common/frame_loop.h"
#include "games/fight/duelnew/controls.h"
#include "games/fight/duelnew/game_manager.h"

namespace games {

using engine::Vector2;
using engine::Vector3;
using framework::SideEnum;

void DuelNew_Player::Start() {
    StartCoroutine(Begin());
}

engine::Routine DuelNew_Player::Begin() {
    engine::Camera* cam = engine::Camera::Main();
    const float half = cam ? cam->OrthographicSize : 5.0f;
    // Half the visible width is half the height times the aspect ratio: with 5 and a 1080 by 1920
    // screen, 2.8125 less 0.3 gives a MaxX of 2.5125, and MaxY is 4.7.
    MaxX = half * static_cast<float>(engine::Screen::Width()) /
               static_cast<float>(engine::Screen::Height()) -
           0.3f;
    MaxY = half - 0.3f;
    if (auto* gm = DuelNew_GameManager::Instance()) {
        subs_.Add(gm->OnInitJoystick, this, &DuelNew_Player::SetJoyStick);
        subs_.Add(gm->OnInitAttackButton, this, &DuelNew_Player::SetAttackButton);
        subs_.Add(gm->OnInitPlayerTransform, this, &DuelNew_Player::SetOpponent);
        subs_.Add(gm->OnGetHit, this, &DuelNew_Player::OnGetHit);
        subs_.Add(gm->OnResetRound, this, &DuelNew_Player::OnResetRound);
    }
    // A frame later, when every control and the other swordsman listen.
    co_await engine::NextFrame();
    // IsAlive starts false, so this first reset is what lets the swordsman act.
    OnResetRound();
    if (auto* gm = DuelNew_GameManager::Instance()) gm->SetPlayer(transform(), Side);
}

void DuelNew_Player::SetJoyStick(DuelNew_Joystick* joystick, SideEnum side) {
    if (side != Side || !joystick) return;
    Joystick = joystick;
    controls_.Add(joystick->OnMove, this, &DuelNew_Player::SetMoveState);
    controls_.Add(joystick->OnStop, this, &DuelNew_Player::SetStandState);
}

void DuelNew_Player::SetAttackButton(DuelNew_AttackButton* attackButton, SideEnum side) {
    if (side != Side || !attackButton) return;
    AttackButton = attackButton;
    controls_.Add(attackButton->OnAttack, this, &DuelNew_Player::SetAttack);
}

void DuelNew_Player::SetOpponent(engine::Transform* opponentTransform, SideEnum side) {
    // The event reaches the swordsman that raised it as well, so its own side is skipped.
    if (side == Side) return;
    Opponent = opponentTransform;
    // Worked out here so that it uses the HitDistance set by the scene; changing HitDistance later
    // means changing this too.
    SqrHitDistance = HitDistance * HitDistance;
}

void DuelNew_Player::SetMoveState(Vector2 moveDirection) {
    MoveDirection = {moveDirection.x, moveDirection.y, 0};
    IsMoving = true;
    FaceDirection = moveDirection;
    // The turn is measured from straight up, counterclockwise: right gives -90 and left gives 90.
    transform()->SetLocalEulerAngles({0, 0, Vector2::SignedAngle({0, 1}, moveDirection)});
}

// FaceDirection is kept, so a swing after stopping still aims the way it last pointed.
void DuelNew_Player::SetStandState() {
    IsMoving = false;
    MoveDirection = {};
}

void DuelNew_Player::ShowSprite(const engine::SpritePtr& sprite) {
    if (BodySpriteRenderer && sprite) BodySpriteRenderer->SetSprite(sprite);
}

void DuelNew_Player::Update() {
    if (!IsAlive) return;
    const float dt = engine::Time::DeltaTime();
    if (IsMoving) {
        AnimTimer += dt;
        if (AnimTimer >= AnimStep) {
            // Subtracting instead of zeroing carries the spare time over: from 0.13 the timer goes
            // on at 0.01.
            AnimTimer -= AnimStep;
            MoveAnimIndex = (MoveAnimIndex + 1) % 2;
            ShowSprite(
                FrameAt(IsAttacking ? MoveSpriteList_Attack : MoveSpriteList, MoveAnimIndex));
        }
    } else {
        ShowSprite(IsAttacking ? StandSprite_Attack : StandSprite);
    }
    Vector3 p = transform()->LocalPosition();
    // Each axis is clamped alone, so walking diagonally into an edge slides along it.
    p.x = std::clamp(p.x + MoveDirection.x * MoveSpeed * dt, -MaxX, MaxX);
    p.y = std::clamp(p.y + MoveDirection.y * MoveSpeed * dt, -MaxY, MaxY);
    transform()->SetLocalPosition(p);
}

void DuelNew_Player::SetAttack() {
    if (!IsAlive) return;
    IsAttacking = true;
    if (SwordTransform) {
        swing_.Kill();
        SwordTransform->gameObject()->SetActive(true);
        SwordTransform->SetLocalEulerAngles({0, 0, 0});
        swing_ = engine::Tween::LocalRotate(SwordTransform, {0, 0, 80}, 0.25f)
                     .SetEase(engine::Ease::OutCubic)
                     .OnComplete([this] {
                         IsAttacking = false;
                         SwordTransform->gameObject()->SetActive(false);
                     });
    }
    // Decided at once, at the start of the swing.
    bool hit = false;
    if (Opponent) {
        const Vector3 own = transform()->LocalPosition(), other = Opponent->LocalPosition();
        const Vector2 toOpponent{other.x - own.x, other.y - own.y};
        // Comparing squares avoids a root. With HitDistance 1.2 and facing up, an opponent 0.6 to
        // the right and 0.9 ahead gives 1.17 against 1.44 and about 34 degrees, a hit. At 1 to the
        // right and 0.5 ahead, 1.25 is still close enough, but 63 degrees is over 60, a miss.
        hit = toOpponent.SqrMagnitude() <= SqrHitDistance &&
              Vector2::Angle(FaceDirection, toOpponent) <= AngleRange;
    }
    if (hit) {
        if (auto* gm = DuelNew_GameManager::Instance()) gm->OnHitOpponent(Side);
        PlayHitSound();
    } else {
        PlayMissSound();
    }
}

void DuelNew_Player::OnGetHit(SideEnum opponentSide) {
    // Update returns early while IsAlive is false, so it cannot replace this picture before the
    // reset.
    if (opponentSide != Side) ShowSprite(DeadSprite);
    IsAlive = false;
}

void DuelNew_Player::OnResetRound() {
    IsMoving = false;
    IsAlive = true;
    MoveDirection = {};
    ShowSprite(StandSprite);
    const bool red = Side == SideEnum::Red;
    // Facing and rotation must agree, as hits use the one and the picture shows the other: 0
    // degrees is up, 180 is down.
    FaceDirection = red ? Vector2(0, 1) : Vector2(0, -1);
    transform()->SetLocalEulerAngles({0, 0, red ? 0.0f : 180.0f});
    transform()->SetLocalPosition({0, red ? -3.0f : 3.0f, -2});
}

void DuelNew_Player::PlayHitSound() {
    if (auto* sound = framework::SoundManager::Instance())
        sound->PlayEffect(Attack_Hit, 1, 1, -1, "");
}

void DuelNew_Player::PlayMissSound() {
    if (auto* sound = framework::SoundManager::Instance())
        sound->PlayEffect(Attack_Miss, 1, 1, -1, "");
}

}  // namespace games
