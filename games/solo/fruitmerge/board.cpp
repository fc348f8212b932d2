/*
 * Runs the merge board from flags and events on the shared game manager, found through Gm(). Start
 * subscribes the handlers; after that Update turns IsCanSpawn into one new fruit from the front of
 * the queue. FruitList holds the pile with the fruit in hand as its last entry, and both snapshots
 * and Undo depend on that order. New game and restart share one reset and differ in how the first
 * fruit arrives. The six undo lists are parallel stacks, pushed, popped and cleared together, so
 * their last entries describe the same moment.
 */
#include "games/solo/fruitmerge/board.h"

#include "engine/ease.h"
#include "engine/random.h"
#include "engine/tween.h"
#include "engine/tween_shortcuts.h"
#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"

namespace games {

namespace {
constexpr float kMoveInSeconds = 0.5f;
constexpr float kBombEffectScale = 40;
constexpr float kBombEffectSeconds = 0.5f;
constexpr float kMergeEffectSeconds = 1.5f;

// Does nothing without a SoundManager. The gap and name go straight to PlayEffect; the warning and
// collider sounds set them, the drop and merge sounds keep the defaults.
void Play(engine::AudioClip* clip, float gap = -1, const std::string& name = "") {
    if (auto* sound = framework::SoundManager::Instance()) sound->PlayEffect(clip, 1, 1, gap, name);
}
}  // namespace

void FruitMerge_GameController::Start() {
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &FruitMerge_GameController::OnNewGame);
    if (auto* gm = Gm()) {
        subs_.Add(gm->OnRestartGame, this, &FruitMerge_GameController::OnRestartGame);
        subs_.Add(gm->OnClear, this, &FruitMerge_GameController::OnClear);
        subs_.Add(gm->OnUndo, this, &FruitMerge_GameController::OnUndo);
        subs_.Add(gm->OnEndGame, this, &FruitMerge_GameController::OnEndGame);
        subs_.Add(gm->OnEnableLine, this, &FruitMerge_GameController::OnEnableLine);
        subs_.Add(gm->OnPlayDropFruitSound, this, &FruitMerge_GameController::PlayDropFruitSound);
        subs_.Add(gm->OnPlayMergeSound, this, &FruitMerge_GameController::PlayMergeSound);
        subs_.Add(gm->OnPlayWarningSound, this, &FruitMerge_GameController::PlayWarningSound);
        subs_.Add(gm->OnColliderSound, this, &FruitMerge_GameController::PlayColliderSound);
    }
}

void FruitMerge_GameController::Update() {
    FruitMerge_GameManager* gm = Gm();
    if (!gm || !gm->IsGamePlaying || !gm->IsCanSpawn || ExponentNextList.empty()) return;
    // The front tier is spawned, then removed, and a new draw fills the back, so the queue keeps
    // its length: {0, 1, 0} spawns 0 and becomes {1, 0, x}. The display event comes after the
    // shift so that its listeners read the new order.
    SpawnFruit(ExponentNextList.front(), true);
    ExponentNextList.erase(ExponentNextList.begin());
    ExponentNextList.push_back(GetRandomExponent());
    gm->OnSetNextDisplay.Raise(this);
    gm->IsCanSpawn = false;
}

// ---- new game, restart ------------------------------------------------------------------

void FruitMerge_GameController::StartAfresh() {
    // Callers check the manager first; it is used here without a test.
    FruitMerge_GameManager* gm = Gm();
    ClearStateUndo();
    gm->StopAllCoroutines();  // a pending spawn
    DespawnAllFruit();
    // IsCanSpawn stays set for a restart, so Update brings the first fruit. On a new game
    // SpawnFruit clears it within the same call, which keeps Update from adding a second one.
    gm->IsCanSpawn = gm->IsCanTouch = gm->IsGamePlaying = true;
    // Must precede the queue's draw, because GetRandomExponent reads CurrentMaxExponent: a
    // leftover 5 would let tiers 0 to 4 into a fresh game. The 1 in ExponentSpawnNext is soon
    // replaced by the queue's front.
    gm->CurrentMaxExponent = gm->ExponentSpawnNext = 1;
    gm->MergeCount = gm->Score = 0;
    gm->IsEndGame = false;
    // A restart during a move-in finds the line's object switched off by SpawnFruit, and
    // HideAimLine changes only the renderer, so the object is switched on here.
    if (AimLine) AimLine->gameObject()->SetActive(true);
    SetExponentNextListNewGame();  // three tier-0 entries while only tier 1 is "made"
}

