/*
 * Turns touches, or a timer for the bot, into swings of a hand that places nails or a hammer that
 * strikes them. The manager's IsMoveUp decides which of the two an actor holds, and IsNewGame
 * whether it may act. A swing reports to the manager through an event when its forward half ends,
 * then rotates back. The bot reuses both swings and differs in what triggers them: touches in a
 * two-player match, its own clock otherwise.
 */
#include "games/reflex/rhythmhammer/actors.h"

#include "engine/random.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "framework/custom_event_manager.h"
#include "framework/touch_controller.h"
#include "games/reflex/rhythmhammer/game_manager.h"

namespace games {

using framework::BotLevel;
using framework::GameConfig;

// ---- player ----

void RhythmHammer_Player::Start() {
    if (auto* gm = RhythmHammer_GameManager::Instance())
        subs_.Add(gm->OnNewGame, this, &RhythmHammer_Player::OnNewGame);
    // Each actor listens to its own half of the screen alone, so one side's touch cannot swing the
    // other's tool.
    if (auto* touch = framework::TouchController::Instance())
        subs_.Add(IsRed() ? touch->OnStartTouching_RedSide : touch->OnStartTouching_BlueSide, this,
                  &RhythmHammer_Player::OnStartTouching);
    if (HitEff) HitEff->SetActive(false);
    // The manager's set-up may have shown the first roles before this actor started.
    OnNewGame();
}

bool RhythmHammer_Player::PlacesNow() const {
    auto* gm = RhythmHammer_GameManager::Instance();
    // Red places while IsMoveUp is true and blue while it is false; the other side hammers.
    // Without a manager the answer is false, which shows the hammer.
    return gm && gm->IsMoveUp == IsRed();
}

void RhythmHammer_Player::OnNewGame() {
    const bool places = PlacesNow();
    if (Hammer) Hammer->SetActive(!places);
    if (Hammer_mid) Hammer_mid->SetActive(!places);
    if (Hand) Hand->SetActive(places);
}

void RhythmHammer_Player::HammerHitOrSpawnNail(engine::Vector2) {
    auto* gm = RhythmHammer_GameManager::Instance();
    if (!gm || !gm->IsNewGame) return;
    if (PlacesNow())
        MoveHand(kPlayerSwing);
    else
        MoveHammer(kPlayerSwing);
}

void RhythmHammer_Player::MoveHand(float duration) {
    auto* gm = RhythmHammer_GameManager::Instance();
    // No swing starts without a nail left or with less than 1 on the manager's timer. MoveHammer
    // checks the timer but not the nails, since those already placed can still be struck.
    if (!gm || gm->QtyNail < 1 || gm->Timer < 1 || !Hand) return;
    // Runs beside the tween with the same duration: for 0.1 s the held nail vanishes at 0.1, as
    // the spawn is raised, and returns at 0.2, when the hand is back.
    StartCoroutine(HideHeldNail(duration));
    handSwing_ = duration;
    engine::Tween::LocalRotate(Hand->transform(), HandNailRotation, duration)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] {
            // The nail is spawned at the end of the forward swing, not at the press. The manager
            // is fetched again because time has passed since the check above.
            if (auto* m = RhythmHammer_GameManager::Instance()) m->OnSpawnNail.Raise();
            engine::Tween::LocalRotate(Hand->transform(), InitHandNailRotation, handSwing_)
                .SetEase(engine::Ease::Linear);
        });
}

engine::Routine RhythmHammer_Player::HideHeldNail(float duration) {
    co_await engine::Wait(duration);
    if (NailObject) NailObject->SetActive(false);
    co_await engine::Wait(duration);
    if (NailObject) NailObject->SetActive(true);
}

