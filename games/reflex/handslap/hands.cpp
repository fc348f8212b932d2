/*
 * Turns taps and bot timers into swings, and touches between hands into points. Red hooks its taps
 * at Start; blue waits for the countdown, then hooks either its player's quarters or the manager's
 * events that drive the bot. Both ways end in Swing, whose at-rest flags refuse a hand that is
 * still out. The bot keeps itself going, as the return of one slap starts the wait for the next
 * until the match ends.
 */
#include "games/reflex/handslap/hands.h"

#include "engine/random.h"
#include "engine/tween.h"
#include "framework/custom_event_manager.h"
#include "framework/touch_controller.h"
#include "games/reflex/handslap/game_manager.h"

namespace games {

using framework::BotLevel;
using framework::GameConfig;

// ---- red ----

void HandSlap_RedHand::Start() {
    if (auto* touch = framework::TouchController::Instance()) {
        touchSubs_.Add(touch->OnStartTouching_RedSide_Left, this, &HandSlap_RedHand::OnLeftHand);
        touchSubs_.Add(touch->OnStartTouching_RedSide_Right, this, &HandSlap_RedHand::OnRightHand);
    }
}

void HandSlap_RedHand::OnLeftHand(engine::Vector2) {
    SwingLeft();
}

void HandSlap_RedHand::OnRightHand(engine::Vector2) {
    SwingRight();
}

bool HandSlap_RedHand::SwingLeft() {
    return Swing(LeftHand, EndValueYLeftHand, false);
}

// The notice goes out just for a swing that really started, so a tap ignored in mid-swing gives
// the bot nothing to react to.
bool HandSlap_RedHand::SwingRight() {
    if (!Swing(RighttHand, EndValueYRightHand, true)) return false;
    OnRightSwing();
    return true;
}

void HandSlap_RedHand::OnRightSwing() {
    if (GameConfig::IsPVPMode()) return;
    if (auto* gm = HandSlap_GameManager::Instance()) gm->OnBotDown.Raise();
}

bool HandSlap_RedHand::Swing(engine::GameObject* hand, float endY, bool right) {
    bool& atRest = right ? IsCanOnRightHand : IsCanOnLeftHand;
    if (!hand || !atRest) return false;
    atRest = false;
    // Two yoyo loops of 0.3 s take the hand out to endY and back, so the flag lowered above is
    // raised again after 0.6 s, with the hand where it began.
    engine::Tween::MoveY(hand->transform(), endY, kSwingSeconds)
        .SetLoops(2, engine::LoopType::Yoyo)
        .OnComplete([this, right] {
            (right ? IsCanOnRightHand : IsCanOnLeftHand) = true;
            if (right) OnRightBack();
        });
    return true;
}

// ---- blue ----

float HandSlap_BlueHand::BotSpeed(BotLevel level) {
    switch (level) {
        case BotLevel::Easy:
            return 0.3f;
        case BotLevel::Normal:
            return 0.15f;
        case BotLevel::Hard:
            return 0;
    }
    return 0.15f;
}

// Leaves out the red hand's Start, which would make red's quarters swing blue's hands.
void HandSlap_BlueHand::Start() {
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnStartCountdown, this, &HandSlap_BlueHand::OnStartingCountdown);
}

void HandSlap_BlueHand::OnStartingCountdown() {
    // A countdown that comes again starts without hooks; otherwise a tap or bot event would be
    // handled twice, or the previous mode's hooks would stay.
    touchSubs_.Clear();
    if (GameConfig::IsPVPMode()) {
        // Blue faces down: its left quarter is the screen's top right.
        if (auto* touch = framework::TouchController::Instance()) {
            touchSubs_.Add(touch->OnStartTouching_BlueSide_Left, this,
                           &HandSlap_BlueHand::OnLeftHand);
            touchSubs_.Add(touch->OnStartTouching_BlueSide_Right, this,
                           &HandSlap_BlueHand::OnRightHand);
        }
        return;
    }
    if (auto* gm = HandSlap_GameManager::Instance()) {
        touchSubs_.Add(gm->OnBotUp, this, &HandSlap_BlueHand::OnBotUp);
        touchSubs_.Add(gm->OnBotDown, this, &HandSlap_BlueHand::OnBotDown);
        touchSubs_.Add(gm->OnEndGame, this, &HandSlap_BlueHand::OnEndGame);
    }
}

void HandSlap_BlueHand::OnBotUp() {
    bot_ = true;
    StartCoroutine(BotUp());
}

engine::Routine HandSlap_BlueHand::BotUp() {
    const float b = BotSpeed(GameConfig::BotLevel());
    // Easy (b = 0.3) waits 0.8 to 1.8 s and Hard (b = 0) 0.5 to 1.5 s. From one slap's start to
    // the next, add the 0.6 s swing.
    co_await engine::Wait(engine::Random::Range(b + kStrikeWait, b + kStrikeWait + 1));
    SwingRight();
}

void HandSlap_BlueHand::OnRightBack() {
    // Only the bot swings blue's right hand against the bot; in a two-player match the
    // player's slaps start nothing.
    if (!bot_ || !IsCanBotUp || !gameObject()->ActiveInHierarchy()) return;
    StartCoroutine(BotUp());
}

void HandSlap_BlueHand::OnBotDown() {
    StartCoroutine(BotDown());
}

engine::Routine HandSlap_BlueHand::BotDown() {
    const float b = BotSpeed(GameConfig::BotLevel());
    // Easy reacts within 0.45 s and Hard within 0.15 s, drawn afresh for each notice.
    co_await engine::Wait(engine::Random::Range(0.0f, b + kReactionSlack));
    // A reaction due while the hand is still swinging is skipped.
    SwingLeft();
}

// A slap already waiting in BotUp is not cancelled: it still swings, but its return starts no
// other.
void HandSlap_BlueHand::OnEndGame() {
    IsCanBotUp = false;
}

// ---- contacts ----

void HandSlap_RedLeftHand::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || other->gameObject()->name() != "BlueRightHand") return;
    if (auto* gm = HandSlap_GameManager::Instance()) gm->SetScore(false);
}

void HandSlap_RedRightHand::OnTriggerEnter2D(engine::Collider2D* other) {
    // Two right hands that meet score nothing here, since the other hand must be blue's left.
    if (!other || other->gameObject()->name() != "BlueLeftHand") return;
    if (auto* gm = HandSlap_GameManager::Instance()) gm->SetScore(true);
}

}  // namespace games
