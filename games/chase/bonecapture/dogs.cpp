/*
 * Drives both dogs, by stick or bot, through moving, taking and stealing the bone, slows, stuns
 * and scoring. The sides share one base class and talk through the game manager's paired red and
 * blue events, which Start subscribes to and small helpers choose between. Update runs the steps
 * in a fixed order, with their countdowns kept in fields. Running frames, stun effects and the
 * handover after a theft are coroutines beside it.
 */
#include "games/chase/bonecapture/dogs.h"

#include <cmath>

#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "games/chase/bonecapture/game_manager.h"
#include "games/common/contact_names.h"
#include "games/common/frame_loop.h"

namespace games {

using engine::Vector2;
using framework::SideEnum;

// ---- joysticks ---------------------------------------------------------------------------

void BoneCapture_RedJoyStick::Start() {
    BoneCapture_JoyStick::Start();
    if (auto* gm = BoneCapture_GameManager::Instance())
        subs_.Add(gm->OnJoyStick, static_cast<FixedJoystick*>(this), &FixedJoystick::OnJoyStick);
}

void BoneCapture_BlueJoyStick::Start() {
    BoneCapture_JoyStick::Start();
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnStartCountdown, this, &BoneCapture_BlueJoyStick::OnStartingCountdown);
}

void BoneCapture_BlueJoyStick::OnStartingCountdown() {
    // Each countdown calls this, so joined_ keeps the handler from being added twice. Against the
    // bot the stick is not joined to OnJoyStick.
    if (!framework::GameConfig::IsPVPMode() || joined_) return;
    if (auto* gm = BoneCapture_GameManager::Instance()) {
        subs_.Add(gm->OnJoyStick, static_cast<FixedJoystick*>(this), &FixedJoystick::OnJoyStick);
        joined_ = true;
    }
}

// ---- BoneCapture_Dog ---------------------------------------------------------------------

void BoneCapture_Dog::Start() {
    gm_ = BoneCapture_GameManager::Instance();
    if (!gm_) return;
    const bool red = side_ == SideEnum::Red;
    subs_.Add(red ? gm_->OnIsRedStunned : gm_->OnIsBlueStunned, this, &BoneCapture_Dog::OnStunned);
    subs_.Add(red ? gm_->OnIsRedSlowed : gm_->OnIsBlueSlowed, this, &BoneCapture_Dog::OnSlowed);
    subs_.Add(*Carry(true), this, &BoneCapture_Dog::OnHaveBone);
    subs_.Add(*Check(true), this, &BoneCapture_Dog::OnCheckBone);
    subs_.Add(gm_->OnIsHaveBoneFist, this, &BoneCapture_Dog::OnHaveBoneFist);
    subs_.Add(*Robbed(true), this, &BoneCapture_Dog::OnRobBoneSound);
    subs_.Add(gm_->OnNewGame, this, &BoneCapture_Dog::OnManagerNewGame);
}

engine::Event<bool>* BoneCapture_Dog::Carry(bool mine) const {
    // True when the event wanted is red's: for the blue dog asking about the other side, false ==
    // false gives true. The three helpers below choose alike.
    const bool red = (side_ == SideEnum::Red) == mine;
    return red ? &gm_->OnIsRedHaveBone : &gm_->OnIsBlueHaveBone;
}
engine::Event<bool>* BoneCapture_Dog::Check(bool mine) const {
    const bool red = (side_ == SideEnum::Red) == mine;
    return red ? &gm_->OnIsCheckBoneRed : &gm_->OnIsCheckBoneBlue;
}
engine::Event<bool>* BoneCapture_Dog::Stun(bool mine) const {
    const bool red = (side_ == SideEnum::Red) == mine;
    return red ? &gm_->OnIsRedStunned : &gm_->OnIsBlueStunned;
}
engine::Event<bool>* BoneCapture_Dog::Robbed(bool mine) const {
    const bool red = (side_ == SideEnum::Red) == mine;
    return red ? &gm_->OnIsRedRobBoneSound : &gm_->OnIsBlueRobBoneSound;
}

void BoneCapture_Dog::OnSlowed(bool value) {
    IsSlowed = value;
    Play(TiengChayVaoVungNuoc);
}