void FruitMerge_GameController::OnNewGame() {
    FruitMerge_GameManager* gm = Gm();
    if (!gm) return;
    StartAfresh();
    // The queue's first entry goes in hand and stays in the queue: the first two fruits
    // of a game share their tier.
    SpawnFruit(gm->ExponentSpawnNext, false);
    // SpawnFruit returns before its own update when the pool gives no fruit; this call covers that
    // case.
    UpdateCanClear();
}

void FruitMerge_GameController::OnRestartGame() {
    FruitMerge_GameManager* gm = Gm();
    if (!gm) return;
    StartAfresh();
    gm->OnReSetScore.Raise();
    // IsCanSpawn is set: the first fruit moves in on the next frame, as after a drop.
    UpdateCanClear();
}

// ---- the fruit in hand ------------------------------------------------------------------

FruitMerge_Fruit* FruitMerge_GameController::TakeFruit() {
    // The fruit comes back as a child of the board, but not yet in FruitList. The caller sets its
    // scale, tier and place and adds it to the list.
    FruitMerge_Fruit* fruit = framework::PoolingSystem::Spawn<FruitMerge_Fruit>(FruitPrefabs);
    if (!fruit) return nullptr;
    fruit->transform()->SetParent(transform(), false);
    return fruit;
}

engine::Vector3 FruitMerge_GameController::HandPosition(float radius) const {
    // The marker's world position is converted to board units, and the radius lifts the centre so
    // that the bottom touches the marker: a marker at y 600 and a radius of 40 give 640. Without a
    // marker the board's origin is used.
    const engine::Vector3 spawn =
        SpawnFruitPosition ? transform()->InverseTransformPoint(SpawnFruitPosition->Position())
                           : engine::Vector3{};
    return {spawn.x, spawn.y + radius, 0};
}

void FruitMerge_GameController::SpawnFruit(int exponent, bool canScale) {
    FruitMerge_GameManager* gm = Gm();
    if (!gm) return;
    gm->IsCanSpawn = false;
    FruitMerge_Fruit* fruit = TakeFruit();
    if (!fruit) return;
    engine::Transform* t = fruit->transform();
    t->SetLocalRotation(engine::Quaternion::identity());
    if (canScale) {
        if (AimLine) AimLine->gameObject()->SetActive(false);
        gm->IsCanTouch = false;
        t->SetLocalScale({0.5f, 0.5f, 1});
        // Keep this ahead of HandPosition: the pooled fruit takes its new tier here, and
        // RadiusFruit is read only afterwards.
        fruit->SetFruit(exponent, this, AimLine);
        if (SpawnNextFruitPosition) t->SetPosition(SpawnNextFruitPosition->Position());
        fruit->ResetMotion();
        // Growth and move are both linear over the same 0.5 s, so after 0.25 s the fruit is at
        // scale 0.75 and halfway to the hand.
        engine::Tween::Scale(t, 1, kMoveInSeconds).SetEase(engine::Ease::Linear);
        // The callback runs half a second later, so it holds a Ref it can test and looks the
        // manager up again.
        engine::Ref<FruitMerge_Fruit> moving(fruit);
        engine::Tween::LocalMove(t, HandPosition(fruit->RadiusFruit), kMoveInSeconds)
            .SetEase(engine::Ease::Linear)
            .OnComplete([this, moving] {
                FruitMerge_GameManager* m = Gm();
                if (!moving || !m) return;
                // Set before ShowAimLine, which enables the line only while IsCanTouch is true; in
                // the other order the line would stay off.
                m->IsCanTouch = true;
                if (AimLine) AimLine->gameObject()->SetActive(true);
                ShowAimLine(moving->Exponent);
            });
    } else {
        t->SetLocalScale({1, 1, 1});
        gm->IsCanTouch = true;
        // Also after an Undo that cut a move-in short: the line shows for this fruit.
        if (AimLine) AimLine->gameObject()->SetActive(true);
        fruit->SetFruit(exponent, this, AimLine);
        t->SetLocalPosition(HandPosition(fruit->RadiusFruit));
        fruit->ResetMotion();
    }
    // A fruit joins the list at once, even while it is still moving in, so from here on it counts
    // as the fruit in hand.
    FruitList.push_back(fruit);
    UpdateCanClear();
}

