/*
 * Drives the cat that hunts the two mice, from target choice to the catch that ends the game.
 * Nothing moves until OnNewGame arms it; from then on Update picks a target, runs the dash cycle,
 * works out a heading and writes the body's velocity each frame. Speed is the shared control: the
 * dash, the turn pause and the final stop all work by changing it, and Update applies the result.
 * Touching a mouse stops the cat before the game manager's events go out.
 */
#include "games/chase/assaultsurvivor/cat.h"

#include <cmath>

#include "engine/random.h"
#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "framework/game_config.h"
#include "framework/sound_manager.h"
#include "games/chase/assaultsurvivor/game_manager.h"
#include "games/chase/assaultsurvivor/traps.h"
#include "games/common/contact_names.h"
#include "games/common/frame_loop.h"

namespace games {

using engine::Vector2;
using framework::SideEnum;

void AssauiltSurvivor_Cat::Start() {
    // Taken once from the starting InitSpeed; later changes to InitSpeed do not reach the dash
    // speed.
    SpeedJump = InitSpeed + 10;
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &AssauiltSurvivor_Cat::OnNewGame);
    if (auto* gm = AssaultSurvivor_GameManager::Instance()) {
        subs_.Add(gm->OnEndGame, this, &AssauiltSurvivor_Cat::OnEndGame);
        subs_.Add(gm->OnDeadCat, this, &AssauiltSurvivor_Cat::OnDeadCat);
        subs_.Add(gm->OnChangeTurn, this, &AssauiltSurvivor_Cat::OnChangeTurn);
    }
}

void AssauiltSurvivor_Cat::OnNewGame() {
    // Remembered so that OnDeadCat can put the cat back where this game found it.
    InitPos = Vector2(transform()->Position());
    IsNewGame = true;
    IsCanRotate = true;
    CatchRedOrBlue();
    if (gameObject()->ActiveInHierarchy()) StartCoroutine(TailAnimation(0.1f));
    Speed = InitSpeed;
}

void AssauiltSurvivor_Cat::CatchRedOrBlue() {
    // With either mouse missing the earlier choice stands.
    if (!Red || !Blue) return;
    if (framework::GameConfig::IsPVPMode()) {
        const Vector2 at(transform()->Position());
        DistanceRed = (Vector2(Red->Position()) - at).SqrMagnitude();
        DistanceBlue = (Vector2(Blue->Position()) - at).SqrMagnitude();
        // Squared distances are enough for a comparison, and a tie goes to Blue.
        IsCatchRed = DistanceRed < DistanceBlue;
    } else {
        // Against the bot the choice ignores distance: draws of 0 to 6 pick Red, higher ones pick
        // Blue.
        IsCatchRed = engine::Random::Range(0, 10) < 7;
    }
}

