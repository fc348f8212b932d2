// Gromax level 4's meteor spots, bombs and their schedule.
#include "challenges/gromax/level_4.h"
#include "engine/ease.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"

namespace challenges {

using engine::Vector2;
using Manager4 = GromaxChallenge_Level_4_GameManager;
using Spot4 = GromaxChallenge_Level_4_WarningZone;
using Bomb4 = GromaxChallenge_Level_4_Bomb;
using Spawner4 = GromaxChallenge_Level_4_SpawnWarningZone;

namespace {

// An index outside the list, an empty entry or a missing image leaves the current sprite as it
// was, so callers may run past the end of a list. With nativeSize the image also takes the
// sprite's own size, which the blast frames need because each is larger than the last.
void ShowFrame(engine::Image* image, const std::vector<engine::SpritePtr>& list, int i,
               bool nativeSize) {
    if (!image || i < 0 || i >= static_cast<int>(list.size()) || !list[i]) return;
    image->SetSprite(list[i]);
    if (nativeSize) image->SetNativeSize();
}

void PlayExplosion(engine::AudioClip* clip) {
    if (auto* s = framework::SoundManager::Instance(); s && clip) s->PlayEffect(clip, 1, 1, -1, "");
}

// Raises the hazard's world x and y to the manager's listeners. Both kinds of hazard call this two
// seconds into the countdown, one second before they strike.
void Announce(const engine::Component* hazard) {
    auto* m = Manager4::Of(hazard);
    if (!m) return;
    const engine::Vector3 p = hazard->transform()->Position();
    m->OnGetWarningZonePosition.Raise({p.x, p.y});
}

void SetCount(engine::Text* label, const char* text) {
    if (label) label->SetText(text);
}

}  // namespace

// ---- meteor spots ----------------------------------------------------------------------

void Spot4::OnEnable() {
    // Frame 0 is put up right here, so the blast animation starts from index 1.
    IndexMeteroSpriterender = 1;
    IsCanRunAnimation = true;
    ShowFrame(MeteroImage, DestroyMeteorAnimationList, 0, false);
    // The start point is local to the spot, so it stays up and to the right of it wherever the
    // spawner puts the spot afterwards.
    if (Meteor) Meteor->transform()->SetLocalPosition({500, 500, 0});
}

// Four timers run side by side from the same moment: the count changes at 0, 1 and 2 seconds, the
// meteor appears at 2, the strike comes at 3 and the meteor is hidden at 3.3. Changing one delay
// means changing the others to match.
void Spot4::ActiveMeteor() {
    StartCoroutine(SetTimeText());
    StartCoroutine(ActiveMeteor(2));
    StartCoroutine(Temp(3));
    StartCoroutine(InActiveMeteor(3.3f));
}

engine::Routine Spot4::SetTimeText() {
    SetCount(TimeText, "III");
    co_await engine::Wait(1);
    SetCount(TimeText, "II");
    co_await engine::Wait(1);
    SetCount(TimeText, "I");
}

engine::Routine Spot4::ActiveMeteor(float seconds) {
    co_await engine::Wait(seconds);
    Announce(this);
    if (MeteroImage) {
        MeteroImage->rectTransform()->SetAnchoredPosition({60, 60});
        // A reused spot may still have the size of its last blast frame, so the image is fitted to
        // the resting picture again before it is shown.
        MeteroImage->SetNativeSize();
    }
    if (!Meteor) co_return;
    Meteor->SetActive(true);
    StartCoroutine(FlyMeteorAnimation(0.1f));
    // The move takes one second from the two second mark, so the meteor lands just as Temp
    // strikes. The in-sine curve starts slowly: after half a second about 354 of the 500 units are
    // still to go.
    engine::Tween::Move(Meteor->transform(), transform()->Position(), 1)
        .SetEase(engine::Ease::InSine);
}

// Loops over the flight frames until Temp clears FlyAnimation. With three frames and a start at
// index 1 the order is 1, 2, 0, 1.
engine::Routine Spot4::FlyMeteorAnimation(float seconds) {
    FlyAnimation = true;
    const int n = static_cast<int>(FlyMeteorAnimationList.size());
    for (;;) {
        co_await engine::Wait(seconds);
        // The flag is tested after the wait, so a flight that ended meanwhile neither draws over
        // the blast nor advances the index they share.
        if (!FlyAnimation || n == 0) co_return;
        if (IndexMeteroSpriterender >= n) IndexMeteroSpriterender = 0;
        ShowFrame(MeteroImage, FlyMeteorAnimationList, IndexMeteroSpriterender, false);
        ++IndexMeteroSpriterender;
        if (IndexMeteroSpriterender >= n) IndexMeteroSpriterender = 0;
    }
}

engine::Routine Spot4::Temp(float seconds) {
    co_await engine::Wait(seconds);
    SetCount(TimeText, "");
    IsCanRunAnimation = true;
    FlyAnimation = false;
    if (WarningZoneCircleCollider2D) WarningZoneCircleCollider2D->SetEnabled(true);
    PlayExplosion(Explosion);
    // The flight has moved the shared index, so it goes back to the first blast frame.
    IndexMeteroSpriterender = 1;
    StartCoroutine(DestroyMeteorAnimation(0.1f));
}

// Shows one frame per wait, from index 1 to the end of the list. With five entries the index
// reaches 5 after the last one, which clears the flag and ends the loop.
engine::Routine Spot4::DestroyMeteorAnimation(float seconds) {
    const int n = static_cast<int>(DestroyMeteorAnimationList.size());
    while (IsCanRunAnimation) {
        co_await engine::Wait(seconds);
        if (MeteroImage) MeteroImage->rectTransform()->SetAnchoredPosition({0, 0});
        ShowFrame(MeteroImage, DestroyMeteorAnimationList, IndexMeteroSpriterender, true);
        ++IndexMeteroSpriterender;
        if (IndexMeteroSpriterender >= n) IsCanRunAnimation = false;
    }
}

engine::Routine Spot4::InActiveMeteor(float seconds) {
    co_await engine::Wait(seconds);
    if (Meteor) Meteor->SetActive(false);
}

engine::Routine Spot4::InactiveWarningZone(float seconds) {
    co_await engine::Wait(seconds);
    // OnEnable does not touch the collider, so it must be off before the spot returns to the pool;
    // otherwise the next use would be deadly from its first moment.
    if (WarningZoneCircleCollider2D) WarningZoneCircleCollider2D->SetEnabled(false);
    framework::PoolingSystem::Despawn(gameObject());
}

void Spot4::InactiveWarningZone() {
    // Three seconds of countdown plus 0.3 deadly seconds.
    StartCoroutine(InactiveWarningZone(3.3f));
}

// ---- bombs -----------------------------------------------------------------------------

void Bomb4::OnEnable() {
    IndexMeteroSpriterender = 1;
    IsCanRunAnimation = true;
    // Unlike the meteor, the bomb is visible from the start, so its size is reset here after an
    // earlier blast.
    ShowFrame(BombImage, DestroyBombAnimationList, 0, true);
}

// One routine takes the bomb from the count to the blast, at the same moments as a meteor spot:
// announced at 2 seconds, deadly at 3.
engine::Routine Bomb4::SetTimeText() {
    SetCount(TimeText, "III");
    co_await engine::Wait(1);
    SetCount(TimeText, "II");
    co_await engine::Wait(1);
    Announce(this);
    SetCount(TimeText, "I");
    co_await engine::Wait(1);
    SetCount(TimeText, "");
    if (BombCircleCollider2D) BombCircleCollider2D->SetEnabled(true);
    PlayExplosion(Explosion);
    if (BombImage) BombImage->rectTransform()->SetAnchoredPosition({0, 0});
    // The first blast frame shows at once; the animation starts at the same index after its wait,
    // so that frame stays up for two steps.
    ShowFrame(BombImage, DestroyBombAnimationList, 1, true);
    StartCoroutine(DestroyMeteorAnimation(0.1f));
}

engine::Routine Bomb4::DestroyMeteorAnimation(float seconds) {
    const int n = static_cast<int>(DestroyBombAnimationList.size());
    while (IsCanRunAnimation) {
        co_await engine::Wait(seconds);
        ShowFrame(BombImage, DestroyBombAnimationList, IndexMeteroSpriterender, true);
        ++IndexMeteroSpriterender;
        if (IndexMeteroSpriterender >= n) IsCanRunAnimation = false;
    }
}

engine::Routine Bomb4::InactiveBomb(float seconds) {
    co_await engine::Wait(seconds);
    // Switched off before pooling for the same reason as the meteor spot's collider.
    if (BombCircleCollider2D) BombCircleCollider2D->SetEnabled(false);
    framework::PoolingSystem::Despawn(gameObject());
}

void Bomb4::ActiveBomb() {
    StartCoroutine(SetTimeText());
}

void Bomb4::InactiveBomb() {
    StartCoroutine(InactiveBomb(3.3f));
}

// ---- the schedule ----------------------------------------------------------------------

void Spawner4::Start() {
    if (auto* m = Manager4::Of(this)) {
        subs_.Add(m->OnSpawnWarningZone, this, &Spawner4::SpawnWarningZone);
        subs_.Add(m->OnNewGame, this, &Spawner4::OnNewGame);
    }
    // Enough of each for the busiest stretch, made before play so the schedule reuses them.
    framework::PoolingSystem::Preload(WarningZone, 6, transform());
    framework::PoolingSystem::Preload(Bomb, 3, transform());
}

// Starts four overlapping loops. Bombs and spots come at 0, 3.5 and 7 seconds, further spots at 3,
// 7 and 11, and more at 6.5 and 10.5, so two spots and a bomb share second 7. A second call would
// add another full set of loops.
void Spawner4::SpawnWarningZone() {
    if (stopped_) return;
    StartCoroutine(SpawnBomb(3.5f));
    StartCoroutine(SpawnGameObj(3.5f));
    StartCoroutine(SpawnMutiWarningZone(3));
    StartCoroutine(SpawnMutiWarningZone(6.5f));
}

void Spawner4::OnNewGame(bool start) {
    if (start) return;
    // Hazards already placed run their own routines and finish by themselves.
    stopped_ = true;
    StopAllCoroutines();
}

// Takes a hazard from the pool and puts it on a random spot at the spawner's own depth, or returns
// null if the pool gives none. The countdown is left to the caller.
engine::GameObject* Spawner4::Place(const engine::Prefab& prefab) {
    engine::GameObject* go = framework::PoolingSystem::Spawn(prefab);
    if (!go) return nullptr;
    const Vector2 at = RandomArenaSpot();
    const float z = transform()->Position().z;
    go->transform()->SetPosition({at.x, at.y, z});
    go->transform()->SetParent(transform(), true);
    // Parenting with the world pose kept can change the local scale, so it is set back to 1
    // afterwards.
    go->transform()->SetLocalScale({1, 1, 1});
    return go;
}

// Places the first bomb at once, then one per interval. The loop has no end of its own;
// OnNewGame(false) stops it.
engine::Routine Spawner4::SpawnBomb(float seconds) {
    for (;;) {
        if (engine::GameObject* go = Place(Bomb))
            if (auto* b = go->GetComponent<Bomb4>()) {
                b->ActiveBomb();
                b->InactiveBomb();
            }
        co_await engine::Wait(seconds);
    }
}

void Spawner4::SpawnGameObject() {
    engine::GameObject* go = Place(WarningZone);
    auto* spot = go ? go->GetComponent<Spot4>() : nullptr;
    if (!spot) return;
    spot->ActiveMeteor();
    spot->InactiveWarningZone();
}

engine::Routine Spawner4::SpawnGameObj(float seconds) {
    for (;;) {
        SpawnGameObject();
        co_await engine::Wait(seconds);
    }
}

// The delay only shifts the start; after it a loop with a fixed four second interval runs beside
// the others.
engine::Routine Spawner4::SpawnMutiWarningZone(float seconds) {
    co_await engine::Wait(seconds);
    StartCoroutine(SpawnGameObj(4));
}

}  // namespace challenges
