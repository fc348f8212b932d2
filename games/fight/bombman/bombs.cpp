/*
 * A bomb's life is a loop driven by its object being switched on and off. Taking one from a pool
 * activates it, activation resets it and starts the fuse, the fuse or a neighbour's blast calls
 * Explode, and the explosion ends by deactivating the object, which makes it free for the pool
 * again. The bombs meet through the game manager's BomList: a bomb leaves it before it sets off
 * its neighbours. LocationInMatrix is read here but not set, so whoever takes a bomb has to set it
 * before the bomb goes off.
 */
#include "games/fight/bombman/bombs.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "framework/sound_manager.h"
#include "games/fight/bombman/grid.h"

namespace games {

using engine::Vector2Int;

// ---- BombMan_SpawnBom ------------------------------------------------------------------

BombMan_Bom* BombMan_SpawnBom::GetRedBom() {
    return Get(RedBom_Pool, RedBomPrefab);
}

BombMan_Bom* BombMan_SpawnBom::GetBlueBom() {
    return Get(BlueBom_Pool, BlueBomPrefab);
}

// Returns null when no bomb can be made, so callers have to test the result.
BombMan_Bom* BombMan_SpawnBom::Get(std::vector<BombMan_Bom*>& pool, const engine::Prefab& prefab) {
    for (BombMan_Bom* b : pool)
        if (b && !b->gameObject()->ActiveSelf()) {
            // Activation brings OnEnable, so a reused bomb is reset and gets a fresh fuse without
            // further work here.
            b->gameObject()->SetActive(true);
            return b;
        }
    if (!prefab) {
        engine::Debug::LogError("BombMan: the bomb spawner has no bomb template");
        return nullptr;
    }
    auto* b = engine::Instantiate<BombMan_Bom>(prefab, transform());
    if (!b) {
        engine::Debug::LogError("BombMan: the bomb template has no BombMan_Bom");
        return nullptr;
    }
    // A new bomb is added just when all the others are in use, so the pool grows to the largest
    // number burning at one time.
    pool.push_back(b);
    return b;
}

// ---- BombMan_Bom -----------------------------------------------------------------------

bool BombMan_Bom::IsValid(engine::Vector2 v) {
    return v.x >= 0 && v.x < BombMan_Constant::XMax && v.y >= 0 && v.y < BombMan_Constant::YMax;
}

// Init comes first because the fuse relies on it for the first picture, and the pulse takes the
// scale it finds as its base.
void BombMan_Bom::OnEnable() {
    Init();
    fuse_ = StartCoroutine(ChangeBomSprite());
}

void BombMan_Bom::Update() {
    // This countdown does not set the bomb off; ChangeBomSprite does. It serves readers of
    // TimeLeft such as the bot, so TimeExplosion should match the length of the picture sequence.
    timeLeft_ -= engine::Time::DeltaTime();
}

void BombMan_Bom::Init() {
    exploded_ = false;
    transform()->SetLocalScale({1, 1, 1});
    timeLeft_ = TimeExplosion;
    if (LeftFire) LeftFire->SetSizeDelta(InitSize);
    if (RightFire) RightFire->SetSizeDelta(InitSize);
    // The vertical arms are not rotated, so length and width trade places: {60, 90} becomes {90,
    // 60}.
    if (TopFire) TopFire->SetSizeDelta({InitSize.y, InitSize.x});
    if (BottomFire) BottomFire->SetSizeDelta({InitSize.y, InitSize.x});
    if (SelfImage) {
        SelfImage->SetEnabled(true);
        if (!ListBomSprite.empty()) SelfImage->SetSprite(ListBomSprite[0]);
    }
}

// The fuse lasts one SpriteChangeTime per picture: four pictures at 0.5 s give 2 s. With a single
// picture it still waits one interval.
engine::Routine BombMan_Bom::ChangeBomSprite() {
    ChangeScale = StartCoroutine(ScaleChange());
    co_await engine::Wait(SpriteChangeTime);
    for (size_t i = 1; i < ListBomSprite.size(); ++i) {
        if (SelfImage) SelfImage->SetSprite(ListBomSprite[i]);
        co_await engine::Wait(SpriteChangeTime);
    }
    Explode();
}

engine::Routine BombMan_Bom::ScaleChange() {
    const engine::Vector3 base = transform()->LocalScale();
    const float t = TimeScale > 0 ? TimeScale : 0.01f;
    // With t = 0.25 the count is 3 / 0.375 = 8, and each round takes 2 off, so there are four
    // rounds of 0.75 s. That outlasts a 2 s fuse, and Explosion cuts the pulse short.
    float count = 3 / (1.5f * t);
    while (count > 0) {
        engine::Tween::Scale(transform(), {base.x + Scale.x, base.y + Scale.y, 0}, t);
        co_await engine::Wait(1.5f * t);
        engine::Tween::Scale(transform(), {base.x, base.y, 0}, t);
        co_await engine::Wait(1.5f * t);
        count -= 2;
    }
    co_await engine::NextFrame();
}

void BombMan_Bom::Explode() {
    // The flag is set before the chain starts, so a neighbour that reaches back to this bomb finds
    // it spent. Without it two neighbours would set each other off without end.
    if (exploded_ || !gameObject()->ActiveInHierarchy()) return;
    exploded_ = true;
    // The fuse ends here whoever set the bomb off (stopping a running routine ends it
    // at its next wait).
    StopCoroutine(fuse_);
    StartCoroutine(Explosion());
}

// Everything up to the first wait runs inside the call to Explode. Neighbours therefore report
// their blasts before this bomb does: if (0, 0) goes off beside (1, 0), listeners hear (1, 0)
// first.
engine::Routine BombMan_Bom::Explosion() {
    auto* gm = BombMan_GameManager::Instance();
    if (gm) {
        auto& list = gm->BomList;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        // The chain: the neighbours go off now, each with its own chain, in list order.
        // A copy, since each of them leaves the list as it goes.
        std::vector<engine::Ref<BombMan_Bom>> others;
        for (BombMan_Bom* b : list) others.emplace_back(b);
        for (auto& ref : others) {
            BombMan_Bom* b = ref.Get();
            if (!b || b->HasExploded()) continue;
            // Only a distance of exactly 1 chains, whatever ExplosionRange is: a diagonal (1, 1)
            // and a gap of (2, 0) both add up to 2.
            const Vector2Int d = b->LocationInMatrix - LocationInMatrix;
            if (std::abs(d.x) + std::abs(d.y) == 1) b->Explode();
        }
    }
    // Pulse and tween have to end before the scale is reset, or they would go on changing it under
    // the fire.
    StopCoroutine(ChangeScale);
    engine::Tween::Kill(transform());
    transform()->SetLocalScale({1, 1, 1});
    if (SelfImage) SelfImage->SetEnabled(false);
    if (auto* sound = framework::SoundManager::Instance())
        sound->PlayEffect(ExplosionSound, 1, 1, -1, "");
    if (Bom_Effect) Bom_Effect->SetActive(true);
    IncreaseLeft(ExplosionRange);
    IncreaseRight(ExplosionRange);
    IncreaseTop(ExplosionRange);
    IncreaseBottom(ExplosionRange);
    if (gm) {
        // The full range is passed on even where an arm stayed short, so an indestructible
        // neighbour changes the picture and not the reach reported.
        gm->OnExplosionBom.Raise(LocationInMatrix, ExplosionRange);
        gm->Check(LocationInMatrix, ExplosionRange);
        gm->SetBom(LocationInMatrix, false);
    }
    co_await engine::Wait(0.5f * SpriteChangeTime);
    if (Bom_Effect) Bom_Effect->SetActive(false);
    // Last step, since from here on Get may hand this bomb out again.
    gameObject()->SetActive(false);
}

void BombMan_Bom::Increase(engine::RectTransform* arm, Vector2Int dir, int range, bool vertical) {
    if (!arm) return;
    const Vector2Int next = LocationInMatrix + dir;
    auto* gm = BombMan_GameManager::Instance();
    // Only the neighbouring cell decides: inside the grid and not indestructible.
    if (!IsValid(engine::Vector2(next)) || !gm || gm->IndestructibleAt(next)) return;
    // With range 3 the arm is 60 + 120 * 2 = 300 long; with range 1 it keeps the base 60. An arm
    // that returned above keeps the size Init gave it.
    const float length = InitSize.x + Offset * static_cast<float>(range - 1);
    arm->SetSizeDelta(vertical ? engine::Vector2(InitSize.y, length)
                               : engine::Vector2(length, InitSize.y));
}

void BombMan_Bom::IncreaseLeft(int r) {
    Increase(LeftFire, {-1, 0}, r, false);
}
void BombMan_Bom::IncreaseRight(int r) {
    Increase(RightFire, {1, 0}, r, false);
}
void BombMan_Bom::IncreaseTop(int r) {
    Increase(TopFire, {0, 1}, r, true);
}
void BombMan_Bom::IncreaseBottom(int r) {
    Increase(BottomFire, {0, -1}, r, true);
}

}  // namespace games