void AssauiltSurvivor_Cat::Update() {
    if (!IsNewGame) return;
    const float dt = engine::Time::DeltaTime();
    // 1. A new choice every 3 seconds.
    TimeCheck += dt;
    if (TimeCheck >= 3) {
        CatchRedOrBlue();
        TimeCheck = 0;
    }
    // 2. The dash cycle: 9 seconds, a second still with red eyes, 0.1 s of dash.
    JumpDuration += dt;
    if (JumpDuration >= 9) {
        // JumpDuration stays at 9 or more through the whole wind-up, so this zero is written every
        // frame, and the lines below lift it only for the dash. It also overrides a Speed that
        // Pause restores in the meantime. A full cycle lasts about 9 + 1.1 = 10.1 seconds.
        Speed = 0;
        if (EyeSpriteRenderer) EyeSpriteRenderer->SetColor(engine::Color(1, 0, 0, 1));
        if (BodyCatspriteRenderer && DelayJumpSprite)
            BodyCatspriteRenderer->SetSprite(DelayJumpSprite);
        Delay += dt;
        if (Delay >= 1) Speed = SpeedJump;
        if (Delay >= 1.1f) {
            JumpDuration = 0;
            Delay = 0;
            Speed = InitSpeed;
            if (EyeSpriteRenderer) EyeSpriteRenderer->SetColor(engine::Color(1, 1, 1, 1));
            if (BodyCatspriteRenderer && NormalBodySprite)
                BodyCatspriteRenderer->SetSprite(NormalBodySprite);
        }
    }
    // 3. Back to the chase 1.5 s after a swerve began.
    if (!IsMoveToTarget) {
        Count += dt;
        if (Count > 1.5f) {
            // If a trap is still near, the loop below clears the flag again this frame. Otherwise
            // the swerve heading is held until this moment.
            Count = 0;
            IsMoveToTarget = true;
        }
    }
    engine::Transform* target = Target();
    const Vector2 at(transform()->Position());
    // With no target the cat's own position stands in, which makes the chase vector zero.
    const Vector2 mouse = target ? Vector2(target->Position()) : at;
    // 4. Round the traps: the last one near enough decides.
    if (SpawnTrap) {
        for (engine::Transform* trap : SpawnTrap->ListPostTrap) {
            if (!trap || !trap->gameObject()->ActiveInHierarchy()) continue;
            const float d = (Vector2(trap->Position()) - at).Magnitude();
            DistanceToTrap = d;
            if (d > DodgeDistance) continue;
            IsMoveToTarget = false;
            // The lower clamp keeps the asin argument below 1 however close the trap is.
            const float s = std::asin(RTrapAddCat /
                                      engine::Mathf::Clamp(d, RTrapAddCat + 0.05f, DodgeDistance));
            const float c = s - 1.57f;
            const Vector2 u = at - mouse;
            // Turns the vector away from the mouse into one toward it, swung clockwise. With the
            // mouse straight above, u = (0, -1); a ratio of 0.5 gives s = 0.524 and c = -1.046, so
            // the heading is (0.524, 1.046), about 27 degrees right of the mouse.
            PlayerDirection = {c * u.x - s * u.y, s * u.x + c * u.y};
        }
    }
    // 5. Straight at the mouse.
    if (IsMoveToTarget) PlayerDirection = mouse - at;
    // 6. and 7.
    if (SelfRigidbody2D) SelfRigidbody2D->SetVelocity(PlayerDirection.Normalized() * Speed);
    // Zero degrees faces up and angles grow counter-clockwise, so a heading of (1, 0) gives -90.
    if (IsCanRotate)
        transform()->SetLocalEulerAngles({0, 0, Vector2::SignedAngle({0, 1}, PlayerDirection)});
}

void AssauiltSurvivor_Cat::StopCat() {
    // All three speeds must go to zero because Update keeps running: the dash cycle would
    // otherwise set Speed again from SpeedJump or InitSpeed.
    InitSpeed = 0;
    Speed = 0;
    SpeedJump = 0;
    IsCanRotate = false;
    if (CatCollider) CatCollider->SetEnabled(false);
    StopAllCoroutines();
}

void AssauiltSurvivor_Cat::OnDeadCat() {
    gameObject()->SetActive(false);
    transform()->SetPosition({InitPos.x, InitPos.y, 0});
}

void AssauiltSurvivor_Cat::OnChangeTurn() {
    if (gameObject()->ActiveInHierarchy()) StartCoroutine(Pause());
}

engine::Routine AssauiltSurvivor_Cat::Pause() {
    Speed = 0;
    co_await engine::Wait(0.5f);
    Speed = InitSpeed;
}

engine::Routine AssauiltSurvivor_Cat::TailAnimation(float period) {
    for (;;) {
        // Waits before the first change, and the loop has no exit of its own; StopCat ends it.
        co_await engine::Wait(period);
        engine::SpritePtr frame = NextFrame(MoveAnimationList, IndexRedSpriteRenderer);
        if (TailSpriteRenderer && frame) TailSpriteRenderer->SetSprite(std::move(frame));
    }
}

void AssauiltSurvivor_Cat::OnTriggerEnter2D(engine::Collider2D* other) {
    auto* gm = AssaultSurvivor_GameManager::Instance();
    if (!gm || gm->IsGameOver) return;
    for (SideEnum side : {SideEnum::Red, SideEnum::Blue}) {
        // IsGameOver is read again on each pass, so a game ended by the Red pass is not reported a
        // second time for Blue.
        if (!NameHas(other, side == SideEnum::Red ? "Red" : "Blue") || gm->IsGameOver) continue;
        StopCat();
        if (auto* sound = framework::SoundManager::Instance())
            sound->PlayEffect(CatchMouseAudio, 1, 1);
        gm->OnEndGame.Raise();
        gm->OnMouseDead.Raise(side);
        // The side reported is the one not caught: catching Red passes Blue.
        gm->ReportGameOver(side == SideEnum::Red ? SideEnum::Blue : SideEnum::Red);
    }
}

}  // namespace games