void RhythmHammer_Player::MoveHammer(float duration) {
    auto* gm = RhythmHammer_GameManager::Instance();
    if (!gm || gm->Timer < 1 || !Hammer) return;
    hammerSwing_ = duration;
    engine::Tween::LocalRotate(Hammer->transform(), HammerHitRotation, duration)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] {
            // The flash comes before the hit check, so it shows on every completed downswing,
            // whether or not a nail is struck.
            StartCoroutine(FlashHit());
            if (HammerImage && HammerDown) HammerImage->SetSprite(HammerDown);
            // The hit is judged here, at the bottom of the swing, so a press must lead the nail by
            // the swing's duration.
            if (auto* m = RhythmHammer_GameManager::Instance())
                m->OnCheckHammerHit.Raise(HammerTransform);
            engine::Tween::LocalRotate(Hammer->transform(), InitHammerHitRotation, hammerSwing_)
                .SetEase(engine::Ease::Linear)
                .OnComplete([this] {
                    if (HammerImage && HammerUp) HammerImage->SetSprite(HammerUp);
                });
        });
}

engine::Routine RhythmHammer_Player::FlashHit() {
    if (HitEff) HitEff->SetActive(true);
    co_await engine::Wait(kHitFlashSeconds);
    if (HitEff) HitEff->SetActive(false);
}

// ---- bot ----

void RhythmHammer_Bot::Start() {
    // The base start makes the touch subscription and shows the first role; without it the bot
    // would miss both.
    RhythmHammer_Player::Start();
    // The level is read at each countdown, so a choice made after this actor started still counts.
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnStartCountdown, this, &RhythmHammer_Bot::SetBotLevel);
}

void RhythmHammer_Bot::SetBotLevel() {
    switch (GameConfig::BotLevel()) {
        case BotLevel::Easy:
            // Seconds between actions, before the random part. With up to 0.2 either way, Easy's
            // 0.5 for the hammer gives waits from 0.3 to 0.7, and Hard's 0.3 gives 0.1 to 0.5.
            TimerHandModeBot = 0.6f;
            TimerHammerModeBot = 0.5f;
            break;
        case BotLevel::Normal:
            TimerHandModeBot = 0.51f;
            TimerHammerModeBot = 0.4f;
            break;
        case BotLevel::Hard:
            TimerHandModeBot = 0.45f;
            TimerHammerModeBot = 0.3f;
            break;
    }
}

void RhythmHammer_Bot::HammerHitOrSpawnNail(engine::Vector2 touchPosition) {
    // Blue's touches play only in a two-player match.
    if (!GameConfig::IsPVPMode()) return;
    RhythmHammer_Player::HammerHitOrSpawnNail(touchPosition);
}

void RhythmHammer_Bot::Update() {
    auto* gm = RhythmHammer_GameManager::Instance();
    if (GameConfig::IsPVPMode() || !gm || !gm->IsNewGame) return;
    IsCanControll = false;
    ActionBot();
}

void RhythmHammer_Bot::ActionBot() {
    auto* gm = RhythmHammer_GameManager::Instance();
    if (!gm) return;
    // Red is placing, so the bot hammers. This branch takes the bot to be blue and does not ask
    // PlacesNow.
    if (gm->IsMoveUp) {
        // Time counts only while a nail is near the hammer.
        if (!Controller || !Controller->CheckDistanceBetweenNailAndHammer(kNearNail, HammerTransform))
            return;
        // With no nail near, the return above leaves Timer as it is, so the wait resumes from
        // there when the next one arrives.
        Timer += engine::Time::DeltaTime();
        if (Timer >= TimerHammerModeBot + RandomTime) {
            RandomTime = engine::Random::Range(-0.2f, 0.2f);
            MoveHammer(kBotSwing);
            Timer = 0;
        }
    } else {
        Timer += engine::Time::DeltaTime();
        if (Timer >= TimerHandModeBot + RandomTime) {
            MoveHand(kBotSwing);
            RandomTime = engine::Random::Range(-0.1f, 0.1f);
            // Reset even if MoveHand declined for lack of nails or time, so the next attempt comes
            // after a full wait and not on the next frame.
            Timer = 0;
        }
    }
}

}  // namespace games
