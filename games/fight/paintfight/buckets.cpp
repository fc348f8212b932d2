/*
 * Turns each throw event into a bucket flight and then a paint event. SpawnPaintBucket takes a
 * bucket from the side's pool, whose OnEnable starts Moving; one frame later the target is known
 * and the tween begins. When it completes, Land raises OnPaint, stops the spin, fades the sprite
 * and gives the bucket back to the pool.
 */
#include "games/fight/paintfight/buckets.h"

#include "engine/time.h"
#include "engine/tween.h"
#include "engine/tween_shortcuts.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "games/fight/paintfight/game_manager.h"

namespace games {

using engine::Vector2;
using framework::SideEnum;

// A target is a corner of the splat, not its centre: bottom-left for red, top-right for blue, so
// half the splat is added or subtracted. At 100 pixels per unit a 157-pixel splat has a half of
// 0.785, and blue's target (0.785, -1.715) lands at (0, -2.5). Without a texture the half stays
// zero.
Vector2 PaintFight_RedBucket::LandingPoint() const {
    Vector2 half;
    if (PaintSprite && PaintSprite->Texture)
        half = Vector2(static_cast<float>(PaintSprite->Texture->Width()),
                       static_cast<float>(PaintSprite->Texture->Height())) /
               100 * 0.5f;
    if (Side == SideEnum::Red) return TargetPos + half;
    if (Side == SideEnum::Blue) return TargetPos - half;
    return {0, 0};
}

void PaintFight_RedBucket::OnEnable() {
    if (auto* sound = framework::SoundManager::Instance())
        sound->PlayEffect(ThrowEffect, 1, 1, -1, "");
    CanRotate = true;
    // The last flight faded this sprite to alpha 0, so a reused bucket would fly unseen without
    // the reset.
    if (SelfSpriteRenderer) SelfSpriteRenderer->SetColor(engine::Color(1, 1, 1, 1));
    StartCoroutine(Moving());
}

engine::Routine PaintFight_RedBucket::Moving() {
    // The spawner sets the target after the bucket is out of the pool.
    co_await engine::NextFrame();
    const Vector2 land = LandingPoint();
    engine::Tween::Move(transform(), {land.x, land.y, 0}, 1)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] { Land(); });
}

void PaintFight_RedBucket::Land() {
    // The event carries the target corner, not the landing centre the bucket stands on.
    if (auto* gm = PaintFight_GameManager::Instance()) gm->OnPaint.Raise(Side, TargetPos);
    CanRotate = false;
    if (!SelfSpriteRenderer) {
        framework::PoolingSystem::Despawn(gameObject());
        return;
    }
    engine::Tween::Fade(SelfSpriteRenderer, 0, 1).OnComplete([this] {
        framework::PoolingSystem::Despawn(gameObject());
    });
}

void PaintFight_RedBucket::Update() {
    if (CanRotate) transform()->Rotate(0, 0, 300 * engine::Time::DeltaTime());
}

// ---- the spawner -------------------------------------------------------------------------

void PaintFight_SpawnPaintBucket::Start() {
    if (auto* gm = PaintFight_GameManager::Instance())
        subs_.Add(gm->OnThrowPaintBucket, this, &PaintFight_SpawnPaintBucket::SpawnPaintBucket);
    // A few of each ready, so a throw never builds a bucket in the middle of play.
    framework::PoolingSystem::PoolPreLoad(RedBucket, 3, nullptr);
    framework::PoolingSystem::PoolPreLoad(BlueBucket, 3, nullptr);
}

void PaintFight_SpawnPaintBucket::SpawnPaintBucket(SideEnum side, Vector2 targetPos) {
    PaintFight_RedBucket* bucket = nullptr;
    if (side == SideEnum::Blue)
        bucket = framework::PoolingSystem::Spawn<PaintFight_RedBucket>(BlueBucket, {0, 6, 0}, {});
    else if (side == SideEnum::Red)
        bucket = framework::PoolingSystem::Spawn<PaintFight_RedBucket>(RedBucket, {0, -6, 0}, {});
    if (bucket) bucket->TargetPos = targetPos;
}

}  // namespace games
