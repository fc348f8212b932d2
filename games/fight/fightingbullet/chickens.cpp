/*
 * Turns the manager's events into a chicken's walk and its return to the pool. An event sets the
 * move state, Update makes one step from it and tests the lane's ends, and a chicken that reaches
 * one is despawned and reported through further events, which cost corn only at the far end.
 * Because chickens are reused, Awake must save the template's values before OnEnable first puts
 * them back.
 */
#include "games/fight/fightingbullet/chickens.h"

#include "engine/time.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "games/common/frame_loop.h"

namespace games {

using framework::SideEnum;

namespace {
FightingBullet_GameManager* Manager() {
    return FightingBullet_GameManager::Instance();
}
// A missing end counts as not reached. Distances are in world units, while Move steps in local
// canvas units.
bool Within(engine::Transform* self, engine::Transform* end, float reach) {
    return end && engine::Vector3::Distance(self->Position(), end->Position()) < reach;
}
}  // namespace

// Without this running first, OnEnable would overwrite Power and Dame with the zeros that
// initPower_ and initDame_ start from.
void FightingBullet_Chicken::Awake() {
    initPower_ = Power;
    initDame_ = Dame;
    if (ImageChicken) {
        initSprite_ = ImageChicken->GetSprite();
        initSize_ = ImageChicken->rectTransform()->SizeDelta();
    }
}

void FightingBullet_Chicken::OnEnable() {
    // Pooled chickens start as their template made them: an upgrade belongs to the
    // chicken that ate the corn, not to the next one handed out.
    Power = initPower_;
    Dame = initDame_;
    // The size goes back with the picture because an upgrade calls SetNativeSize, which changes
    // it.
    if (ImageChicken && initSprite_) {
        ImageChicken->SetSprite(initSprite_);
        ImageChicken->rectTransform()->SetSizeDelta(initSize_);
    }
    if (PushFx) PushFx->SetActive(false);
}

// These events go to all subscribed chickens, so the handlers for a single one compare the pointer
// with this; OnEndGame carries no chicken and halts them all.
void FightingBullet_Chicken::Start() {
    if (auto* gm = Manager()) {
        subs_.Add(gm->OnChickenMove, this, &FightingBullet_Chicken::OnChickenMove);
        subs_.Add(gm->OnUpgadeChicken, this, &FightingBullet_Chicken::OnUpgadeChicken);
        subs_.Add(gm->OnEndGame, this, &FightingBullet_Chicken::OnEndGame);
    }
}

void FightingBullet_Chicken::Update() {
    // The step is a frame's, not a time's: under a paused clock (the tournament's pause
    // popup) nobody walks on.
    if (engine::Time::TimeScale() == 0) return;
    // A neutral chicken tests its ends before stepping and skips the step once it has left; a
    // side's chicken steps first, so it leaves in the same frame in which it arrives.
    if (Side == SideEnum::None) {
        if (!CheckEnds()) Move();
        return;
    }
    Move();
    CheckEnds();
}

// Speed is derived from the state on each call, so a value written to it elsewhere is lost. Up is
// positive y for both sides, whichever way is forward for them.
void FightingBullet_Chicken::Move() {
    switch (ChickenMoveEnum) {
        case games::ChickenMoveEnum::DontMove:
            Speed = 0;
            break;
        case games::ChickenMoveEnum::MoveUp:
            Speed = kStep;
            break;
        case games::ChickenMoveEnum::MoveDown:
            Speed = -kStep;
            break;
    }
    engine::Vector3 p = transform()->LocalPosition();
    transform()->SetLocalPosition({p.x, p.y + Speed, 0});
}

bool FightingBullet_Chicken::CheckEnds() {
    engine::Transform* t = transform();
    if (Side == SideEnum::None) {
        if (!Within(t, RedDestination, kLeaveReach) && !Within(t, InitRedPos, kLeaveReach))
            return false;
        // Neutral chickens bypass Leave: either end gives the same result, with no corn lost and
        // no OnResetPower.
        framework::PlaySoundEffect(PlaceChickenSound);
        framework::PoolingSystem::Despawn(gameObject());
        if (auto* gm = Manager()) gm->OnRemoveWhiteChickenFormList.Raise(this);
        return true;
    }
    // The two ends are tested independently, so they must lie at least 0.4 world units apart,
    // twice kLeaveReach, or one chicken could leave twice.
    const bool red = Side == SideEnum::Red;
    bool left = false;
    if (Within(t, red ? RedDestination : BlueDestination, kLeaveReach)) {
        Leave(true);
        left = true;
    }
    if (Within(t, red ? InitRedPos : InitBluePos, kLeaveReach)) {
        Leave(false);
        left = true;
    }
    return left;
}

// The push effect is stopped before the despawn, and OnResetPower comes after the removal from the
// list. Dame can still be read after Despawn because OnEnable restores it, not the way into the
// pool: an upgraded red Normal raises a loss of 5 for Blue.
void FightingBullet_Chicken::Leave(bool farEnd) {
    const bool red = Side == SideEnum::Red;
    framework::PlaySoundEffect(PlaceChickenSound);
    TurnPushFxChicken(this, false);
    framework::PoolingSystem::Despawn(gameObject());
    auto* gm = Manager();
    if (!gm) return;
    if (farEnd) gm->OnSetCornLine.Raise(Dame, red ? SideEnum::Blue : SideEnum::Red);
    (red ? gm->OnRemoveRedChickenFormList : gm->OnRemoveBlueChickenFormList).Raise(this);
    gm->OnResetPower.Raise();
}

void FightingBullet_Chicken::OnChickenMove(games::ChickenMoveEnum chickenMove,
                                           FightingBullet_Chicken* chicken) {
    if (chicken == this) ChickenMoveEnum = chickenMove;
}

// ChickenEnum stays unchanged, so a second corn sets the same values again: a Small goes from 10
// and 1 to 20 and 3, then stays there. Big and White return before anything is touched.
void FightingBullet_Chicken::OnUpgadeChicken(FightingBullet_Chicken* chicken) {
    if (chicken != this) return;
    engine::SpritePtr picture;
    switch (ChickenEnum) {
        case games::ChickenEnum::Small:
            picture = ImageChikenNormal;
            Power = 20;
            Dame = 3;
            break;
        case games::ChickenEnum::Normal:
            picture = ImageChikenBig;
            Power = 40;
            Dame = 5;
            break;
        case games::ChickenEnum::Big:
        case games::ChickenEnum::White:
            return;
    }
    if (ImageChicken && picture) {
        ImageChicken->SetSprite(picture);
        ImageChicken->SetNativeSize();
    }
}

// Update keeps running after this: Move adds 0 and the ends are still tested.
void FightingBullet_Chicken::OnEndGame() {
    ChickenMoveEnum = games::ChickenMoveEnum::DontMove;
}

void FightingBullet_Chicken::TurnPushFxChicken(FightingBullet_Chicken* chicken,
                                               bool isCanRunAnimation) {
    if (chicken != this || ChickenEnum == games::ChickenEnum::White) return;
    if (PushFx) PushFx->SetActive(isCanRunAnimation);
    if (!isCanRunAnimation) {
        if (push_) StopCoroutine(push_);
        return;
    }
    // Switched on in every frame of a contact: the one animation runs on.
    if (!IsPushing() && gameObject()->ActiveInHierarchy())
        push_ = StartCoroutine(PushAnimation(true, 0.2f));
}

// Runs until StopCoroutine ends it. Index survives a stop, so the next push resumes at the picture
// where this one broke off.
engine::Routine FightingBullet_Chicken::PushAnimation(bool isCanRunAnimation, float seconds) {
    if (!isCanRunAnimation) co_return;
    for (;;) {
        co_await engine::Wait(seconds);
        if (engine::SpritePtr frame = FrameAt(PushAnimationList, Index)) {
            if (FxPush_1) FxPush_1->SetSprite(frame);
            if (FxPush_2) FxPush_2->SetSprite(frame);
        }
        co_await engine::Wait(seconds);
        // The empty check avoids a remainder by zero; with three pictures Index runs 0, 1, 2, 0.
        Index = PushAnimationList.empty()
                    ? 0
                    : (Index + 1) % static_cast<int>(PushAnimationList.size());
    }
}

void FightingBullet_Chicken::SetRedDestination(engine::Transform* destination,
                                               engine::Transform* initRedPos) {
    RedDestination = destination;
    InitRedPos = initRedPos;
}

void FightingBullet_Chicken::SetBlueDestination(engine::Transform* destination,
                                                engine::Transform* initBluePos) {
    BlueDestination = destination;
    InitBluePos = initBluePos;
}

// White chickens use red's pair of fields because CheckEnds reads those when Side is None.
void FightingBullet_Chicken::SetWhiteData(engine::Transform* destination,
                                          engine::Transform* initRedPos) {
    RedDestination = destination;
    InitRedPos = initRedPos;
}

}  // namespace games
