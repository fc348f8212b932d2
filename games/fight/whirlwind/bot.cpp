/*
 * Turns match events into flags and target points, and each frame turns those into a velocity for
 * Body and a heading for the transform. Start subscribes only in a match against the bot, and
 * nothing moves before OnNewGame sets IsNewGame. BotMove then picks one behaviour, which works out
 * a vector and hands it to MoveAlong and, except when wandering, to TurnIfAllowed.
 * RandomMovePoints runs beside this as a coroutine: it supplies the wander points and renews the
 * permission to turn that TurnIfAllowed uses up.
 */
#include "games/fight/whirlwind/bot.h"

#include <cmath>

#include "engine/input.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "framework/custom_event_manager.h"
#include "games/common/side_walls.h"
#include "games/fight/whirlwind/game_manager.h"
#include "games/fight/whirlwind/runners.h"

namespace games {

using engine::Vector2;
using framework::BotLevel;
using framework::SideEnum;

// Normal and Hard share the longer time; only Easy differs.
float WhirlwindBattle_Bot::TimeRunOffWarningZone(BotLevel level) {
    return level == BotLevel::Easy ? 3.0f : 4.0f;
}

float WhirlwindBattle_Bot::DistanceBotToPlayer(BotLevel level) {
    return level == BotLevel::Easy ? 2.0f : 3.0f;
}

void WhirlwindBattle_Bot::Start() {
    // Without subscriptions IsNewGame stays false, so Update leaves a human player's blue runner
    // alone.
    if (framework::GameConfig::IsPVPMode()) return;
    Ratio = engine::Screen::Aspect();
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnNewGame, this, &WhirlwindBattle_Bot::OnNewGame);
    if (auto* gm = WhirlwindBattle_GameManager::Instance()) {
        subs_.Add(gm->OnGetWarningZonePosition, this,
                  &WhirlwindBattle_Bot::OnGetWarningZonePosition);
        subs_.Add(gm->OnNewTurn, this, &WhirlwindBattle_Bot::OnNewTurn);
        subs_.Add(gm->OnGetItemsPosition, this, &WhirlwindBattle_Bot::OnGetItemPosition);
        subs_.Add(gm->OnSetIsSpawnItem, this, &WhirlwindBattle_Bot::OnSetIsSpawnItem);
        subs_.Add(gm->OnEndTurn, this, &WhirlwindBattle_Bot::OnEndTurn);
    }
}

void WhirlwindBattle_Bot::OnNewGame() {
    IsNewGame = true;
    StartCoroutine(RandomMovePoints(0.5f));
}

void WhirlwindBattle_Bot::OnNewTurn(SideEnum) {
    // Raised for each side at a respawn: the hidden runner's loops ended at the turn's
    // end, so the bot wanders on loops of a second from here.
    StartCoroutine(RandomMovePoints(1));
}

// The warned position is not used, since the escape heads for a fixed point. A warning during an
// escape does not restart its timer.
void WhirlwindBattle_Bot::OnGetWarningZonePosition(Vector2) {
    IsSpawnWarningZone = true;
}

void WhirlwindBattle_Bot::OnGetItemPosition(Vector2 position) {
    ItemPosition = position;
    IsSpawnItem = true;
}

// Despite its name this clears the flag; ItemPosition keeps its old value, which is read only
// while the flag is set.
void WhirlwindBattle_Bot::OnSetIsSpawnItem() {
    IsSpawnItem = false;
}

engine::Routine WhirlwindBattle_Bot::RandomMovePoints(float seconds) {
    for (;;) {
        const float half = kViewHalfHeight * Ratio;
        PointPosition = {engine::Random::Range(-half, half), engine::Random::Range(-4.5f, 4.5f)};
        // Allows one more eased turn per round, so a fleeing or chasing bot corrects its heading
        // at this loop's pace, not every frame.
        IsCanRotation = true;
        co_await engine::Wait(seconds);
    }
}

void WhirlwindBattle_Bot::Update() {
    if (IsNewGame) BotMove();
}

Vector2 WhirlwindBattle_Bot::Position() const {
    const engine::Vector3 p = transform()->Position();
    return {p.x, p.y};
}