void BoneCapture_Dog::OnRobBoneSound(bool value) {
    if (value) Play(TiengBiDoiThuBat);
}

void BoneCapture_Dog::Play(engine::AudioClip* clip) {
    if (!PlaysSounds()) return;
    if (auto* sound = framework::SoundManager::Instance()) sound->PlayEffect(clip, 1, 1);
}

Vector2 BoneCapture_Dog::Stick() const {
    return DogJoyStick ? DogJoyStick->NormalizeJoyStickDragVector : Vector2(0, 0);
}

void BoneCapture_Dog::Update() {
    if (!gm_ || !Running()) return;
    if (!BotStep()) {
        MoveStep();
        FaceStep();
    }
    PickUpStep();
    StealStep();
    // Comes after the movement steps: for the bot it replaces the agent speed BotStep has just
    // set, and for a stick dog the new Speed is used from the next frame.
    SlowStep();
    StartCoroutine(StunAnimation());
    ScoreStep();
}

void BoneCapture_Dog::MoveStep() {
    const Vector2 v = Stick();
    if (!IsStunned) {
        if (SelfRigidbody) SelfRigidbody->SetVelocity(v * Speed);
        return;
    }
    if (SelfRigidbody) SelfRigidbody->SetVelocity({0, 0});
    float& clock = StunClock();
    clock -= engine::Time::DeltaTime();
    if (clock <= 0) {
        IsStunned = false;
        clock = 2;
        OnStunEnded(v);
    }
}

void BoneCapture_Dog::FaceStep() {
    const Vector2 v = Stick();
    if (v == Vector2(0, 0) || IsStunned) {
        IsCanRunAnimation = false;
        return;
    }
    // With x first, atan2 measures clockwise from up: stick (1, 0) gives 90, and the negated angle
    // turns the dog a quarter clockwise.
    RotatioZ = std::atan2(v.x, v.y) * engine::Mathf::Rad2Deg;
    transform()->SetEulerAngles({0, 0, -RotatioZ});
    IsCanRunAnimation = true;
    StartRunning(1);
    TimePlaySound += engine::Time::DeltaTime();
    if (TimePlaySound >= 1) {
        Play(TiengChay);
        TimePlaySound = 0;
    }
}

void BoneCapture_Dog::StartRunning(float period) {
    // One loop at a time: while it runs, further calls and their period are ignored.
    if (!IsRoutineRunning(running_)) running_ = StartCoroutine(MoveAnimation(period));
}

void BoneCapture_Dog::PickUpStep() {
    if (!IsCheckBone || IsHaveBone || !Bone) return;
    if (Vector2::Distance(Vector2(transform()->Position()), Vector2(Bone->Position())) >= 0.4f)
        return;
    gm_->OnCatchBone.Raise(transform());
    Check(false)->Raise(false);
    Carry(true)->Raise(true);
    IsCheckBone = false;
    gm_->OnIsHaveBoneFist.Raise(true);
}

void BoneCapture_Dog::StealStep() {
    TimeCountDownRobBone += engine::Time::DeltaTime();
    // The clock runs on past 2.5 while the dogs are apart, so a meeting 4 seconds after the last
    // attempt triggers one at once, and the next must wait until 6.5. It is reset even when
    // RobBone turns the attempt down.
    if (!OtherDog || TimeCountDownRobBone < 2.5f) return;
    if (Vector2::Distance(Vector2(transform()->Position()), Vector2(OtherDog->Position())) >= 1.0f)
        return;
    StartCoroutine(RobBone());
    TimeCountDownRobBone = 0;
}

engine::Routine BoneCapture_Dog::RobBone() {
    if (IsHaveBone || !IsHaveBondeFist) co_return;
    gm_->OnCatchBone.Raise(transform());
    Carry(true)->Raise(true);
    Play(TiengBatDuocDoiThu);
    co_await engine::Wait(0.3f);
    // The robbed dog loses its claim 0.3 seconds after the thief makes its own, so for that time
    // both count as carriers and the victim cannot steal straight back: its RobBone stops at the
    // IsHaveBone check.
    Carry(false)->Raise(false);
    if (IsHaveBone) {
        Stun(false)->Raise(true);
        Robbed(false)->Raise(true);
    }
}

