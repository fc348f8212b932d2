/*
 * Drives both tongues: touches or the bot's timer ask for a shot, and Shoot alone decides whether
 * the cooldown allows it. The countdown event hooks the touches, the new game event starts the
 * bot's coroutine, and the end of the match stops it.
 */
#include "games/reflex/chameleon/chameleons.h"

#include "engine/time.h"
#include "engine/tween.h"
#include "framework/custom_event_manager.h"
#include "framework/game_config.h"
#include "framework/sound_manager.h"
#include "framework/touch_controller.h"
#include "games/reflex/chameleon/game_manager.h"

namespace games {

using engine::Tween;

// Counts up: a shot sets it to 0, and the next is allowed once it reaches 1.
void Chameleon_Tongue::Update() {
    TimeCountDown += engine::Time::DeltaTime();
}

bool Chameleon_Tongue::Shoot(bool red, float backSeconds, engine::AudioClip* clip) {
    if (TimeCountDown < kShotInterval || !Tongue) return false;
    if (clip)
        if (auto* sound = framework::SoundManager::Instance()) sound->PlayEffect(clip);
    const float sign = red ? -1.0f : 1.0f;
    engine::Transform* t = Tongue->transform();
    // The way back starts only when the way out completes. Both must fit within the one second
    // cooldown, or a new shot would start with the tongue still moving: a touch takes 0.2 + 0.067
    // s, the bot 0.2 + 0.1 s.
    Tween::Move(t, {0, sign * kReachY, 0}, Speed).OnComplete([t, sign, backSeconds] {
        Tween::Move(t, {0, sign * kRestY, 0}, backSeconds);
    });
    TimeCountDown = 0;
    return true;
}

// ---- red ----

void Chameleon_Red::Start() {
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnStartCountdown, this, &Chameleon_Red::OnStartCountDown);
}

void Chameleon_Red::OnStartCountDown() {
    // Drops the hook of an earlier countdown, so that one touch doesn't call the handler twice.
    touchSubs_.Clear();
    if (auto* touch = framework::TouchController::Instance())
        touchSubs_.Add(touch->OnTouching_RedSide, this, &Chameleon_Red::StickOutTongue);
}

void Chameleon_Red::StickOutTongue(engine::Vector2) {
    Shoot(true, Speed / 3, CathAudio);
}

// ---- blue ----

float Chameleon_Blue::BotInterval(framework::BotLevel botLevel) {
    switch (botLevel) {
        case framework::BotLevel::Easy:
            return 2.2f;
        case framework::BotLevel::Normal:
            return 1.9f;
        case framework::BotLevel::Hard:
            return 1.8f;
    }
    return 1.9f;
}

void Chameleon_Blue::Start() {
    if (auto* hub = framework::Hub()) {
        subs_.Add(hub->OnStartCountdown, this, &Chameleon_Blue::OnStartCountDown);
        subs_.Add(hub->OnNewGame, this, &Chameleon_Blue::OnBot);
    }
    if (auto* gm = Chameleon_GameManager::Instance())
        subs_.Add(gm->OnEndGame, this, &Chameleon_Blue::OnEndGame);
}

void Chameleon_Blue::OnStartCountDown() {
    touchSubs_.Clear();
    // Checked after the clearing, so a hook from an earlier two-player match doesn't last into a
    // bot match.
    if (!framework::GameConfig::IsPVPMode()) return;
    if (auto* touch = framework::TouchController::Instance())
        touchSubs_.Add(touch->OnStartTouching_BlueSide, this, &Chameleon_Blue::StickOutTongue);
}

void Chameleon_Blue::StickOutTongue(engine::Vector2) {
    Shoot(false, Speed / 3, CatchAudio);
}

void Chameleon_Blue::StickOutTongueBot() {
    Shoot(false, Speed * 0.5f, nullptr);
}

void Chameleon_Blue::OnBot() {
    if (framework::GameConfig::IsPVPMode()) return;
    StartCoroutine(Bot(BotInterval(framework::GameConfig::BotLevel())));
}

// Waits before shooting, so Easy shoots at about 2.2 s, then 4.4 s. The loop has no end of its
// own; OnEndGame stops it.
engine::Routine Chameleon_Blue::Bot(float time) {
    for (;;) {
        co_await engine::Wait(time);
        StickOutTongueBot();
    }
}

void Chameleon_Blue::OnEndGame() {
    StopAllCoroutines();
}

}  // namespace games
