/*
 * Runs a timed hazard match whose parts talk mainly through the events of one manager, which they
 * look up in Start. OnStartGame starts two endless coroutines, one announcing strikes and one
 * choosing targets for the saw. A strike shows warnings at once and opens colliders later; in
 * between, OnSpawnLightning makes the bots read those warnings and walk. Trigger events cost the
 * figures health, and a figure that goes out reports it to the counter, which settles the result
 * and passes on the raising of OnEndGame. The delays in blocks, markers and schedule are separate
 * constants that must be kept in step.
 */
#include "challenges/gromax/level_5.h"

#include <cmath>

#include "engine/format.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/time.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "games/common/contact_names.h"

namespace challenges {

using engine::Vector2;
using L5Block = GromaxChallenge_Level_5_Block;
using Manager5 = GromaxChallenge_Level_5_GameManager;

namespace {
// SetNativeSize resizes the image to the new sprite, so strike frames of different sizes really
// grow on screen. A null image or sprite leaves the old picture and size in place.
void ShowSprite(engine::Image* image, const engine::SpritePtr& sprite) {
    if (!image || !sprite) return;
    image->SetSprite(sprite);
    image->SetNativeSize();
}
}  // namespace

// ---- blocks ----------------------------------------------------------------------------

void L5Block::Awake() {
    SelfRectTransform = gameObject()->rectTransform();
}

// The block changes its neighbours directly rather than through their own SetWarning, so a warning
// spreads one step and does not run on across the board. Hiding returns before any timer is
// started.
void L5Block::SetWarning(bool set) {
    if (Warning) Warning->SetActive(set);
    for (L5Block* near : BlockNearList)
        if (near && near->Warning) near->Warning->SetActive(set);
    if (!set) return;
    // Each timer runs on the block whose collider it switches, so one strike opens the block and
    // its neighbours together.
    for (L5Block* near : BlockNearList)
        if (near) near->StartCoroutine(near->ActiveCollider(3));
    StartCoroutine(ActiveCollider(3));
}

// Opens the collider for half a second after the delay. With 3 seconds it is on from 3.0 to 3.5,
// which is why Strike hides the warning after 3.5.
engine::Routine L5Block::ActiveCollider(float seconds) {
    co_await engine::Wait(seconds);
    if (SelfCircleCollider2D) SelfCircleCollider2D->SetEnabled(true);
    co_await engine::Wait(0.5f);
    if (SelfCircleCollider2D) SelfCircleCollider2D->SetEnabled(false);
}

engine::Routine L5Block::HideWarning(float seconds) {
    co_await engine::Wait(seconds);
    SetWarning(false);
}

// ---- markers ---------------------------------------------------------------------------

void GromaxChallenge_Level_5_Lightning::SetData() {
    // A marker from the pool may still show the last strike frame of its previous use, so the
    // first picture and its size are put back before the count starts.
    ShowSprite(SelfImage, InitSprite);
    StartCoroutine(ChangeTimeText());
}

engine::Routine GromaxChallenge_Level_5_Lightning::ChangeTimeText() {
    const char* counts[] = {"III", "II", "I"};
    // Three steps of one second make the count end at 3 seconds, when the block colliders open. A
    // change in the number of steps or in their length needs the same change in SetWarning.
    for (const char* c : counts) {
        if (TimeText) TimeText->SetText(c);
        co_await engine::Wait(1);
    }
    if (TimeText) TimeText->SetText("");
    if (auto* s = framework::SoundManager::Instance(); s && Explosion)
        s->PlayEffect(Explosion, 1, 1, -1, "");
    // The frames run as a coroutine of their own, and this one ends here.
    StartCoroutine(DestroyAnimation(0.1f));
}

// Shows one frame per interval, then holds the last for one more interval before the marker
// returns to the pool. With 4 frames at 0.1 s the changes fall at 0, 0.1, 0.2 and 0.3 and the
// marker goes at 0.4, about 3.4 s after SetData and before the next round. An empty list skips
// straight to the final wait.
engine::Routine GromaxChallenge_Level_5_Lightning::DestroyAnimation(float seconds) {
    IndexDestroySpriterender = 0;
    IsCanRunAnimation = true;
    const int n = static_cast<int>(DestroySpriteList.size());
    // Clearing IsCanRunAnimation from elsewhere ends the frames early, but the marker is still
    // given back below.
    while (IsCanRunAnimation) {
        if (IndexDestroySpriterender >= n) break;
        ShowSprite(SelfImage, DestroySpriteList[IndexDestroySpriterender]);
        ++IndexDestroySpriterender;
        // The step that shows the last picture also gives the marker back.
        if (IndexDestroySpriterender >= n) break;
        co_await engine::Wait(seconds);
    }
    IsCanRunAnimation = false;
    co_await engine::Wait(seconds);
    framework::PoolingSystem::Despawn(gameObject());
}

// ---- strikes ---------------------------------------------------------------------------

void GromaxChallenge_Level_5_SpawnLightning::Start() {
    manager_ = Manager5::Of(this);
    if (manager_) {
        subs_.Add(manager_->OnStartGame, this,
                  &GromaxChallenge_Level_5_SpawnLightning::OnStartGame);
        subs_.Add(manager_->OnEndGame, this, &GromaxChallenge_Level_5_SpawnLightning::OnEndGame);
    }
    // Two strikes a round need two blocks; with fewer the second strike is left out
    // rather than searched for ever.
    if (BlockList.size() < 2)
        engine::Debug::LogError(engine::Format(
            "GromaxChallenge_Level_5_SpawnLightning: {0} blocks to strike, two are needed; the "
            "second strike of each round is left out",
            BlockList.size()));
    framework::PoolingSystem::Preload(Lightning, 4, transform());
    framework::PoolingSystem::Preload(Bomb, 4, transform());
}

void GromaxChallenge_Level_5_SpawnLightning::OnStartGame(bool) {
    // The handle guards against a repeated start event, which would otherwise run two schedules
    // side by side and double the strikes.
    if (!schedule_) schedule_ = StartCoroutine(SpawnLightning());
}

void GromaxChallenge_Level_5_SpawnLightning::OnEndGame() {
    // Only the schedule stops. Strikes already announced have coroutines of their own and still
    // play out.
    if (schedule_) StopCoroutine(schedule_);
}

// Puts one marker on one block and starts both halves of the strike: the block's warning and
// timers, and the marker's count. The index is not checked here, so the caller must keep it within
// BlockList.
void GromaxChallenge_Level_5_SpawnLightning::Strike(const engine::Prefab& marker, int index) {
    L5Block* block = BlockList[static_cast<size_t>(index)];
    engine::GameObject* go = framework::PoolingSystem::Spawn(marker);
    auto* l = go ? go->GetComponent<GromaxChallenge_Level_5_Lightning>() : nullptr;
    if (!block || !l) return;
    go->transform()->SetParent(transform(), false);
    go->transform()->SetLocalScale({1, 1, 1});
    block->SetWarning(true);
    // The hiding coroutine runs on this component, apart from the schedule, so ending the game
    // does not leave the warning showing.
    StartCoroutine(block->HideWarning(3.5f));
    // Copying the anchored position works only while the blocks' parent and this object share the
    // same frame, as the template arranges by stretching both over the root.
    go->rectTransform()->SetAnchoredPosition(block->SelfRectTransform->AnchoredPosition());
    l->SetData();
}

engine::Routine GromaxChallenge_Level_5_SpawnLightning::SpawnLightning() {
    const int n = static_cast<int>(BlockList.size());
    for (;;) {
        if (n > 0) {
            // The upper bound is exclusive, so the result is always a valid index.
            const int i = engine::Random::Range(0, n);
            Strike(Lightning, i);
            if (n >= 2) {
                int j = engine::Random::Range(0, n);
                while (j == i) j = engine::Random::Range(0, n);
                Strike(Bomb, j);
            }
        }
        co_await engine::NextFrame();
        // Raised after both strikes have set their warnings, so a bot that asks Warned() sees the
        // whole round and not just the first strike.
        if (manager_) manager_->OnSpawnLightning.Raise();
        // Four seconds outlast the 3.5 s of a warning, so one round's warnings are gone before the
        // next round sets its own.
        co_await engine::Wait(4);
    }
}

// ---- the saw ---------------------------------------------------------------------------

void GromaxChallenge_Level_5_Saw::Start() {
    SelfRectTransform = gameObject()->rectTransform();
    if (auto* m = Manager5::Of(this)) {
        subs_.Add(m->OnStartGame, this, &GromaxChallenge_Level_5_Saw::OnStartGame);
        subs_.Add(m->OnEndGame, this, &GromaxChallenge_Level_5_Saw::OnEndGame);
    }
}

void GromaxChallenge_Level_5_Saw::Update() {
    engine::Vector3 e = transform()->LocalEulerAngles();
    // One full turn a second whatever the frame rate, both before the match starts and after it
    // ends.
    transform()->SetLocalEulerAngles({e.x, e.y, e.z + 360 * engine::Time::DeltaTime()});
}

void GromaxChallenge_Level_5_Saw::OnStartGame(bool) {
    if (!roam_) roam_ = StartCoroutine(RandomMove());
}

void GromaxChallenge_Level_5_Saw::OnEndGame() {
    if (roam_) StopCoroutine(roam_);
}

// Picks a new block after each random pause and glides there. The pause comes first in the loop,
// so the paths that continue still yield and cannot spin within one frame.
engine::Routine GromaxChallenge_Level_5_Saw::RandomMove() {
    for (;;) {
        co_await engine::Wait(engine::Random::Range(0.25f, 1.0f));
        // The old glide must end before a new one starts, or two tweens would set the same
        // position.
        MoveTween.Kill();
        if (BlockList.empty()) continue;
        engine::RectTransform* to = BlockList[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(BlockList.size())))];
        if (!to) continue;
        const Vector2 target{to->AnchoredPosition().x, to->AnchoredPosition().y + OffsetBoard};
        const float d = (target - SelfRectTransform->AnchoredPosition()).Magnitude();
        // Dividing the distance by 150 gives a constant speed of 150 units a second. A
        // neighbouring block 230 away takes about 1.53 s, longer than the longest pause, so the
        // saw usually turns off before it arrives.
        MoveTween = engine::Tween::AnchorPos(SelfRectTransform, target, d / 150)
                        .SetEase(engine::Ease::Linear);
    }
}