void BoneCapture_Dog::SlowStep() {
    if (!IsSlowed) {
        Speed = 2;
        return;
    }
    FootPrintStep();
    Speed = 1.5f;
    // A further slow while this runs does not restart the clock, because OnSlowed sets the flag
    // and leaves TimeSlow alone.
    TimeSlow -= engine::Time::DeltaTime();
    if (TimeSlow <= 0) {
        TimeSlow = 2;
        IsSlowed = false;
    }
}

void BoneCapture_Dog::FootPrintStep() {
    TimeCountDownSpawnFootPrints += engine::Time::DeltaTime();
    if (TimeCountDownSpawnFootPrints < 0.3f) return;
    const engine::Vector3 at = BodyTranform ? BodyTranform->Position() : transform()->Position();
    if (FootPrintFrefab)
        framework::PoolingSystem::Spawn(FootPrintFrefab, {at.x - 0.3f, at.y + 2, 0},
                                        engine::Quaternion::identity());
    TimeCountDownSpawnFootPrints = 0;
}

void BoneCapture_Dog::ScoreStep() {
    if (!IsHaveBone) return;
    // Time is counted while carrying and kept on a loss: a dog robbed with 0.4 left scores 0.4
    // seconds after regaining the bone.
    TimeSetScore -= engine::Time::DeltaTime();
    if (TimeSetScore > 0) return;
    gm_->OnInitScore(side_);
    TimeSetScore = 1;
}

engine::Routine BoneCapture_Dog::MoveAnimation(float period) {
    while (IsCanRunAnimation) {
        co_await engine::Wait(period);
        if (!IsCanRunAnimation) break;  // a stop shows no further frame
        engine::SpritePtr frame = NextFrame(MoveAnimationList, AnimationIndex);
        if (BodySpriteRenderer && frame) BodySpriteRenderer->SetSprite(std::move(frame));
    }
}

engine::Routine BoneCapture_Dog::StunAnimation() {
    if (!IsStunned) co_return;
    // IsStunned is read again after a whole pass, so with three effects a pass lasts 0.9 seconds
    // and is finished even if the stun ends midway.
    do {
        for (engine::GameObject* fx : StunFxList) {
            if (fx) fx->SetActive(true);
            co_await engine::Wait(0.3f);
            if (fx) fx->SetActive(false);
        }
    } while (IsStunned);
}

// ---- BoneCapture_Pug ---------------------------------------------------------------------

void BoneCapture_Pug::OnManagerNewGame(bool isNewGame) {
    if (!isNewGame) stopped_ = true;
}

// ---- BoneCapture_Mug ---------------------------------------------------------------------

void BoneCapture_Mug::Start() {
    BoneCapture_Dog::Start();
    Speed = SpeedInit;
    if (Agent) Agent->SetRotation2D(120);
}

void BoneCapture_Mug::OnManagerNewGame(bool isNewGame) {
    IsNewGame = isNewGame;
    if (framework::GameConfig::IsPVPMode()) return;
    if (SelfCollider) SelfCollider->SetIsTrigger(true);
    if (Agent) {
        Agent->SetEnabled(isNewGame);
        Agent->Speed = isNewGame ? SpeedInit : 0;
    }
}

void BoneCapture_Mug::OnTriggerEnter2D(engine::Collider2D* other) {
    if (NameHas(other, "Vaccum")) IsStunned = true;
}

void BoneCapture_Mug::OnStunEnded(Vector2 stick) {
    // MoveStep zeroed the velocity earlier in this frame, so this sets the dog in motion at once
    // instead of a frame later.
    if (SelfRigidbody) SelfRigidbody->SetVelocity(stick * Speed);
}

void BoneCapture_Mug::SlowStep() {
    // The base step sets Speed to 2 when not slowed, which would overwrite SpeedInit, so it is
    // skipped then.
    if (!IsSlowed) return;
    BoneCapture_Dog::SlowStep();
    // Overrides even the 0 that BotStep sets for a stun, so a stunned bot keeps walking while
    // slowed.
    if (Agent) Agent->Speed = 1.5f;
    if (!IsSlowed) {
        Speed = SpeedInit;
        if (Agent) Agent->Speed = SpeedInit;
    }
}

}  // namespace games
