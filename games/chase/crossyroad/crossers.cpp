/*
 * Carries out the hops the buttons ask for and settles what each landing means. A move event
 * starts Hop, which tweens y by one jump, waits for the end and hands the landing to CheckPos:
 * start line, finish, water or plain ground. Trigger contacts arrive independently and can put the
 * crosser on a log, kill it or send it home. Being on a log is kept as nothing but the transform's
 * parent, so the order of re-parenting matters. Finish, wall and death all end in SetFirstPos, and
 * the blue crosser uses the same code mirrored, with its bot paused while it is dead.
 */
#include "games/chase/crossyroad/crossers.h"

#include "engine/ease.h"
#include "framework/sound_manager.h"
#include "games/common/contact_names.h"
#include "games/common/frame_loop.h"

namespace games {

using engine::Vector3;

namespace {

bool Contains(const std::string& name, const char* word) {
    return name.find(word) != std::string::npos;
}

// Rows are 0.72 apart; a hop's end is the sum of float steps, so a landing that means
// the start line may miss it by a rounding error.
constexpr float kSameRow = 0.01f;

void Play(engine::AudioClip* clip) {
    if (auto* sound = framework::SoundManager::Instance()) sound->PlayEffect(clip, 1, 1, -1, "");
}

}  // namespace

// Both bands include their edges. With rows 0.72 apart, hops up from -3.24 land on -2.52, -1.8 and
// then -1.08, in the lower river; -0.36 and 0.36 are dry, and 1.08 is in the upper one.
bool CrossyRoad_InRiver(float y) {
    return (y >= -1.35f && y <= -0.8f) || (y >= 0.8f && y <= 1.35f);
}

// ---- red ----

void CrossyRoad_Red::Start() {
    if (auto* gm = Manager()) subs_.Add(gm->OnRedMove, this, &CrossyRoad_Red::OnMove);
    // The placed position is both the point of return and the start line CheckPos compares with,
    // so it has to be read before the first hop.
    const Vector3 p = transform()->Position();
    FirstPos = {p.x, p.y};
}

void CrossyRoad_Red::OnMove(int direction) {
    StartCoroutine(Hop(direction));
}

bool CrossyRoad_Red::IsRidingLog() const {
    engine::Transform* parent = transform()->Parent();
    return parent && Contains(parent->gameObject()->name(), "Wood");
}

engine::Routine CrossyRoad_Red::Hop(int direction) {
    // Leave the log before hopping: CheckPos looks at the parent on landing, and a log left behind
    // would make a fall into the water pass for a ride.
    if (IsRidingLog()) transform()->SetParent(Parent);
    co_await engine::NextFrame();
    // Must be set before MoveAnimation starts, which otherwise ends at its first check.
    IsActiveAnimation = true;
    StopCoroutine(frames_);  // one set of hop frames at a time
    frames_ = StartCoroutine(MoveAnimation(JumpTime));
    const float y = transform()->Position().y;
    // Each hop overwrites this handle, so it reaches just the newest tween.
    PlayerTween =
        engine::Tween::MoveY(transform(), y + Jump * static_cast<float>(direction), JumpTime)
            .SetEase(engine::Ease::Linear);
    Play(JumpSound);
    // The extra 0.01 s lets the tween finish, so CheckPos gets the final y.
    co_await engine::Wait(JumpTime + 0.01f);
    CheckPos(transform()->Position().y);
}

engine::Routine CrossyRoad_Red::MoveAnimation(float step) {
    for (;;) {
        if (!IsActiveAnimation) co_return;
        if (SelfSprite) SelfSprite->SetSprite(FrameAt(MoveAnimationList, IndexSprite));
        // The index outlives the coroutine: a run stopped midway is continued by the next hop from
        // the following sprite. Wrapping to 0 clears the flag, and the loop ends after one more
        // wait.
        IndexSprite += 1;
        if (IndexSprite >= static_cast<int>(MoveAnimationList.size())) {
            IndexSprite = 0;
            IsActiveAnimation = false;
        }
        co_await engine::Wait(step);
    }
}

void CrossyRoad_Red::CheckPos(float posY) {
    // A hop's wait is not cancelled by death, so it can end during the second the crosser lies
    // dead; that y is no landing.
    if (IsDead) return;
    auto* gm = Manager();
    const bool red = IsRed();
    // At (or behind) its start: no hop back from here.
    if (red ? posY <= FirstPos.y + kSameRow : posY >= FirstPos.y - kSameRow) {
        BlockButtonDown();
        return;
    }
    // Red climbs and blue descends, hence the mirrored comparisons. The return below matters:
    // going on to UnLockButtonDown would undo the block SetFirstPos has just raised.
    if (red ? posY >= EndPosY : posY <= EndPosY) {
        if (gm) {
            if (red)
                gm->SetScore(CrossyRoad_RedScoreEnum::Add, CrossyRoad_BlueScoreEnum::None);
            else
                gm->SetScore(CrossyRoad_RedScoreEnum::None, CrossyRoad_BlueScoreEnum::Add);
        }
        if (red) Play(FinishSound);
        SetFirstPos();
        return;
    }
    // Comes before the river test because Dead blocks both buttons, and unlocking afterwards could
    // free the backward one for a dead crosser.
    UnLockButtonDown();
    if (CrossyRoad_InRiver(posY) && !IsRidingLog()) {
        if (SelfSprite) SelfSprite->SetSprite(DrowningSprite);
        if (red) Play(DrowningSound);
        Dead();
    }
}

void CrossyRoad_Red::OnTriggerEnter2D(engine::Collider2D* other) {
    if (NameHas(other, "Wood") && !IsDead) transform()->SetParent(other->transform());
    if (NameHas(other, "Car")) {
        // Also when already dead: the crash sounds again and the second starts over.
        if (SelfSprite) SelfSprite->SetSprite(CarCrashSprite);
        Play(CarCrashSound);
        Dead();
    }
    if (NameHas(other, "Border")) {
        // Carried into a side wall: straight back to the start, no death.
        StopHop();
        // Off the log before the position is set, or the log would go on carrying the crosser away
        // from its start. The interrupted hop still reaches CheckPos, which finds the start line
        // and merely blocks the backward button again.
        transform()->SetParent(Parent);
        SetFirstPos();
    }
}

void CrossyRoad_Red::Dead() {
    // One death at a time: a second crash 0.4 s after the first moves the return from 1 s to 1.4
    // s, instead of leaving two routines that each send the crosser home.
    StopCoroutine(death_);
    death_ = StartCoroutine(DeadRoutine());
}

engine::Routine CrossyRoad_Red::DeadRoutine() {
    IsDead = true;
    StopHop();
    // Ends the frame loop at its next check, so it doesn't replace the crash or drowning sprite.
    IsActiveAnimation = false;
    BlockButtonWhenDead();
    if (SelfSprite) SelfSprite->SortingOrder = 2;  // under the traffic
    transform()->SetParent(Parent);
    co_await engine::Wait(1);
    SetFirstPos();
}

void CrossyRoad_Red::StopHop() {
    PlayerTween.Kill();
    // A hop asked by the other button while one was in the air drives the same y.
    engine::Tween::Kill(transform());
}

void CrossyRoad_Red::SetFirstPos() {
    IsDead = false;
    // Nothing still in the air carries it away from its start.
    StopHop();
    transform()->SetPosition({FirstPos.x, FirstPos.y, 0});
    IsActiveAnimation = true;
    if (SelfSprite) {
        SelfSprite->SetSprite(FrameAt(MoveAnimationList, 1));
        SelfSprite->SortingOrder = 4;  // over the traffic
    }
    // Back to the flags a button begins with; this also lifts the forward block set by death.
    BlockButtonDown();
    UnLockButtonUp();
}

void CrossyRoad_Red::UnLockButtonUp() {
    if (auto* gm = Manager())
        (IsRed() ? gm->OnUnLockRedButtonUp : gm->OnUnLockBlueButtonUp).Raise();
}

void CrossyRoad_Red::BlockButtonWhenDead() {
    auto* gm = Manager();
    if (!gm) return;
    if (IsRed()) {
        gm->OnBlockRedButtonUp.Raise();
        gm->OnBlockRedButtonDown.Raise();
    } else {
        gm->OnBlockBlueButtonUp.Raise();
        gm->OnBlockBlueButtonDown.Raise();
    }
}

void CrossyRoad_Red::BlockButtonDown() {
    if (auto* gm = Manager())
        (IsRed() ? gm->OnBlockRedButtonDown : gm->OnBlockBlueButtonDown).Raise();
}

void CrossyRoad_Red::UnLockButtonDown() {
    if (auto* gm = Manager())
        (IsRed() ? gm->OnUnLockRedButtonDown : gm->OnUnLockBlueButtonDown).Raise();
}

// ---- blue ----

void CrossyRoad_Blue::Start() {
    if (auto* gm = Manager()) {
        subs_.Add(gm->OnStartGame, this, &CrossyRoad_Blue::OnStartGame);
        subs_.Add(gm->OnGameOver, this, &CrossyRoad_Blue::OnGameOver);
        subs_.Add(gm->OnBlueMove, this, &CrossyRoad_Blue::OnMove);
    }
    const Vector3 p = transform()->Position();
    FirstPos = {p.x, p.y};
    SetDict();
}

void CrossyRoad_Blue::OnEnable() {
    if (auto* gm = Manager()) {
        // Kept apart from subs_ so that disabling drops the car events but not the move and match
        // events.
        carSubs_.Add(gm->OnAddCarList, this, &CrossyRoad_Blue::OnAddCarList);
        carSubs_.Add(gm->OnRemoveCarList, this, &CrossyRoad_Blue::OnRemoveCarList);
    }
}

void CrossyRoad_Blue::OnDisable() {
    carSubs_.Clear();
}

void CrossyRoad_Blue::OnGameOver(bool isGameOver) {
    IsGameOver = isGameOver;
}

void CrossyRoad_Blue::Dead() {
    StopCoroutine(death_);
    death_ = StartCoroutine(BlueDeadRoutine(!framework::GameConfig::IsPVPMode()));
}

engine::Routine CrossyRoad_Blue::BlueDeadRoutine(bool againstTheBot) {
    if (againstTheBot) StopCoroutine(bot_);
    // Awaited inside death_, so a new crash that stops death_ also drops the pending bot restart;
    // the bot resumes once, from its beginning, after the last return to the start.
    co_await DeadRoutine();
    if (againstTheBot) bot_ = StartCoroutine(Bot());
}

}  // namespace games
