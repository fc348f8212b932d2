/*
 * Drops meteors on a timeline of coroutines started and stopped by the manager's events. A spawner
 * loop takes a zone from the pool at a random point, announces the point when a bot plays, and
 * sets the zone going. From there the zone runs on timers of its own, which share its collider and
 * impact frame index, until it returns to the pool. Stopping the spawner therefore leaves zones
 * already on the field untouched.
 */
#include "games/chase/meteorfall/zones.h"

#include "engine/input.h"
#include "engine/random.h"
#include "engine/tween.h"
#include "framework/game_config.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "games/chase/meteorfall/game_manager.h"

namespace games {

using engine::Vector3;

// ---- MeteorFall_SpawnWarningZone --------------------------------------------------------

void MeteorFall_SpawnWarningZone::Start() {
    if (auto* gm = MeteorFall_GameManager::Instance()) {
        subs_.Add(gm->OnSpawnWarningZone, this, &MeteorFall_SpawnWarningZone::SpawnWarningZone);
        subs_.Add(gm->OnRedDie, this, &MeteorFall_SpawnWarningZone::DespawnWarningZone);
        subs_.Add(gm->OnEndGame, this, &MeteorFall_SpawnWarningZone::OnEndGame);
    }
}

// Stops nothing itself: a timeline still running would go on beside the new one, so a death or the
// end has to come through the handlers below first.
void MeteorFall_SpawnWarningZone::SpawnWarningZone() {
    StartCoroutine(SpawnerLoop());
    // The later loops wait a full period too, so their first zones come at 24 and 44 seconds. As
    // 22 and 42 are multiples of the 2-second period, the loops stay in step and their zones
    // appear together.
    StartCoroutine(LoopAfter(kSecondLoopAt));
    StartCoroutine(LoopAfter(kThirdLoopAt));
}

void MeteorFall_SpawnWarningZone::DespawnWarningZone(bool /*isRedDie*/) {
    // Zones already falling finish their course.
    StopAllCoroutines();
}

void MeteorFall_SpawnWarningZone::OnEndGame() {
    StopAllCoroutines();
}

engine::Routine MeteorFall_SpawnWarningZone::LoopAfter(float seconds) {
    co_await engine::Wait(seconds);
    // SpawnerLoop has no exit, so this never resumes; only StopAllCoroutines ends it.
    co_await SpawnerLoop();
}

engine::Routine MeteorFall_SpawnWarningZone::SpawnerLoop() {
    for (;;) {
        co_await engine::Wait(kPeriod);
        SpawnOne();
    }
}

void MeteorFall_SpawnWarningZone::SpawnOne() {
    // Anywhere on the visible field, both halves alike.
    const float halfWidth = kViewHalfHeight * engine::Screen::Aspect();
    // The width follows the screen: with a half height of 5 and an aspect of 0.5, x runs from -2.5
    // to 2.5.
    const float x = engine::Random::Range(-halfWidth, halfWidth);
    const float y = engine::Random::Range(-kViewHalfHeight, kViewHalfHeight);
    auto* zone = framework::PoolingSystem::Spawn<MeteorFall_WarningZone>(WarningZone, {x, y, 0},
                                                                         engine::Quaternion());
    if (!zone) return;
    if (!framework::GameConfig::IsPVPMode())
        if (auto* gm = MeteorFall_GameManager::Instance())
            gm->OnGetWarningZonePosition.Raise({x, y});
    // Comes after the reset in OnEnable, as the fall starts from the offsets set there.
    zone->ActiveMeteor();
}

// ---- MeteorFall_WarningZone -------------------------------------------------------------

void MeteorFall_WarningZone::OnEnable() {
    // A pooled zone comes back as it left: everything is set again here.
    IndexMeteroSpriterender = 1;
    IsCanRunAnimation = true;
    heardRed_ = heardBlue_ = false;
    ShowFrame(0);
    // The meteor starts 2 right of and 2 above the zone's centre, the shadow 2 right at the zone's
    // own height and enlarged. ShowMeteor brings both to the centre.
    if (Meteor) Meteor->transform()->SetLocalPosition({2, 2, 0});
    if (MeteorShadow) {
        MeteorShadow->transform()->SetLocalPosition({2, 0, 0});
        MeteorShadow->transform()->SetLocalScale({1.75f, 1.75f, 1.75f});
    }
    framework::PlaySoundEffect(ReadyForFall);
}

void MeteorFall_WarningZone::ActiveMeteor() {
    // Each step timed from the zone's appearance; hiding before removal, so a zone comes
    // back from the pool without its meteor.
    StartCoroutine(ShowMeteor());
    StartCoroutine(Land());
    StartCoroutine(HideMeteor());
    StartCoroutine(Remove());
}

void MeteorFall_WarningZone::InactiveWarningZone() {
    StartCoroutine(Remove());
}

engine::Routine MeteorFall_WarningZone::ShowMeteor() {
    co_await engine::Wait(kFallAt);
    const Vector3 at = transform()->Position();
    if (Meteor) {
        Meteor->SetActive(true);
        // The fall starts at 0.5 and takes 0.5 seconds, so it ends at 1.0, which is kLandAt.
        // Changing one of the three constants alone would part the visible landing from the lethal
        // moment.
        engine::Tween::Move(Meteor->transform(), at, kFallTime)
            .SetEase(engine::Ease::InSine)
            .SetTarget(Meteor);
    }
    if (MeteorShadow) {
        MeteorShadow->SetActive(true);
        // Only x moves, since the shadow is already at the zone's height. With the same start
        // offset, time and easing as the meteor, it stays straight below it.
        engine::Tween::MoveX(MeteorShadow->transform(), at.x, kFallTime)
            .SetEase(engine::Ease::InSine)
            .SetTarget(MeteorShadow);
        engine::Tween::Scale(MeteorShadow->transform(), 1.0f, kFallTime).SetTarget(MeteorShadow);
    }
}

engine::Routine MeteorFall_WarningZone::Land() {
    co_await engine::Wait(kLandAt);
    IsCanRunAnimation = true;
    if (WarningZoneCircleCollider2D) WarningZoneCircleCollider2D->SetEnabled(true);
    framework::PlaySoundEffect(CollisionWithoutDinosaur);
    StartCoroutine(ImpactAnimation());
}

// Between landing at 1.0 and removal at 1.3 seconds there is time for frames 1, 2 and 3, at about
// 1.0, 1.1 and 1.2. A list holding frame 0 alone, or nothing, ends at once.
engine::Routine MeteorFall_WarningZone::ImpactAnimation() {
    // Frames 1 to the last, each once; the removal cuts it where it is.
    while (IsCanRunAnimation) {
        if (IndexMeteroSpriterender >= static_cast<int>(DestroyMeteorAnimationList.size())) {
            IsCanRunAnimation = false;
            co_return;
        }
        ShowFrame(IndexMeteroSpriterender);
        IndexMeteroSpriterender += 1;
        co_await engine::Wait(kFrameTime);
    }
}

engine::Routine MeteorFall_WarningZone::HideMeteor() {
    co_await engine::Wait(kGoneAt);
    if (Meteor) Meteor->SetActive(false);
    if (MeteorShadow) MeteorShadow->SetActive(false);
}

engine::Routine MeteorFall_WarningZone::Remove() {
    co_await engine::Wait(kGoneAt);
    // OnEnable does not touch the collider, so switching it off here is what keeps the zone
    // harmless when it is next taken from the pool.
    if (WarningZoneCircleCollider2D) WarningZoneCircleCollider2D->SetEnabled(false);
    framework::PoolingSystem::Despawn(gameObject());
}

void MeteorFall_WarningZone::ShowFrame(int index) {
    if (!MeteroSpriteRenderer || index < 0 ||
        index >= static_cast<int>(DestroyMeteorAnimationList.size()))
        return;
    MeteroSpriteRenderer->SetSprite(DestroyMeteorAnimationList[static_cast<size_t>(index)]);
}

void MeteorFall_WarningZone::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other) OnDinosaurEnter(other->gameObject());
}

void MeteorFall_WarningZone::OnDinosaurEnter(engine::GameObject* dinosaur) {
    // The dinosaur may call this directly, so the collider's state is checked here and not left to
    // the trigger.
    if (!dinosaur || !WarningZoneCircleCollider2D || !WarningZoneCircleCollider2D->Enabled())
        return;
    const std::string& name = dinosaur->name();
    // Against the bot only the player's own dinosaur is heard.
    bool* heard = name == "Red"                                          ? &heardRed_
                  : name == "Blue" && framework::GameConfig::IsPVPMode() ? &heardBlue_
                                                                         : nullptr;
    // A hit reported both by the trigger and by the dinosaur sounds once: the first call sets the
    // flag, the second returns here.
    if (!heard || *heard) return;
    *heard = true;
    framework::PlaySoundEffect(CollisionWithDinosaur);
}

}  // namespace games