// ---- figures ---------------------------------------------------------------------------

void GromaxChallenge_Level_5_Player::Start() {
    manager_ = Manager5::Of(this);
    // Only bots listen for strikes. IsPlayer is read once here, so it must be set before Start
    // runs.
    if (manager_ && !IsPlayer)
        subs_.Add(manager_->OnSpawnLightning, this,
                  &GromaxChallenge_Level_5_Player::OnSpawnLightning);
}

void GromaxChallenge_Level_5_Player::Update() {
    if (!CanMove) return;
    const Vector2 p = Position();
    // A bot is moved by its tween, so here only its health bar has to catch up with it.
    if (!IsPlayer) {
        if (HPBarBG) HPBarBG->SetAnchoredPosition({p.x, p.y + 80});
        return;
    }
    const Vector2 v = JoyStick ? JoyStick->NormalizeJoyStickDragVector : Vector2{0, 0};
    // A drag of practically zero length counts as standing still, which also keeps Turn from
    // getting a vector without direction.
    if (v.SqrMagnitude() < 1e-10f) {
        Stand();
        return;
    }
    const Vector2 at = p + v * (Speed * engine::Time::DeltaTime());
    SelfRectTransform->SetAnchoredPosition(at);
    Turn(v);
    if (PlayerName) PlayerName->SetAnchoredPosition({at.x, at.y + 140});
    if (HPBarBG) HPBarBG->SetAnchoredPosition({at.x, at.y + 80});
    StartWalking();
}

