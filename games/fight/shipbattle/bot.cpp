/*
 * Picks blue's steering target by bot level, turns it into a direction and a shot timer, and
 * drives the blue ship with the result. ShipBattle_Bot writes TargetDirection each frame of a
 * running match against the bot, and ShipBattle_Blue::Bot reads it to set velocity and heading.
 * ShipBattle_Point supplies Easy's moving target from its own waypoint loop. Shots go out through
 * the game manager's OnShootBullet event.
 */
#include "games/fight/shipbattle/bot.h"

#include "engine/input.h"
#include "engine/random.h"
#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "games/fight/shipbattle/ships.h"

namespace games {

using engine::Vector2;
using framework::BotLevel;
using framework::GameConfig;
using framework::SideEnum;

// ---- the bot ---------------------------------------------------------------------------

void ShipBattle_Bot::Start() {
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &ShipBattle_Bot::OnNewGame);
    if (auto* gm = ShipBattle_GameManager::Instance())
        subs_.Add(gm->OnEndGame, this, &ShipBattle_Bot::OnEndGame);
}

void ShipBattle_Bot::Update() {
    if (IsNewGame && !GameConfig::IsPVPMode()) Bot();
}

void ShipBattle_Bot::Bot() {
    switch (GameConfig::BotLevel()) {
        case BotLevel::Easy:
            RandomMove();
            break;
        case BotLevel::Normal:
            BotMoveToRed();
            break;
        case BotLevel::Hard:
            BotMoveToRedPoint();
            break;
    }
}

// All three levels end here. With no target the last direction stays in force, and the shot timer
// still runs.
void ShipBattle_Bot::SteerTo(engine::Transform* target) {
    if (target) {
        const engine::Vector3 to = target->Position() - transform()->Position();
        TargetDirection = {to.x, to.y};
    }
    BotShoot();
}

void ShipBattle_Bot::RandomMove() {
    SteerTo(PointPosition);
}

void ShipBattle_Bot::BotMoveToRed() {
    SteerTo(PointNormalMode);
}

void ShipBattle_Bot::BotMoveToRedPoint() {
    SteerTo(PointHardMode);
}

// The timer grows only while the bot is steering, so the first shot comes a full interval after
// the start, 2.5 seconds on Easy. A level without an entry in the map never fires.
void ShipBattle_Bot::BotShoot() {
    CountTimeShoot += engine::Time::DeltaTime();
    auto interval = CoolTimeShootForBot.find(GameConfig::BotLevel());
    if (interval == CoolTimeShootForBot.end() || CountTimeShoot < interval->second) return;
    if (auto* gm = ShipBattle_GameManager::Instance()) gm->OnShootBullet.Raise(SideEnum::Blue);
    CountTimeShoot = 0;  // the excess is dropped
}

// The blue ship against the bot: full bot speed toward the target, the bow turned to it.
void ShipBattle_Blue::Bot() {
    if (!ShipBattleBot) return;
    const Vector2 to = ShipBattleBot->TargetDirection;
    const float length = to.Magnitude();
    // Dividing by a length near zero would give a useless direction, so a ship on its target stops
    // and points straight up.
    const Vector2 velocity = length > 0.00001f ? to / length * ShipBattleBot->Speed : Vector2();
    if (SelfRigidbody) SelfRigidbody->SetVelocity(velocity);
    FaceTo(length > 0.00001f ? to : Vector2(0, 1));
}

// ---- the wandering point ---------------------------------------------------------------

void ShipBattle_Point::Start() {
    Ratio = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &ShipBattle_Point::OnNewGame);
}

// Only Easy steers to this point, so on other levels and in two-player matches it stays where the
// scene put it.
void ShipBattle_Point::OnNewGame() {
    if (GameConfig::IsPVPMode() || GameConfig::BotLevel() != BotLevel::Easy) return;
    IsNewGame = true;
    StartCoroutine(MovingPointRandomBot());
}

engine::Routine ShipBattle_Point::MovingPointRandomBot() {
    for (;;) {
        WayPoint = SetDestination();
        co_await engine::Wait(0.5f);
    }
}

// On a 1080 by 1920 screen Ratio is 0.5625, so x runs from -3.3125 to 3.3125. The integer range
// leaves out its upper bound, so y is a whole number from -5 to 4.
Vector2 ShipBattle_Point::SetDestination() {
    const float x = engine::Random::Range(-0.5f - 5 * Ratio, 5 * Ratio + 0.5f);
    const int y = engine::Random::Range(-5, 5);
    return {x, static_cast<float>(y)};
}

void ShipBattle_Point::Update() {
    if (!IsNewGame) return;
    const engine::Vector3 p = transform()->Position();
    // MoveTowards stops at the waypoint instead of overshooting. At 3.5 units a second the point
    // covers at most 1.75 units before the next waypoint replaces this one.
    const Vector2 next = Vector2::MoveTowards({p.x, p.y}, WayPoint, Speed * engine::Time::DeltaTime());
    transform()->SetPosition({next.x, next.y, 0});
}

}  // namespace games