void WhirlwindBattle_Bot::MoveAlong(Vector2 v) {
    const float length = v.Magnitude();
    // Dividing by the length makes the speed independent of the distance: (3, 4) has length 5 and
    // gives (0.6, 0.8) times Speed. On the target itself the direction is zero, which stops the
    // body and avoids a division by zero.
    const Vector2 dir = length > 0.00001f ? v / length : Vector2();
    if (Body) Body->SetVelocity(dir * (Blue ? Blue->Speed : 0));
}

void WhirlwindBattle_Bot::TurnIfAllowed(Vector2 v) {
    if (!IsCanRotation) return;
    // With x before y, atan2 measures clockwise from straight up, while a z rotation runs
    // counter-clockwise, hence the minus below. For v = (1, 0) the angle is 90 and the tween goes
    // to -90, which points the up side right.
    RotatioZ = std::atan2(v.x, v.y) * engine::Mathf::Rad2Deg;
    engine::Tween::Rotate(transform(), {0, 0, -RotatioZ}, 0.2f);
    IsCanRotation = false;
}

void WhirlwindBattle_Bot::BotMove() {
    auto* gm = WhirlwindBattle_GameManager::Instance();
    const BotLevel level = framework::GameConfig::BotLevel();
    const Vector2 at = Position();
    WhirlwindBattle_Red* red = Blue ? Blue->Red : nullptr;
    const Vector2 redAt =
        red ? Vector2(red->transform()->Position().x, red->transform()->Position().y) : at;
    if (IsSpawnWarningZone) {
        RunOffFireBall();
    } else if (gm && gm->NumberBlueAxe > gm->NumberRedAxe) {
        CheckNumberAxe();
    } else if (IsSpawnItem) {
        CheckItems();
    } else if (red && Vector2::Distance(redAt, at) <= DistanceBotToPlayer(level)) {
        LastBehaviour = Behaviour::Flee;
        BotDirection = at - redAt;
        MoveAlong(BotDirection);
        TurnIfAllowed(BotDirection);
    } else {
        RandomMove();
    }
}

void WhirlwindBattle_Bot::RunOffFireBall() {
    LastBehaviour = Behaviour::Escape;
    // Without a run-off point the target is the bot's own place, so it stands still until the time
    // is up.
    Vector2 point = Position();
    if (Blue && Blue->RunFormFireBallPosition) {
        const engine::Vector3 p = Blue->RunFormFireBallPosition->Position();
        point = {p.x, p.y};
    }
    const Vector2 v = point - Position();
    const float length = v.Magnitude();
    GetOffFireBallDirection = length > 0.00001f ? v / length : Vector2();
    MoveAlong(v);
    TurnIfAllowed(v);
    TimeRunOffFireBall += engine::Time::DeltaTime();
    // Time alone ends the escape, not arrival. The counter goes back to zero so that the next
    // warning gets its full time.
    if (TimeRunOffFireBall >= TimeRunOffWarningZone(framework::GameConfig::BotLevel())) {
        TimeRunOffFireBall = 0;
        IsSpawnWarningZone = false;
    }
}

void WhirlwindBattle_Bot::CheckNumberAxe() {
    LastBehaviour = Behaviour::Chase;
    WhirlwindBattle_Red* red = Blue ? Blue->Red : nullptr;
    // Leaving here sets no velocity, so the body keeps the one it had.
    if (!red) return;
    const engine::Vector3 p = red->transform()->Position();
    BotDirection = Vector2(p.x, p.y) - Position();
    MoveAlong(BotDirection);
    TurnIfAllowed(BotDirection);
}

void WhirlwindBattle_Bot::CheckItems() {
    LastBehaviour = Behaviour::Fetch;
    BotDirection = ItemPosition - Position();
    MoveAlong(BotDirection);
    TurnIfAllowed(BotDirection);
}

void WhirlwindBattle_Bot::RandomMove() {
    LastBehaviour = Behaviour::Wander;
    BotDirection = PointPosition - Position();
    MoveAlong(BotDirection);
    // Written directly each frame, without a tween and without spending IsCanRotation, so a flight
    // that follows can turn at once.
    transform()->SetEulerAngles({0, 0, Vector2::SignedAngle({0, 1}, BotDirection)});
}

}  // namespace games