int FruitMerge_GameController::GetRandomExponent() const {
    const FruitMerge_GameManager* gm = Gm();
    // The upper bound is excluded: a CurrentMaxExponent of 3 gives 0, 1 or 2. The floor of 1 keeps
    // the range from being empty, and without a manager the result is 0.
    return engine::Random::Range(0, gm ? std::max(1, gm->CurrentMaxExponent) : 1);
}

void FruitMerge_GameController::SetExponentNextListNewGame() {
    ExponentNextList.clear();
    for (int i = 0; i < 3; ++i) ExponentNextList.push_back(GetRandomExponent());
    if (FruitMerge_GameManager* gm = Gm()) {
        gm->ExponentSpawnNext = ExponentNextList.front();
        gm->OnSetNextDisplayNewGame.Raise(this);
    }
}

void FruitMerge_GameController::DespawnAllFruit() {
    for (FruitMerge_Fruit* fruit : FruitList) {
        // A fruit still moving in stops where it is: its move and its growth end here,
        // so a later fruit taken from the pool is not carried off by them.
        engine::Tween::Kill(fruit->transform());
        fruit->ForgetPending();
        framework::PoolingSystem::Despawn(fruit->gameObject());
    }
    FruitList.clear();
    HideAimLine();
}

void FruitMerge_GameController::RemoveFruit(FruitMerge_Fruit* fruit) {
    // Only unlists the fruit; returning it to the pool is left to the caller. The others keep
    // their order, so the last entry stays the fruit in hand, and a fruit not in the list changes
    // nothing.
    auto it = std::find(FruitList.begin(), FruitList.end(), fruit);
    if (it != FruitList.end()) FruitList.erase(it);
}

void FruitMerge_GameController::UpdateCanClear() {
    // The count includes the fruit in hand: 1 after a new game means there is nothing to clear,
    // while one dropped fruit plus the next in hand makes 2.
    if (FruitMerge_GameManager* gm = Gm()) gm->IsCanClear = FruitList.size() > 1;
}

// ---- the aim line -----------------------------------------------------------------------

void FruitMerge_GameController::HideAimLine() {
    if (!AimLine) return;
    if (AimLine->PositionCount() == 2) {
        AimLine->SetPosition(0, {5000, 5000, 0});
        AimLine->SetPosition(1, {5000, 5000, 0});
    }
    AimLine->SetPositionCount(0);
    AimLine->SetEnabled(false);
}

void FruitMerge_GameController::ShowAimLine(int exponent) {
    if (!AimLine) return;
    AimLine->SetPositionCount(2);
    // ByTier needs at least one entry, since an empty list would give its clamp an upper limit of
    // -1; white is used instead. With 5 colours, tier 7 takes entry 4.
    const engine::Color c =
        ColorLineList.empty() ? engine::Color::white() : ByTier(ColorLineList, exponent);
    AimLine->SetColors(c, c);
    const FruitMerge_GameManager* gm = Gm();
    AimLine->SetEnabled(gm && gm->IsCanTouch);
}

void FruitMerge_GameController::OnEndGame() {
    if (AimLine) AimLine->SetPositionCount(0);
}

void FruitMerge_GameController::OnEnableLine(bool enable) {
    if (AimLine) AimLine->SetEnabled(enable);
}

