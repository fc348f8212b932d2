/*
 * Runs two timed tutorial actions, spawning a pooled object and swapping an image's picture, and
 * restores a step's picture when the hub announces a jump to that step. PerformStep starts a
 * routine that waits out the step's delay and then acts. OnOpenTutorial despawns what the spawn
 * element still lists, or puts the swap's first picture back.
 */
#include "games/fight/burningscarecrow/tutorial.h"

#include "engine/tween_shortcuts.h"
#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"

namespace games {

namespace {
void SetAlpha(engine::Image* image, float alpha) {
    if (image) image->SetColor(image->GetColor().WithAlpha(alpha));
}
}  // namespace

// ---- the spawn that can take its object away -------------------------------------------

void BurningScareCrow_TutorialElement_Spawn::PerformStep() {
    if (!gameObject()->ActiveInHierarchy()) return;
    StartCoroutine(DelaySpawn(First().Delay));
}

void BurningScareCrow_TutorialElement_Spawn::OnOpenTutorial() {
    // An entry whose object has since been destroyed gives null and is skipped.
    for (auto& item : SpawnItemList)
        if (engine::GameObject* go = item.Get()) framework::PoolingSystem::Despawn(go);
    SpawnItemList.clear();
}

engine::Routine BurningScareCrow_TutorialElement_Spawn::DelaySpawn(float delay) {
    co_await WaitStepDelay(delay);
    engine::GameObject* go =
        framework::PoolingSystem::Spawn(SpawnPrefab, engine::Vector3(), engine::Quaternion());
    if (!go) co_return;
    // Listed before the wait below, so an object whose wait is stopped early can still be
    // despawned at the next opening.
    SpawnItemList.emplace_back(go);
    engine::Transform* t = go->transform();
    // Parented first, so that the local values set next hold under the new parent.
    if (HasParent) t->SetParent(ParentTransform);
    // Templates are made in world units: 192 canvas units to one.
    t->SetLocalScale({192, 192, 192});
    t->SetLocalEulerAngles(LocalRotate);
    t->SetLocalPosition(LocalPosition);
    // With 1.2 the object shows for 1.2 s; with 0 the wait is skipped and, if IsDeSpawn is set, it
    // goes in the frame it came.
    if (DeSpawnTime > 0.01f) co_await engine::Wait(DeSpawnTime);
    if (IsDeSpawn)
        framework::PoolingSystem::Despawn(go);  // it stays listed until the panel opens again
}

// ---- the two-picture swap --------------------------------------------------------------

void BurningScareCrow_TutorialElement_SwapImage::PerformStep() {
    if (!gameObject()->ActiveInHierarchy()) return;
    StartCoroutine(SwapSprite(First().Delay));
}

void BurningScareCrow_TutorialElement_SwapImage::OnOpenTutorial() {
    if (SelfImage) SelfImage->SetSprite(InitSpriteAtStartTutorial);
}

engine::Routine BurningScareCrow_TutorialElement_SwapImage::SwapSprite(float delay) {
    co_await WaitStepDelay(delay);
    if (!SelfImage) co_return;
    SelfImage->SetSprite(AfterSwapSprite_1);
    // At 0.01 or less both sprites are set in one go, and just the second is seen.
    if (DelayTimeBack > 0.01f) co_await engine::Wait(DelayTimeBack);
    SelfImage->SetSprite(AfterSwapSprite_2);
}

// ---- the step-state components ---------------------------------------------------------

void BurningScareCrow_TutorialElement_SetSwapStepState::Awake() {
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnSetTutorialStepState, this,
                  &BurningScareCrow_TutorialElement_SetSwapStepState::OnSetTutorialStepState);
}

void BurningScareCrow_TutorialElement_SetSwapStepState::OnSetTutorialStepState(int step) {
    if (step == TutorialStep) SetInitStepState();
}

void BurningScareCrow_TutorialElement_SetSwapStepState::SetInitStepState() {
    if (!SelfImage) return;
    // Without an InitSprite the current picture stays and the alpha alone is reset.
    if (InitSprite) SelfImage->SetSprite(InitSprite);
    SetAlpha(SelfImage, InitAlpha);
}

}  // namespace games
