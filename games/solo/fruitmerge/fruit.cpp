/*
 * Runs one fruit from the hand to the pile and through its merges. SetFruit readies a pooled fruit
 * for the hand, the touch handlers move it and let it go, and MarkDropped hands it over to the
 * physics. From then on contacts drive it: equal tiers merge, one fruit growing by a tier while
 * the other leaves the board's list and returns to the pool. Update runs the short delays behind
 * this, the aim line and the contact sound. The last place in the board's FruitList, together with
 * IsDrop, decides which fruit answers the touches.
 */
#include "games/solo/fruitmerge/fruit.h"

#include <algorithm>

#include "engine/time.h"
#include "framework/pooling_system.h"
#include "framework/touch_controller.h"
#include "games/solo/fruitmerge/board.h"

namespace games {

namespace {
// A touch that starts higher than this (world units) is not on the board.
constexpr float kTouchTop = 2.25f;
constexpr float kAimLength = 99;
constexpr float kAimFloor = -3.8f;  // where the aim line ends when the ray meets nothing
}  // namespace

void FruitMerge_Fruit::Start() {
    if (auto* touch = framework::TouchController::Instance()) {
        subs_.Add(touch->OnStartTouching, this, &FruitMerge_Fruit::OnStartTouching);
        subs_.Add(touch->OnTouching, this, &FruitMerge_Fruit::OnTouching);
        subs_.Add(touch->OnStopTouching, this, &FruitMerge_Fruit::OnStopTouching);
    }
    if (auto* gm = FruitMerge_GameManager::Instance())
        subs_.Add(gm->OnEndGame, this, &FruitMerge_Fruit::OnEndGame);
}

bool FruitMerge_Fruit::InHand() const {
    // Pooled fruits hear the touches too; only the one in hand answers them.
    return !IsDrop && Board && gameObject()->ActiveInHierarchy() && !Board->FruitList.empty() &&
           Board->FruitList.back() == this;
}

// The order matters: Board is set before SetTier, which needs it for the sprite, and the radius is
// read after SetTier, which resizes the image. Collider and gravity stay off until MarkDropped, so
// the fruit in hand neither falls nor touches the pile.
void FruitMerge_Fruit::SetFruit(int exponent, FruitMerge_GameController* board,
                                engine::LineRenderer* line) {
    auto* gm = FruitMerge_GameManager::Instance();
    // Lifts the freeze that OnEndGame may have left on a pooled fruit.
    Body->SetConstraints(engine::RigidbodyConstraints2D::None);
    // A pooled fruit comes back still: in hand nothing moves it but the finger.
    Body->SetVelocity({0, 0});
    Body->SetAngularVelocity(0);
    IsMerged = false;
    IsDrop = false;
    IsTouched = false;
    ForgetPending();
    Collider->SetEnabled(false);
    Body->SetGravityScale(0);
    Board = board;
    Line = line;
    Exponent = exponent;
    SetTier(exponent);
    RadiusFruit = FruitImage->rectTransform()->SizeDelta().x / 2;
    // The reach of a fruit's edge to either side of local x 0, used by OnTouching. With the right
    // border at 428 it is 400, and a fruit of radius 50 can be moved between -350 and 350, both
    // ends excluded.
    Ratio = (Board && Board->BorderRight ? Board->BorderRight->LocalPosition().x : 0) - 28;
    if (TrajectoryPosition_1) TrajectoryPosition_1->SetLocalPosition({0, -RadiusFruit, 0});
    if (Board) Board->ShowAimLine(exponent);
    if (Line && gm) Line->SetEnabled(gm->IsCanTouch);
    CacheCollisionSound = false;
    ResetMotion();
}

// Forgets the recorded steps and starts measuring from the present place, so that movement from an
// earlier use does not count towards the contact sound.
void FruitMerge_Fruit::ResetMotion() {
    moveHead_ = moveCount_ = 0;
    const engine::Vector3 p = transform()->Position();
    CacheLastPosition = {p.x, p.y};
}

// Also called on the surviving fruit of a merge. The collider follows the native width of the
// sprite: 120 wide gives a radius of 60. RadiusFruit is left alone, as only a fruit in hand uses
// it here. Without a board only the number changes.
void FruitMerge_Fruit::SetTier(int exponent) {
    Exponent = exponent;
    if (!Board) return;
    const engine::SpritePtr& sprite =
        FruitMerge_GameController::ByTier(Board->FruitSpriteList, exponent);
    for (engine::Image* image : {FruitImage, GhostingImage}) {
        if (!image) continue;
        image->SetSprite(sprite);
        image->SetNativeSize();
    }
    const float width = FruitImage->rectTransform()->SizeDelta().x;
    Collider->SetRadius(width / 2);
    const float offset = Board->OffSetColliderList.empty()
                             ? 0.0f
                             : static_cast<float>(FruitMerge_GameController::ByTier(
                                   Board->OffSetColliderList, exponent));
    Collider->SetOffset({0, offset});
}

void FruitMerge_Fruit::MarkDropped() {
    Collider->SetEnabled(true);
    Body->SetGravityScale(1);
    IsDrop = true;
    IsTouched = false;
}

float FruitMerge_Fruit::HalfHeight() const {
    // Follows the current scale: an image 100 high at scale 0.5 gives 25.
    return FruitImage->rectTransform()->SizeDelta().y / 2 * transform()->LocalScale().y;
}

// ---- touches -------------------------------------------------------------------------------

void FruitMerge_Fruit::OnStartTouching(engine::Vector2 p) {
    auto* gm = FruitMerge_GameManager::Instance();
    if (!gm || !InHand() || gm->IsEndGame || p.y > kTouchTop || !gm->IsCanTouch) return;
    // Arms the release. OnStopTouching drops nothing without it, so lifting a finger that went
    // down too high or while touches were off has no effect.
    IsTouched = true;
}

void FruitMerge_Fruit::OnTouching(engine::Vector2 p) {
    auto* gm = FruitMerge_GameManager::Instance();
    if (!gm || !InHand() || gm->IsEndGame || p.y > kTouchTop || !gm->IsCanTouch) return;
    engine::Transform* temp = Board->TouchTempTransform;
    if (!temp) return;
    // The touch is in world units while the fruit moves in local ones; placing the helper
    // transform there and reading its local position converts between them.
    temp->SetPosition({p.x, p.y, 0});
    const float lx = temp->LocalPosition().x;
    // Beyond the reach the fruit stays where it was: it does not stop at the edge.
    if (lx <= RadiusFruit - Ratio || lx >= Ratio - RadiusFruit) return;
    engine::Vector3 local = transform()->LocalPosition();
    local.x = lx;
    transform()->SetLocalPosition(local);
}

// A release does not test the height again: a touch that began on the board drops the fruit
// wherever the finger is lifted. MarkDropped comes before the snapshot, so the fruit is already
// marked as dropped when SetStateUndo runs.
void FruitMerge_Fruit::OnStopTouching() {
    auto* gm = FruitMerge_GameManager::Instance();
    if (!gm || !InHand() || gm->IsEndGame || !IsTouched) return;
    gm->OnPlayDropFruitSound.Raise();
    MarkDropped();
    gm->StartSetCanSpawn();
    Board->HideAimLine();
    IsTouched = false;
    // The snapshot holds this fruit as the last of the list, where it was let go.
    Board->SetStateUndo(Exponent);
}

void FruitMerge_Fruit::OnEndGame() {
    if (gameObject()->ActiveInHierarchy())
        Body->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
}

// ---- per frame -----------------------------------------------------------------------------

void FruitMerge_Fruit::Update() {
    const float dt = engine::Time::DeltaTime();
    // Below zero means no delay is running. A delay of 0.05 at 0.02 a frame goes 0.03, 0.01, -0.01
    // and ends on the third frame. Both delays stand before the test for a running game, so a
    // merged fruit still reaches the pool after the game has ended.
    if (mergedFor_ >= 0 && (mergedFor_ -= dt) <= 0) {
        mergedFor_ = -1;
        IsMerged = false;
    }
    if (despawnIn_ >= 0 && (despawnIn_ -= dt) <= 0) {
        despawnIn_ = -1;
        framework::PoolingSystem::Despawn(gameObject());
        // The object is back in the pool, so nothing more is done with it this frame.
        return;
    }
    auto* gm = FruitMerge_GameManager::Instance();
    if (!gm || !gm->IsGamePlaying) return;
    if (InHand()) UpdateAimLine();
    UpdateContactSound();
}

// Draws the line from the fruit's lower edge straight down to the nearest hit, leaving out the
// fruit itself and objects with "Mid" in their name. From y 2, hits at -1 and 0.5 end it at 0.5.
// The first hit replaces kAimFloor even when it lies further away.
void FruitMerge_Fruit::UpdateAimLine() {
    if (!Line || Line->PositionCount() < 2 || !TrajectoryPosition_1) return;
    const engine::Vector3 start = TrajectoryPosition_1->Position();
    engine::Physics2D::RaycastAll({start.x, start.y}, {0, -1}, hits_, kAimLength);
    bool found = false;
    float y = kAimFloor;
    for (const engine::RaycastHit2D& h : hits_) {
        engine::GameObject* go = h.Collider->gameObject();
        if (go == gameObject() || go->name().find("Mid") != std::string::npos) continue;
        if (!found || std::abs(h.Point.y - start.y) < std::abs(y - start.y)) y = h.Point.y;
        found = true;
    }
    Line->SetPosition(0, start);
    Line->SetPosition(1, {start.x, y, start.z});
}

// Keeps the distances of the last few frames in a ring, moveHead_ being the oldest. It records
// before the test for a contact, so the speed from before the impact is known when one comes.
void FruitMerge_Fruit::UpdateContactSound() {
    const engine::Vector3 p = transform()->Position();
    const engine::Vector2 now{p.x, p.y};
    const float moved = (now - CacheLastPosition).Magnitude();
    CacheLastPosition = now;
    const int frames = std::clamp(FrameCountForCachingDistance, 1, kMaxFrames);
    moves_[static_cast<size_t>((moveHead_ + moveCount_) % kMaxFrames)] = moved;
    if (moveCount_ < frames) {
        ++moveCount_;
    } else {
        moveHead_ = (moveHead_ + 1) % kMaxFrames;  // the oldest goes
    }
    if (!CacheCollisionSound) return;
    const float dt = engine::Time::DeltaTime();
    if (dt <= 0) return;
    float sum = 0;
    for (int i = 0; i < moveCount_; ++i)
        sum += moves_[static_cast<size_t>((moveHead_ + i) % kMaxFrames)];
    // The average speed over the window: five steps of 0.1 at 0.02 seconds a frame give 0.5 / 0.02
    // / 5 = 5 units a second. The divisor is the full window, so a history not yet filled reads
    // slower. The flag is cleared with the sound, so one contact plays it at most once.
    if (sum / dt / static_cast<float>(frames) > TriggerVelocityToPlaySound) {
        CacheCollisionSound = false;
        if (auto* gm = FruitMerge_GameManager::Instance()) gm->OnColliderSound.Raise();
    }
}

// ---- merging -------------------------------------------------------------------------------

void FruitMerge_Fruit::OnCollisionEnter2D(engine::Collision2D& c) {
    // Only arms the sound; UpdateContactSound plays it once the fruit is fast enough.
    CacheCollisionSound = true;
    Merge(c);
}

void FruitMerge_Fruit::Merge(engine::Collision2D& c) {
    auto* gm = FruitMerge_GameManager::Instance();
    // If the other fruit reports the same contact too, the IsMerged marks stop a second merge, as
    // the removed fruit keeps its mark.
    if (IsMerged || !gm || !gm->IsGamePlaying || !Board) return;
    engine::GameObject* otherObject = c.gameObject();
    auto* other = otherObject ? otherObject->GetComponent<FruitMerge_Fruit>() : nullptr;
    if (!other || other->Exponent != Exponent || other->IsMerged) return;
    IsMerged = true;
    // The merged fruit stands where the higher of the two was; at one height the other one.
    const bool selfHigher = transform()->Position().y > other->transform()->Position().y;
    FruitMerge_Fruit* survivor = selfHigher ? this : other;
    FruitMerge_Fruit* removed = selfHigher ? other : this;

    gm->OnPlayMergeSound.Raise();
    const engine::Vector3 at = survivor->transform()->Position();
    survivor->PosCollision = {at.x, at.y};
    const int tier = survivor->Exponent + 1;
    survivor->SetTier(tier);
    survivor->transform()->SetLocalScale({1, 1, 1});
    gm->CurrentMaxExponent = std::max(gm->CurrentMaxExponent, tier);
    survivor->transform()->SetPosition(at);
    gm->MergeCount += 1;
    Board->ShowMergeEffect(at, tier);
    // The count already includes this merge, so later merges pay more. Two fruits of tier 0 give
    // tier 1: as the first merge that is 1 * 2 = 2 points, as the fifth 5 * 2 = 10.
    gm->OnIncreaseScore.Raise(gm->MergeCount * (tier + 1));
    survivor->ClearMergedAfter(0.05f);

    // Out of the board's list at once, back to the pool a moment later: never during the
    // contact report that caused it.
    removed->IsMerged = true;
    Board->RemoveFruit(removed);
    removed->DespawnAfter(0.05f);
}

}  // namespace games