// Sends a bot to a random border block without a warning, preferring those more than 45 degrees
// off the direction of the saw. For a bot at (345, 400) and the saw at (115, -60), the block at
// (-345, 400) lies about 63 degrees off and qualifies, while (345, -520) lies about 27 degrees off
// and does not.
void GromaxChallenge_Level_5_Player::OnSpawnLightning() {
    if (HP <= 0 || !CanMove) return;
    MoveTween.Kill();
    const Vector2 own = Position();
    const Vector2 toSaw = Saw ? Saw->AnchoredPosition() - own : Vector2{0, 0};
    // Unwarned border blocks away from the saw; failing those, any unwarned border block.
    Vector2 candidates[64];
    int n = 0, unwarned = 0;
    Vector2 anyUnwarned[64];
    for (L5Block* b : BlockBorderList) {
        // Candidates are a subset of the unwarned blocks, so this one limit of 64 protects both
        // arrays.
        if (!b || b->Warned() || unwarned >= 64) continue;
        const Vector2 at = b->SelfRectTransform->AnchoredPosition();
        const Vector2 p{at.x, at.y + BoardOffset};
        anyUnwarned[unwarned++] = p;
        const Vector2 toBlock = p - own;
        // An angle needs two directions. The block the bot stands on, or a missing saw, counts as
        // 0 degrees, so it can be chosen only through the fallback.
        const bool zero = toBlock.SqrMagnitude() == 0 || toSaw.SqrMagnitude() == 0;
        const float angle = zero ? 0 : Vector2::Angle(toBlock, toSaw);
        if (angle > 45) candidates[n++] = p;
    }
    if (n == 0) {
        if (unwarned == 0) return;  // every border block is warned: stay
        WalkTo(anyUnwarned[engine::Random::Range(0, unwarned)]);
        return;
    }
    WalkTo(candidates[engine::Random::Range(0, n)]);
}

