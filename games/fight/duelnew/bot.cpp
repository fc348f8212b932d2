/*
 * Plays one swordsman through SetMoveState and SetAttack. OnNewGame switches the component on or
 * off and sets the level's numbers; while it is enabled, Update runs Move and then Swing.
 * CanAttack ties the two together: while it is true Move approaches and Swing may strike, a strike
 * clears it, and AllowAttackLater restores it.
 */
#include "games/fight/duelnew/bot.h"

#include <cmath>

#include "engine/random.h"
#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "framework/game_config.h"
#include "games/common/joystick.h"
#include "games/fight/duelnew/players.h"

namespace games {

using engine::Vector2;
using framework::BotLevel;

namespace {
Vector2 PlanePosition(const engine::Transform* t) {
    const engine::Vector3 p = t->LocalPosition();
    return {p.x, p.y};
}
}  // namespace

void DuelNew_Bot::Start() {
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &DuelNew_Bot::OnNewGame);
    SetEnabled(false);
}

void DuelNew_Bot::OnNewGame() {
    SetEnabled(!framework::GameConfig::IsPVPMode());
    if (!Bot) return;
    const float sqrHit =
        Bot->SqrHitDistance > 0 ? Bot->SqrHitDistance : Bot->HitDistance * Bot->HitDistance;
    // The factors apply to squared distance: Easy's 0.64 to 3.0 means 0.8 to about 1.73 times the
    // hit distance, Hard's 0.7 to 1.21 about 0.84 to 1.1. A draw above 1 allows a swing from out
    // of reach.
    switch (framework::GameConfig::BotLevel()) {
        case BotLevel::Easy:
            DetectCooldownTrigger = 0.75f;
            SqrMinDetectDistance = 0.64f * sqrHit;
            SqrMaxDetectDistance = 3.0f * sqrHit;
            break;
        case BotLevel::Normal:
            DetectCooldownTrigger = 0.5f;
            SqrMinDetectDistance = 0.64f * sqrHit;
            SqrMaxDetectDistance = 2.25f * sqrHit;
            break;
        case BotLevel::Hard:
            DetectCooldownTrigger = 0.25f;
            SqrMinDetectDistance = 0.7f * sqrHit;
            SqrMaxDetectDistance = 1.21f * sqrHit;
            break;
    }
    SqrDetectDistance = engine::Random::Range(SqrMinDetectDistance, SqrMaxDetectDistance);
}

void DuelNew_Bot::Update() {
    if (!Bot || !Bot->IsAlive || !Bot->Opponent) return;
    Move();
    Swing();
}

void DuelNew_Bot::Move() {
    const Vector2 own = PlanePosition(Bot->transform()), other = PlanePosition(Bot->Opponent);
    if (CanAttack) {
        Bot->SetMoveState(FixedJoystick::Normalized(other - own));
        return;
    }
    // The retreat's direction is chosen afresh every 30 retreat frames, so a bot backed
    // into an edge turns away from it instead of keeping its first direction all match.
    if (FleeTimer <= 0) {
        // Turning the straight-away direction by at most 90 degrees either way keeps it from
        // pointing toward the opponent: away (0, 1) with theta at 90 degrees gives (-1, 0), plain
        // sideways.
        const Vector2 away = FixedJoystick::Normalized(own - other);
        const float theta = engine::Random::Range(-engine::Mathf::PI / 2, engine::Mathf::PI / 2);
        const float c = std::cos(theta), s = std::sin(theta);
        FleeDirection = {away.x * c - away.y * s, away.x * s + away.y * c};
        FleeTimer = 30;
    }
    Bot->SetMoveState(FleeDirection);
    --FleeTimer;
}

void DuelNew_Bot::Swing() {
    AttackTimer += engine::Time::DeltaTime();
    if (AttackTimer < DetectCooldownTrigger) return;
    // Reset before the CanAttack check, so looks keep the level's pace during a retreat too.
    AttackTimer = 0;
    if (!CanAttack) return;
    const Vector2 d = PlanePosition(Bot->transform()) - PlanePosition(Bot->Opponent);
    if (d.SqrMagnitude() >= SqrDetectDistance) return;
    // Drawn again only when a swing goes ahead; a look that finds the opponent too far keeps the
    // current bound.
    SqrDetectDistance = engine::Random::Range(SqrMinDetectDistance, SqrMaxDetectDistance);
    Bot->SetAttack();
    CanAttack = false;
    StartCoroutine(AllowAttackLater());
}

engine::Routine DuelNew_Bot::AllowAttackLater() {
    co_await engine::Wait(2);
    CanAttack = true;
}

}  // namespace games
