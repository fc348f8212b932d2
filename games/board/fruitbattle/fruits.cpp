/*
 * Carries a fruit from hanging to bursting. SetFruit readies a pooled fruit with its collider off;
 * a finger or the bot's slide moves it sideways, and DropFruit turns on collider and gravity and
 * has the manager allow the next one. When two fruits of one tier touch, CheckMerge grows one in
 * place and throws the other, which leaves its board's list, jumps away and bursts, and only then
 * are the points counted. IsDrop separates holding from falling, and IsMerged keeps a pair from
 * merging twice.
 */
#include "games/board/fruitbattle/fruits.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/format.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/tween_shortcuts.h"
#include "framework/game_config.h"
#include "framework/pooling_system.h"
#include "framework/touch_controller.h"
#include "games/board/fruitbattle/boards.h"
#include "games/board/fruitbattle/game_manager.h"
#include "games/common/contact_names.h"

namespace games {

using engine::Vector2;
using engine::Vector3;
using framework::GameConfig;
using framework::PoolingSystem;
using framework::TouchController;

namespace {
FruitBattle_GameManager* Gm() {
    return FruitBattle_GameManager::Instance();
}
}  // namespace

// ---- wiring -------------------------------------------------------------------------------

void FruitBattle_Fruit::Start() {
    if (auto* gm = Gm()) subs_.Add(gm->OnEndGame, this, &FruitBattle_Fruit::OnEndGame);
    Subscribe();
}

// Every started fruit of the side hears these, dropped ones included, as a drop does not
// unsubscribe. That is why each of the three handlers checks IsDrop.
void FruitBattle_Fruit::SubscribeTouches(bool redHalf) {
    auto* touch = TouchController::Instance();
    if (!touch) return;
    if (redHalf) {
        subs_.Add(touch->OnStartTouching_RedSide, this, &FruitBattle_Fruit::OnStartTouching);
        subs_.Add(touch->OnTouching_RedSide, this, &FruitBattle_Fruit::OnTouching);
        subs_.Add(touch->OnStopTouching_RedSide, this, &FruitBattle_Fruit::OnStopTouching);
    } else {
        subs_.Add(touch->OnStartTouching_BlueSide, this, &FruitBattle_Fruit::OnStartTouching);
        subs_.Add(touch->OnTouching_BlueSide, this, &FruitBattle_Fruit::OnTouching);
        subs_.Add(touch->OnStopTouching_BlueSide, this, &FruitBattle_Fruit::OnStopTouching);
    }
}

void FruitBatlle_RedFruit::Subscribe() {
    SubscribeTouches(true);
}

void FruitBattle_FruitBlue::Subscribe() {
    // The mode is read once, when the fruit subscribes: it follows either fingers or the bot, not
    // both.
    if (GameConfig::IsPVPMode()) {
        SubscribeTouches(false);
    } else if (auto* gm = Gm()) {
        subs_.Add(gm->OnBotDropFruit, this, &FruitBattle_FruitBlue::OnBotDropFruit);
    }
}

// ---- a new held fruit -----------------------------------------------------------------------

void FruitBattle_Fruit::SetFruit(int exponent, FruitBattle_Player* board,
                                 engine::LineRenderer* aimLine, bool isRed) {
    IsRed = isRed;
    if (Rigid) {
        // Undoes the freeze that OnEndGame leaves on the body.
        Rigid->SetConstraints(engine::RigidbodyConstraints2D::None);
        Rigid->SetGravityScale(0);
        // A pooled fruit comes back from its throw with whatever speed it had: the held
        // fruit hangs still.
        Rigid->SetVelocity({0, 0});
        Rigid->SetAngularVelocity(0);
    }
    // A thrown fruit can come back from the pool with both flags set; left so, it could neither be
    // moved nor merge.
    IsMerged = IsDrop = false;
    if (Collider) Collider->SetEnabled(false);
    GravityScaleValue = 0;
    Player = board;
    Exponent = exponent;
    AimLine = aimLine;
    ShowTrajectory();
    // Needs Player and Exponent from above, and gives the picture the size that RadiusFruit is
    // read from: a width of 120 makes 60.
    ApplyPicture();
    RadiusFruit = FruitImage ? FruitImage->rectTransform()->Size().x * 0.5f : 0;
    if (Collider) {
        Collider->SetRadius(RadiusFruit);
        Collider->SetOffset(
            {0, static_cast<float>(board ? board->GetOffSetColliderList(exponent) : 0)});
    }
    // OnTouching takes Ratio as the left bound and its negative as the right, so it has to be
    // below zero for the fruit to move: -400 with a radius of 60 lets x run between -340 and 340.
    Ratio =
        (board && board->BorderRight ? board->BorderRight->LocalPosition().x : 0) + kBorderMargin;
    if (TrajectoryPosition_1) TrajectoryPosition_1->SetLocalPosition({0, -RadiusFruit, 0});
    SetColorTrajectory();
}

void FruitBattle_Fruit::ApplyPicture() {
    if (!FruitImage || !Player) return;
    FruitImage->SetSprite(Player->GetFruitSpriteList(Exponent));
    FruitImage->SetNativeSize();
    FruitImage->SetColor(FruitImage->GetColor().WithAlpha(1));
}

void FruitBattle_Fruit::ShowTrajectory() {
    auto* gm = Gm();
    if (!AimLine || !gm) return;
    AimLine->SetEnabled(gm->IsCanTouch);
    // HideTrajectory leaves the line without points, and SetTrajectoryPosition writes only to a
    // line that has some.
    AimLine->SetPositionCount(2);
}

void FruitBattle_Fruit::HideTrajectory() {
    if (!AimLine || AimLine->PositionCount() == 0) return;
    AimLine->SetPosition(0, {5000, 5000, 0});
    AimLine->SetPosition(1, {5000, 5000, 0});
    AimLine->SetPositionCount(0);
    AimLine->SetEnabled(false);
}

void FruitBattle_Fruit::SetColorTrajectory() {
    if (!AimLine || !Player) return;
    const engine::Color c = Player->GetColorLineTopList(Exponent);
    AimLine->SetColors(c, c);
}

void FruitBattle_Fruit::SetTrajectoryPosition() {
    if (!TrajectoryPosition_1) return;
    const Vector3 origin = TrajectoryPosition_1->Position();
    const Vector2 down = IsRed ? Vector2(0, -1) : Vector2(0, 1);
    engine::Physics2D::RaycastAll(Vector2(origin), down, hits_, kAimLength);
    // The nearest hit below, passing over the overflow lines and the fruit itself.
    float end = kNoHitY;
    // Negative means that no hit has counted yet. From y 3, hits at 1 and -2 are 2 and 5 away, so
    // the line ends at 1; with no hit it ends at kNoHitY.
    float best = -1;
    for (const engine::RaycastHit2D& h : hits_) {
        if (!h.Collider || h.Collider->gameObject() == gameObject() || NameHas(h.Collider, "Mid"))
            continue;
        const float d = std::fabs(h.Point.y - origin.y);
        if (best < 0 || d < best) {
            best = d;
            end = h.Point.y;
        }
    }
    if (AimLine && AimLine->PositionCount() > 0) {
        AimLine->SetPosition(0, {origin.x, origin.y, 0});
        AimLine->SetPosition(1, {origin.x, end, 0});
    }
}

// ---- holding and dropping -----------------------------------------------------------------

void FruitBattle_Fruit::OnStartTouching(Vector2) {
    auto* gm = Gm();
    // Only a touch that begins while the fruit is held marks it. A finger already down when the
    // fruit comes can slide it, as OnTouching does not ask for IsTouched, but lifting that finger
    // does not drop it.
    if (!IsDrop && gm && !gm->IsEndGame && gm->IsCanTouch) IsTouched = true;
}

void FruitBattle_Fruit::OnTouching(Vector2 touchPos) {
    auto* gm = Gm();
    if (IsDrop || !gm || gm->IsEndGame || !gm->IsCanTouch || !Player || !Player->TouchTempTransform)
        return;
    engine::Transform* helper = Player->TouchTempTransform;
    // Set in world space and read back in local space, which turns the finger's place into board
    // coordinates whichever way the board is turned.
    helper->SetPosition({touchPos.x, touchPos.y, helper->Position().z});
    const float x = helper->LocalPosition().x;
    // Outside the band the fruit stays where it is: it is not pushed to the edge.
    if (Ratio + RadiusFruit < x && x < -(Ratio + RadiusFruit)) {
        const Vector3 p = transform()->LocalPosition();
        transform()->SetLocalPosition({x, p.y, p.z});
    }
}

void FruitBattle_Fruit::OnStopTouching() {
    auto* gm = Gm();
    if (!gm || gm->IsEndGame || IsDrop || !IsTouched) return;
    DropFruit();
}

void FruitBattle_Fruit::DropFruit() {
    auto* gm = Gm();
    if (gm) gm->OnPlayDropFruitSound.Raise();
    if (Collider) Collider->SetEnabled(true);
    GravityScaleValue = IsRed ? 1 : -1;
    if (Rigid) Rigid->SetGravityScale(static_cast<float>(GravityScaleValue));
    IsDrop = true;
    // Runs on the manager, so the wait for the next fruit does not depend on what becomes of this
    // one.
    if (gm) gm->StartCoroutine(gm->SetCanSpawn(IsRed));
    HideTrajectory();
    IsTouched = false;
}

void FruitBattle_FruitBlue::OnBotDropFruit(float timeMove) {
    auto* gm = Gm();
    // IsDrop alone is not enough: a held fruit put away by DespawnAllFruit still has it false and
    // still hears the bot, so an inactive one is turned away.
    if (IsDrop || !gm || gm->IsEndGame || !Player || !gameObject()->ActiveInHierarchy()) return;
    // The target is read once, as the slide begins; a fruit that rolls on below is not followed.
    const float x = Player->GetPosFruit(Exponent).x;
    BotMove = engine::Tween::LocalMoveX(transform(), x, timeMove)
                  .SetEase(engine::Ease::Linear)
                  .OnComplete([this] {
                      // The match may have ended during the slide.
                      auto* g = Gm();
                      if (!IsDrop && g && !g->IsEndGame) DropFruit();
                  });
}

void FruitBattle_Fruit::OnEndGame() {
    if (auto* gm = Gm()) gm->IsEndGame = true;
    if (Rigid) Rigid->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
}

// ---- per frame --------------------------------------------------------------------------

void FruitBattle_Fruit::Update() {
    auto* gm = Gm();
    if (gm && gm->IsGamePlaying && !IsDrop) SetTrajectoryPosition();
    CheckSoundCollider();
}

void FruitBattle_Fruit::CheckSoundCollider() {
    const Vector2 p = Vector2(transform()->Position());
    MoveDistanceQueue.Enqueue((p - CacheLastPosition).Magnitude());
    CacheLastPosition = p;
    const float dt = engine::Time::DeltaTime();
    if (!CacheCollisionSound || dt <= 0) return;
    // The average speed over the stored frames: distances adding up to 1 unit over 10 frames of
    // 0.02 s give 1 / 0.02 / 10 = 5 units a second. The latest frame's time stands for all of
    // them.
    const float speed = MoveDistanceQueue.Sum() / dt / FrameCountForCachingDistance;
    if (speed > TriggerVelocityToPlaySound) {
        // A collision stays pending until the speed passes the threshold, then sounds once.
        CacheCollisionSound = false;
        if (auto* gm = Gm()) gm->OnColliderSound.Raise();
    }
}

// ---- merging and throwing ---------------------------------------------------------------

void FruitBattle_Fruit::OnCollisionEnter2D(engine::Collision2D& collision) {
    CacheCollisionSound = true;
    CheckMerge(collision.gameObject());
}

void FruitBattle_Fruit::OnCollisionStay2D(engine::Collision2D& collision) {
    // A pair can be refused when it first touches, while one of them is still flagged as merged,
    // so a lasting contact is checked again.
    CheckMerge(collision.gameObject());
}

void FruitBattle_Fruit::CheckMerge(engine::GameObject* other) {
    auto* gm = Gm();
    if (IsMerged || !gm || !gm->IsGamePlaying || !other) return;
    auto* fruit = other->GetComponent<FruitBattle_Fruit>();
    if (!fruit || fruit->Exponent != Exponent || fruit->IsMerged) return;
    // Both fruits of a pair can get the callback. The first call does the whole merge, and by the
    // second the thrown fruit is flagged, so the pair merges once.
    IsMerged = true;
    // The higher one stays and grows (on equal heights, the other).
    FruitBattle_Fruit* kept =
        transform()->Position().y > other->transform()->Position().y ? this : fruit;
    FruitBattle_Fruit* thrown = kept == this ? fruit : this;
    kept->MergeFruit();
    thrown->DesSpawnFruit(thrown);
}

void FruitBattle_Fruit::MergeFruit() {
    auto* gm = Gm();
    if (gm) gm->OnPlayMergeSound.Raise();
    PosCollision = Vector2(transform()->Position());
    // Raised before ResetFruit, which looks up the picture by tier. Past the end of the table the
    // last picture stays.
    ++Exponent;
    ResetFruit();
    transform()->SetPosition({PosCollision.x, PosCollision.y, 0});
    SetComboAndEffectScore();
    StartCoroutine(DelaySetIsMerge());
}

void FruitBattle_Fruit::ResetFruit() {
    ApplyPicture();
    // RadiusFruit keeps its spawn value: only the collider grows.
    if (Collider && FruitImage) {
        Collider->SetRadius(FruitImage->rectTransform()->Size().x * 0.5f);
        Collider->SetOffset(
            {0, static_cast<float>(Player ? Player->GetOffSetColliderList(Exponent) : 0)});
    }
    transform()->SetLocalScale({1, 1, 1});
    // Both boards draw their new fruits from this: once a merge first reaches tier 4, either can
    // spawn tiers 0 to 3.
    if (auto* gm = Gm()) gm->CurrentMaxExponent = std::max(gm->CurrentMaxExponent, Exponent);
}

engine::Routine FruitBattle_Fruit::DelaySetIsMerge() {
    // When the kept fruit is the one that CheckMerge flagged, this is how long it refuses another
    // merge.
    co_await engine::Wait(kMergeGuardSeconds);
    IsMerged = false;
}

void FruitBatlle_RedFruit::SetComboAndEffectScore() {
    if (auto* gm = Gm()) ++gm->MergeCountRed;
    if (Player) Player->SpawnMergeEffect(transform(), Exponent);
}

void FruitBattle_FruitBlue::SetComboAndEffectScore() {
    if (auto* gm = Gm()) ++gm->MergeCountBlue;
    if (Player) Player->SpawnMergeEffect(transform(), Exponent);
}

void FruitBattle_Fruit::DesSpawnFruit(FruitBattle_Fruit* thrown) {
    if (!thrown) return;
    if (auto* gm = Gm()) gm->OnPlayThrowSound.Raise();
    thrown->IsMerged = true;
    // Once out of the list, the fruit is no longer a target for the bot or cleared with the board.
    if (thrown->Player) thrown->Player->RemoveFruitFormList(thrown);
    if (thrown->Collider) thrown->Collider->SetEnabled(false);
    const int a = engine::Random::Range(-100, 100);
    // The jump's end point is in the parent's coordinates, so the parent is changed before the
    // jump starts, with the fruit keeping its world position.
    engine::Transform* t = thrown->transform();
    if (thrown->Player && thrown->Player->ParentFruit)
        t->SetParent(thrown->Player->ParentFruit, true);
    // The throw is the tween's alone: nothing of the fall carries it on.
    if (thrown->Rigid) {
        thrown->Rigid->SetGravityScale(0);
        thrown->Rigid->SetVelocity({0, 0});
    }
    // One random number shifts both axes: with 30, red's fruit goes to x 30 and y kThrowDistance +
    // 30, blue's to x 30 and y 30 - kThrowDistance.
    const float y = (thrown->IsRed ? kThrowDistance : -kThrowDistance) + static_cast<float>(a);
    engine::Tween::LocalJump(t, {static_cast<float>(a), y, 0}, 1, 1, kThrowSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([thrown] {
            // The burst reads the fruit's place and tier, so it comes before the fruit returns to
            // the pool.
            thrown->SpawnCrushedFruitEffect();
            PoolingSystem::Despawn(thrown->gameObject());
        });
}

// The merge count is read at landing, so merges made during the throw add to it: five merges and a
// thrown tier 2 give 5 * 3 = 15. Without a burst object nothing is scored.
void FruitBattle_Fruit::SpawnCrushedFruitEffect() {
    auto* effect = PoolingSystem::Spawn<FruitBattle_CrushedFruitEffect>(CrushedFruitEffect);
    auto* gm = Gm();
    if (!effect || !gm) return;
    if (Player && Player->ParentFruit) effect->transform()->SetParent(Player->ParentFruit, false);
    effect->transform()->SetPosition(transform()->Position());
    effect->transform()->SetLocalScale({1, 1, 1});
    effect->transform()->SetEulerAngles({0, 0, IsRed ? 0.0f : 180.0f});
    // The side's merges so far, times the thrown tier's place in the list.
    const int score = (IsRed ? gm->MergeCountRed : gm->MergeCountBlue) * (Exponent + 1);
    if (Player)
        effect->SetEffect(Player->GetCrushedFruitSpriteList(Exponent),
                          Player->GetWaterFruitSpriteList(Exponent), score, kBurstFade, IsRed);
    gm->OnSetScore(IsRed, score);
}

// ---- the burst ----------------------------------------------------------------------------

void FruitBattle_CrushedFruitEffect::SetEffect(engine::SpritePtr fruitImage,
                                               engine::SpritePtr waterImage, int score,
                                               float timeFade, bool isRed) {
    // A burst from the pool still has the alpha of 0 that its last fade left.
    for (engine::Image* img : {FruitImage, WaterImage})
        if (img) {
            img->transform()->SetLocalEulerAngles({0, 0, 0});
            img->SetColor(img->GetColor().WithAlpha(1));
        }
    if (Score) Score->SetColor(Score->GetColor().WithAlpha(1));
    if (FruitImage) {
        FruitImage->SetSprite(std::move(fruitImage));
        FruitImage->SetNativeSize();
    }
    if (WaterImage) {
        WaterImage->SetSprite(std::move(waterImage));
        WaterImage->SetNativeSize();
    }
    if (Score) {
        Score->SetText(engine::Format("-{0}", score));
        // The colour of the side that is hit.
        Score->SetColor((isRed ? Blue : Red).WithAlpha(1));
    }
    for (engine::Image* img : {FruitImage, WaterImage})
        if (img) {
            img->transform()->SetLocalEulerAngles(
                {0, 0, static_cast<float>(engine::Random::Range(60, 120))});
            engine::Tween::Fade(img, 0, timeFade).SetEase(engine::Ease::Linear);
        }
    // The images fade over the same time, so they are gone too when the end of the score's fade
    // returns the burst to the pool.
    if (Score)
        engine::Tween::Fade(Score, 0, timeFade).SetEase(engine::Ease::Linear).OnComplete([this] {
            PoolingSystem::Despawn(gameObject());
        });
}

}  // namespace games