// Walks in a straight line at Speed, so 690 units at 260 a second take about 2.65 s, just inside
// the 3 s of warning. The caller must have killed the previous tween.
void GromaxChallenge_Level_5_Player::WalkTo(Vector2 target) {
    const Vector2 d = target - Position();
    const float len = d.Magnitude();
    // The length check avoids dividing by zero when the target is the present position.
    if (len > 0.00001f) Turn(d / len);
    MoveTween = engine::Tween::AnchorPos(SelfRectTransform, target, Speed > 0 ? len / Speed : 0)
                    .SetEase(engine::Ease::Linear)
                    .OnComplete([this] { Stand(); });
    StartWalking();
}

engine::Routine GromaxChallenge_Level_5_Player::SetCanTrigger(float seconds) {
    co_await engine::Wait(seconds);
    CanTriggerEnter = true;
}

void GromaxChallenge_Level_5_Player::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!(games::NameHas(other, "Block") || games::NameHas(other, "Saw"))) return;
    // An open block collider stays on for 0.5 s and protection lasts 1 s, so overlapping several
    // struck blocks at once costs a single point.
    if (!CanTriggerEnter || HP == 0) return;
    CanTriggerEnter = false;
    --HP;
    // Moves the right edge of the fill: 1 point left gives 40 - 80 = -40, about half the bar, and
    // 0 gives -80. Only the x part changes.
    if (HPBar) HPBar->SetOffsetMax({40.0f * HP - 80, HPBar->OffsetMax().y});
    if (HP == 0) GoOut();
    StartCoroutine(SetCanTrigger(1));
}

void GromaxChallenge_Level_5_Player::OnTriggerExit2D(engine::Collider2D* other) {
    if (HP <= 0 || !games::NameHas(other, "PlayZone")) return;
    // Zero health has to be set before GoOut, because the check above then turns away a further
    // exit event and the figure is reported once.
    HP = 0;
    // Drawn under the board.
    transform()->SetSiblingIndex(1);
    GoOut();
}

// Shared end of both ways out. Callers bring HP to 0 first; clearing CanMove then stops Update and
// the choice of new walks, and the event goes last, when the figure is already out of play.
void GromaxChallenge_Level_5_Player::GoOut() {
    CanMove = false;
    ShowOut();
    MoveTween.Kill();
    if (HPBarBG) HPBarBG->gameObject()->SetActive(false);
    if (SelfCircleCollider2D) SelfCircleCollider2D->SetEnabled(false);
    if (manager_) manager_->OnReducePlayerRemaning.Raise(IsPlayer);
}

// ---- the remaining counter -------------------------------------------------------------

void GromaxChallenge_Level_5_PlayerRemaning::Start() {
    manager_ = Manager5::Of(this);
    if (manager_)
        subs_.Add(manager_->OnReducePlayerRemaning, this,
                  &GromaxChallenge_Level_5_PlayerRemaning::OnReducePlayerRemaning);
}

// Counts down from 3. The first bot out leaves 2 and play goes on, the second leaves 1 and the
// level is won; the player going out loses at any count.
void GromaxChallenge_Level_5_PlayerRemaning::OnReducePlayerRemaning(bool isPlayer) {
    if (!CanSetReduceCarRemaning) return;
    --PlayerRemaning;
    if (PlayerRemaningText) PlayerRemaningText->SetText(engine::Format("{0}/1", PlayerRemaning));
    if (!isPlayer && PlayerRemaning > 1) return;
    // Closes the counter before the result is raised, so figures that go out later change neither
    // the text nor the result.
    CanSetReduceCarRemaning = false;
    RaiseLevelResultOnce(
        this, ended_,
        isPlayer ? framework::SinglePlayerWinEnum::Lose : framework::SinglePlayerWinEnum::Win,
        [this] {
            if (manager_) manager_->OnEndGame.Raise();
        });
}

}  // namespace challenges
