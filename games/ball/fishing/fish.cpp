/*
 * Runs the fish from spawn to score. When the match starts, three endless clocks, one per kind,
 * spawn pooled fish that cross the lake. Each frame the spawner measures the distance from the
 * hooks to the fish and raises OnHookHitFish; the fish whose id is named then hangs itself on that
 * hook. When the hook is home, OnCollectFish names the same id, and the fish scores and returns to
 * the pool. Ids are thus the only link between hook and fish, and they start at 1 because 0 stands
 * for an empty hook.
 */
#include "games/ball/fishing/fish.h"

#include "engine/input.h"
#include "engine/random.h"
#include "engine/time.h"
#include "framework/game_config.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "games/ball/fishing/game_manager.h"
#include "games/ball/fishing/hooks.h"

namespace games {

namespace {
Fishing_GameManager* Manager() {
    return Fishing_GameManager::Instance();
}
}  // namespace

// ---- a fish ----------------------------------------------------------------------------

std::string Fishing_Fish::ScoreText() const {
    // These texts are fixed and do not follow ScoreFish, the amount the match really adds, so a
    // change to a kind's worth has to be made in both places.
    if (IsNormalFish) return "<color=#FFFFFF>+1</color>";
    if (IsGoldFish) return "<color=#C5B221>+4</color>";
    if (IsToxicFish) return "<color=#AE91EB>-2</color>";
    return "";
}

void Fishing_Fish::Start() {
    if (auto* gm = Manager()) {
        subs_.Add(gm->OnHookHitFish, this, &Fishing_Fish::OnHookHitFish);
        subs_.Add(gm->OnCollectFish, this, &Fishing_Fish::OnCollectFish);
        subs_.Add(gm->OnEndGame, this, &Fishing_Fish::OnEndGame);
    }
}

// A pooled fish is used again and again, so what a catch switched off is switched back on here and
// a new lifetime starts.
void Fishing_Fish::OnEnable() {
    IsMoving = true;
    CanGetScore = true;
    if (Collider) Collider->SetEnabled(true);
    StartCoroutine(BackToPool(kLifetime));
}

engine::Routine Fishing_Fish::BackToPool(float seconds) {
    co_await engine::Wait(seconds);
    framework::PoolingSystem::Despawn(gameObject());
}

void Fishing_Fish::Update() {
    if (!IsMoving || IsEndGame) return;
    engine::Vector3 p = transform()->Position();
    p.x -= MoveSpeed * static_cast<float>(Dir) * engine::Time::DeltaTime();
    transform()->SetPosition(p);
}

void Fishing_Fish::OnHookHitFish(bool isRed, int id, engine::Transform* hook) {
    // Every fish hears every hit, so the id picks out the one that was taken.
    if (id != FishID) return;
    // The bot's catches are silent.
    if (framework::GameConfig::IsPVPMode() || isRed) framework::PlaySoundEffect(CatchGoldFishAudio);
    if (Collider) Collider->SetEnabled(false);
    transform()->SetParent(hook, false);
    transform()->SetLocalPosition({0, 0, 0});
    transform()->SetLocalEulerAngles({0, 0, 0});
    IsMoving = false;
    // Ends the lifetime clock; otherwise a fish caught in its last second could go back to the
    // pool while still on the hook.
    StopAllCoroutines();
}

void Fishing_Fish::OnCollectFish(bool isRed, int id) {
    // An empty hook reports 0, which matches no spawned fish. CanGetScore lets a fish score once
    // per spawn, even if its id is reported again.
    if (id != FishID || !CanGetScore) return;
    CanGetScore = false;
    if (auto* gm = Manager()) gm->SetNewScore(ScoreFish, isRed);
    framework::PoolingSystem::Despawn(gameObject());
    if (auto* gm = Manager()) gm->OnShowScore.Raise(transform(), ScoreText(), isRed);
}

// ---- the spawner -----------------------------------------------------------------------

void Fishing_CreateFish::Start() {
    // Read once, so the spawn edges at -5 and 5 times this ratio stay put if the screen changes
    // later.
    Ratio = engine::Screen::Aspect();
    if (auto* gm = Manager()) {
        subs_.Add(gm->OnSpawnFish, this, &Fishing_CreateFish::OnSpawnFish);
        subs_.Add(gm->OnSetHook, this, &Fishing_CreateFish::OnSetHook);
        subs_.Add(gm->OnEndGame, this, &Fishing_CreateFish::OnEndGame);
    }
}

void Fishing_CreateFish::OnSetHook(Fishing_ShootFish* hook, engine::Transform* at, bool isRed) {
    if (isRed) {
        RedHook = hook;
        RedHookTransform = at;
    } else {
        BlueHook = hook;
        BlueHookTransform = at;
    }
}

void Fishing_CreateFish::OnSpawnFish() {
    StartCoroutine(SpawnKind(CreateFishNormalTime, &RightFishNormal, &LeftFishNormal));
    StartCoroutine(SpawnKind(CreateFishGoldTime, &RightFishGold, &LeftFishGold));
    StartCoroutine(SpawnKind(CreateFishToxicTime, &RightFishToxic, &LeftFishToxic));
}

engine::Routine Fishing_CreateFish::SpawnKind(float interval, const engine::Prefab* right,
                                              const engine::Prefab* left) {
    for (;;) {
        // The wait comes first, so by default the first normal fish is due at 1.5 seconds, the
        // first toxic at 4 and the first gold at 6.
        co_await engine::Wait(interval);
        // Despite the names MaxWideLake is the lower bound: by default y falls between -1.4 and 1.
        const float y = engine::Random::Range(MaxWideLake, MinWideLake);
        // The kinds share the edge: fish of any kind come from alternate edges. A kind
        // with no template for this edge skips its turn and leaves the edge as it is.
        if (IsRight && *right) {
            // Flipped before the call because Spawn reads the new value to turn the fish: -90
            // degrees from the left edge, 90 from the right.
            IsRight = false;
            Spawn(*right, -5 * Ratio, y);
        } else if (!IsRight && *left) {
            IsRight = true;
            Spawn(*left, 5 * Ratio, y);
        }
    }
}

void Fishing_CreateFish::Spawn(const engine::Prefab& prefab, float x, float y) {
    auto* fish = framework::PoolingSystem::Spawn<Fishing_Fish>(prefab);
    if (!fish) return;
    CurrentSpawnedFish = fish;
    fish->transform()->SetParent(transform(), false);
    fish->transform()->SetLocalPosition({x, y, 0});
    fish->transform()->SetLocalEulerAngles({0, 0, IsRight ? 90.0f : -90.0f});
    CurrentFishIndex += 1;
    // A reused fish keeps its first id and its place in FishList, so no object is listed twice.
    // The index still counts every spawn, which leaves gaps between ids.
    if (fish->FishID == -1) {
        fish->FishID = CurrentFishIndex;
        FishList.push_back(fish);
    }
}

bool Fishing_CreateFish::Takes(const Fishing_ShootFish* hook, const engine::Transform* at,
                               const Fishing_Fish* fish) const {
    // Only a hook out on a shot takes a fish: one resting at home would hold it for good,
    // since no return home would ever name it.
    if (!hook || !at || hook->CanRotate || hook->CurrentFishID != 0 || !fish->IsMoving)
        return false;
    // Depth is ignored. With a CatchRange of 0.5, a fish offset by (0.3, 0.3) is about 0.42 away
    // and is taken; one at (0.4, 0.4), about 0.57 away, is not.
    const engine::Vector3 d = fish->transform()->Position() - at->Position();
    return engine::Vector2(d.x, d.y).Magnitude() < CatchRange;
}

void Fishing_CreateFish::Update() {
    if (!RedHookTransform) return;
    auto* gm = Manager();
    if (!gm) return;
    for (Fishing_Fish* fish : FishList) {
        if (!fish->gameObject()->ActiveInHierarchy()) continue;
        // Red is tested first and its event takes effect at once: the fish stops moving, so blue's
        // test below fails for it, and the hook has an id, so it takes no second fish.
        if (Takes(RedHook, RedHookTransform, fish))
            gm->OnHookHitFish.Raise(true, fish->FishID, RedHookTransform);
        if (Takes(BlueHook, BlueHookTransform, fish))
            gm->OnHookHitFish.Raise(false, fish->FishID, BlueHookTransform);
    }
}

void Fishing_CreateFish::OnEndGame(bool) {
    StopAllCoroutines();
}

}  // namespace games