// ---- snapshots and Undo -----------------------------------------------------------------

void FruitMerge_GameController::SetStateUndo(int exponent) {
    FruitMerge_GameManager* gm = Gm();
    if (!gm) return;
    // Call this while the fruit being let go is still last in FruitList: it is recorded with the
    // pile, and Undo skips that last entry and respawns it from the tier stored here.
    ExponentSpawnFruitLastList.push_back(exponent);
    std::vector<engine::Vector2> positions;
    std::vector<int> tiers;
    std::vector<engine::Vector3> rotations;
    for (FruitMerge_Fruit* fruit : FruitList) {
        const engine::Vector3 p = fruit->transform()->Position();
        positions.push_back({p.x, p.y});
        tiers.push_back(fruit->Exponent);
        rotations.push_back(fruit->transform()->EulerAngles());
    }
    FruitPosUndoList.push_back(std::move(positions));
    FruitExponentUndoList.push_back(std::move(tiers));
    FruitRotationUndoList.push_back(std::move(rotations));
    ScroreStateUndoList.push_back(gm->Score);
    // A full copy, so that Undo brings back the same coming tiers instead of drawing new ones.
    ExponentNextListUndoStack.push_back(ExponentNextList);
    gm->IsCanUndo = true;
}

void FruitMerge_GameController::ClearStateUndo() {
    FruitPosUndoList.clear();
    FruitExponentUndoList.clear();
    FruitRotationUndoList.clear();
    ScroreStateUndoList.clear();
    ExponentSpawnFruitLastList.clear();
    ExponentNextListUndoStack.clear();
    if (FruitMerge_GameManager* gm = Gm()) gm->IsCanUndo = false;
}

void FruitMerge_GameController::OnUndo() {
    FruitMerge_GameManager* gm = Gm();
    // Testing one list is enough, because all six have the same length.
    if (!gm || ExponentSpawnFruitLastList.empty()) return;
    gm->StopAllCoroutines();  // a pending spawn
    DespawnAllFruit();
    // The pile as it was when the fruit was let go, without that fruit.
    const std::vector<engine::Vector2>& positions = FruitPosUndoList.back();
    const std::vector<int>& tiers = FruitExponentUndoList.back();
    const std::vector<engine::Vector3>& rotations = FruitRotationUndoList.back();
    // Writing i + 1 < size leaves out the last entry and also copes with an empty snapshot, where
    // size() - 1 would wrap to a huge number. Four recorded fruits rebuild entries 0, 1 and 2.
    for (size_t i = 0; i + 1 < positions.size(); ++i) {
        FruitMerge_Fruit* fruit = TakeFruit();
        if (!fruit) continue;
        engine::Transform* t = fruit->transform();
        t->SetLocalScale({1, 1, 1});
        fruit->SetFruit(tiers[i], this, AimLine);
        t->SetPosition({positions[i].x, positions[i].y, 0});
        t->SetEulerAngles(rotations[i]);
        fruit->MarkDropped();
        fruit->ResetMotion();
        HideAimLine();
        FruitList.push_back(fruit);
    }
    gm->Score = ScroreStateUndoList.back();
    gm->OnReSetScore.Raise();
    gm->IsCanSpawn = false;
    SpawnFruit(ExponentSpawnFruitLastList.back(), false);

    // Popped only now, since positions, tiers and rotations are references into these last entries
    // and the loop above reads through them.
    FruitPosUndoList.pop_back();
    FruitExponentUndoList.pop_back();
    FruitRotationUndoList.pop_back();
    ScroreStateUndoList.pop_back();
    ExponentSpawnFruitLastList.pop_back();
    // If a 0 was dropped with {1, 0, 2} waiting and the 1 has since arrived, Undo puts the 0 back
    // in hand and {1, 0, 2} back in the queue.
    ExponentNextList = std::move(ExponentNextListUndoStack.back());
    ExponentNextListUndoStack.pop_back();
    if (!ExponentNextList.empty()) gm->ExponentSpawnNext = ExponentNextList.front();
    gm->OnSetNextDisplayNewGame.Raise(this);
    gm->IsCanUndo = !ExponentSpawnFruitLastList.empty();
    UpdateCanClear();
}

