/*
 * Puts pooled objects on the tutorial's stage for a time. A step starts a coroutine that waits for
 * the delay, calls Place, records the object, waits out its stay and calls ReturnAll; the text
 * kind overrides those two virtual methods and reuses the coroutine unchanged. If the coroutine is
 * stopped halfway, the recorded objects stay out until ReturnAll runs again, as it does when the
 * tutorial next opens.
 */
#include "games/ball/fishingcasino/tutorial.h"

#include "framework/pooling_system.h"

namespace games {

using framework::PoolingSystem;

// ---- spawned objects -------------------------------------------------------------------

void FishingCasino_TutorialElement_Spawn::PerformStep() {
    if (gameObject()->ActiveInHierarchy()) StartCoroutine(SpawnForAWhile());
}

engine::GameObject* FishingCasino_TutorialElement_Spawn::Place() {
    engine::GameObject* go = PoolingSystem::Spawn(SpawnPrefab);
    if (!go) return nullptr;
    if (HasParent) go->transform()->SetParent(ParentTransform);
    // Set after parenting, as local values are relative to the current parent, and set on each
    // use, as a pooled object may carry values from its last one.
    go->transform()->SetLocalScale({kLocalScale, kLocalScale, kLocalScale});
    go->transform()->SetLocalEulerAngles(LocalRotate);
    go->transform()->SetLocalPosition(LocalPosition);
    return go;
}

engine::Routine FishingCasino_TutorialElement_Spawn::SpawnForAWhile() {
    co_await WaitStepDelay(First().Delay);
    engine::GameObject* go = Place();
    if (!go) co_return;
    Keep(go);
    // A stay of 0.01 s or less skips the wait, so the object goes back in the frame it was placed.
    if (DeSpawnTime > 0.01f) co_await engine::Wait(DeSpawnTime);
    ReturnAll();
}

void FishingCasino_TutorialElement_Spawn::ReturnAll() {
    for (auto& item : SpawnItemList)
        if (engine::GameObject* go = item.Get()) PoolingSystem::Despawn(go);
    SpawnItemList.clear();
}

void FishingCasino_TutorialElement_Spawn::OnOpenTutorial() {
    ReturnAll();
}

// ---- spawned texts ---------------------------------------------------------------------

engine::GameObject* FishingCasino_TutorialElement_SpawnText::Place() {
    engine::GameObject* go = FishingCasino_TutorialElement_Spawn::Place();
    if (!go) return nullptr;
    // The text may sit on the template's root or below it.
    if (auto* t = go->GetComponentInChildren<engine::Text>(true)) {
        t->SetText(Text);
        TextList.emplace_back(t);
    }
    return go;
}

void FishingCasino_TutorialElement_SpawnText::ReturnAll() {
    // The base part despawns the objects; the text list only refers to them and is just emptied.
    FishingCasino_TutorialElement_Spawn::ReturnAll();
    TextList.clear();
}

}  // namespace games