// ---- Clear ------------------------------------------------------------------------------

void FruitMerge_GameController::OnClear() {
    if (FruitList.empty()) return;
    // Taken before anything is removed, so that Undo can rebuild the cleared fruits.
    SetStateUndo(FruitList.back()->Exponent);
    // Twice: every dropped fruit of the smallest dropped tier goes (the fruit in hand stays).
    for (int pass = 0; pass < 2; ++pass) {
        // Found anew in each pass. Dropped tiers 0, 0, 1 and 3 lose both 0s, then the 1, and the 3
        // stays. If the pile held a single tier, the second pass finds none and stops at -1.
        int smallest = -1;
        for (FruitMerge_Fruit* fruit : FruitList)
            if (fruit->IsDrop && (smallest < 0 || fruit->Exponent < smallest))
                smallest = fruit->Exponent;
        if (smallest < 0) break;
        // Runs from the back so that an erase shifts only entries already visited. Testing before
        // the decrement ends the unsigned index cleanly after 0.
        for (size_t i = FruitList.size(); i-- > 0;) {
            FruitMerge_Fruit* fruit = FruitList[i];
            if (!fruit->IsDrop || fruit->Exponent != smallest) continue;
            // Shown first, while the fruit still stands at the place the effect needs.
            ShowEffect(BombEffect, fruit->transform()->Position(), kBombEffectScale,
                       kBombEffectSeconds);
            engine::Tween::Kill(fruit->transform());
            fruit->ForgetPending();
            framework::PoolingSystem::Despawn(fruit->gameObject());
            FruitList.erase(FruitList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    UpdateCanClear();
}

// ---- effects and sounds -----------------------------------------------------------------

void FruitMerge_GameController::ShowMergeEffect(engine::Vector3 world, int exponent) {
    const float scale = ScaleEffectList.empty() ? 1.0f : ByTier(ScaleEffectList, exponent);
    ShowEffect(MergeEffect_1, world, scale, kMergeEffectSeconds);
}

void FruitMerge_GameController::ShowEffect(const engine::Prefab& prefab, engine::Vector3 world,
                                           float scale, float life) {
    if (!prefab) return;
    engine::GameObject* go = framework::PoolingSystem::Spawn(prefab);
    if (!go) return;
    go->transform()->SetParent(transform(), false);
    go->transform()->SetLocalScale({scale, scale, 1});
    // A world position, so it is set after the parent; reparenting later would let the board's
    // transform change it.
    go->transform()->SetPosition(world);
    go->transform()->SetAsLastSibling();
    if (auto* despawn = go->GetComponent<framework::AutoDespawn>()) despawn->DespawnTime = life;
    // It fades out over most of its life.
    if (auto* image = go->GetComponent<engine::Image>()) {
        // A reused effect may still be transparent from its last fade, so the alpha is put back to
        // 0.9 first. The fade then takes 0.4 s of the bomb's 0.5 s and 1.2 s of the merge effect's
        // 1.5 s.
        image->SetColor(image->GetColor().WithAlpha(0.9f));
        engine::Tween::Fade(image, 0, life * 0.8f).SetEase(engine::Ease::OutQuad);
    }
}

void FruitMerge_GameController::PlayDropFruitSound() {
    if (FruitFallSoundList.empty()) return;
    // The upper bound is excluded, so three clips give indexes 0 to 2. The check above matters
    // because an empty list has no valid index.
    Play(FruitFallSoundList[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(FruitFallSoundList.size())))]);
}
void FruitMerge_GameController::PlayMergeSound() {
    Play(MergeSound);
}
void FruitMerge_GameController::PlayWarningSound() {
    Play(WarningSound, 1, "WarningSound");
}
void FruitMerge_GameController::PlayColliderSound() {
    Play(ColliderSound, 0.1f, "ColliderSound");
}

}  // namespace games
