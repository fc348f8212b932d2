/*
 * Each frame the bot's situation is turned into one destination for blue's navigation agent, while
 * reloading and shooting run the same way in both modes. Update takes the first rule that applies:
 * keep away from an announced spawn point, flee a near mummy or listed bomb, or move as the level
 * says. The first two rest on flags that events and sightings raise, and LateUpdate lowers them
 * once their scheduled times have passed. The wandering point moves on its own, and the agent
 * merely follows it.
 */
#include "games/fight/mummyattack/bot.h"

#include "engine/input.h"
#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "framework/game_config.h"
#include "games/fight/mummyattack/bombs.h"
#include "games/fight/mummyattack/game_manager.h"
#include "games/fight/mummyattack/mummies.h"

namespace games {

using engine::Vector2;
using framework::GameConfig;
using Side = framework::SideEnum;

// ---- MummyAttack_Clears ------------------------------------------------------------------

void MummyAttack_Clears::Schedule(double at) {
    // Sightings within one frame share their time.
    if (count_ > 0 && at_[(head_ + count_ - 1) % at_.size()] == at) return;
    if (count_ == at_.size()) {  // full: the oldest is due first anyway
        head_ = (head_ + 1) % at_.size();
        --count_;
    }
    // The index wraps round the ring: with head_ at 510 and three entries held, the new time goes
    // into slot 1.
    at_[(head_ + count_) % at_.size()] = at;
    ++count_;
}

bool MummyAttack_Clears::Due(double now) {
    bool due = false;
    // Only the head is compared, so times must be scheduled in rising order. Each ring keeps to
    // this because its caller adds one fixed delay to the current time. The small margin absorbs
    // rounding in the sums.
    while (count_ > 0 && at_[head_] <= now + 1e-6) {
        head_ = (head_ + 1) % at_.size();
        --count_;
        due = true;
    }
    return due;
}

// ---- MummyAttack_Blue --------------------------------------------------------------------

void MummyAttack_Blue::Start() {
    MummyAttack_Red::Start();
    if (auto* gm = MummyAttack_GameManager::Instance())
        subs_.Add(gm->OnGetDataSpawnMummy, this, &MummyAttack_Blue::OnGetDataSpawnMummy);
}

void MummyAttack_Blue::OnNewGame() {
    MummyAttack_Red::OnNewGame();
    IsRunFormMummy = false;
    if (GameConfig::IsPVPMode()) return;
    // A trigger overlaps other colliders without being pushed by them, so collisions do not
    // disturb the path the agent steers.
    if (SelfCollider) SelfCollider->SetIsTrigger(true);
    IsCanRunAnimation = true;
    StartMoveAnimation(0.1f);  // never stopped by standing: it steps on until it loses
    StartCoroutine(TargetLoop());
    if (Agent) {
        Agent->SetEnabled(true);
        Agent->SetRotation2D(120);
    }
}

engine::Routine MummyAttack_Blue::TargetLoop() {
    for (;;) {
        co_await engine::Wait(1.5f);
        // The wait comes first, so from the default false the Normal bot wanders until 1.5 s,
        // chases red until 3 s, and so on.
        IsRedTarget = !IsRedTarget;
    }
}

void MummyAttack_Blue::OnEndGame(Side loser) {
    MummyAttack_Red::OnEndGame(loser);
    // The base handler runs whoever loses, but the agent and the routines are halted only when
    // blue does.
    if (loser != Side::Blue) return;
    if (Agent) {
        Agent->Speed = 0;
        Agent->TurnRate = 0;
    }
    StopAllCoroutines();
}

void MummyAttack_Blue::OnNewTurn() {
    if (SideEnum == Side::Blue) transform()->SetPosition({0, 3.5f, 0});
}

void MummyAttack_Blue::OnGetDataSpawnMummy(Vector2 position) {
    SpawnMummyPos = position;
    IsSpawnMummy = true;
    // The flag falls 1 s after the earliest announcement still pending: with two at 0 and 0.5 s,
    // it falls at 1 s.
    spawnClears_.Schedule(engine::Time::NowPrecise() + 1);
}

void MummyAttack_Blue::Update() {
    if (!IsNewGame) return;
    Reload();
    CheckShootMummy();
    if (GameConfig::IsPVPMode())
        Walking();
    else
        Bot();
}

void MummyAttack_Blue::LateUpdate() {
    MummyAttack_Red::LateUpdate();
    // Where the delayed clears of each sighting and announcement fall due.
    const double now = engine::Time::NowPrecise();
    // Due is called even while the flag is down, since the call is also what empties the ring.
    if (spawnClears_.Due(now)) IsSpawnMummy = false;
    if (fleeClears_.Due(now)) IsRunFormMummy = false;
}

void MummyAttack_Blue::Head(Vector2 destination) {
    // Destinations are dropped while the agent is disabled; OnNewGame enables it for the bot.
    if (Agent && Agent->Enabled()) Agent->SetDestination(destination);
}

void MummyAttack_Blue::Bot() {
    if (IsSpawnMummy) {
        // Negation mirrors the point through the arena's origin: a spawn at (2, 3) sends the bot
        // towards (-2, -3). The return leaves near threats unchecked while this flag is up.
        Head(-SpawnMummyPos);
        return;
    }
    RunFormMummy();
    // While fleeing, no new destination is set once the threat is out of reach, so the agent keeps
    // its last mirrored one.
    if (!IsRunFormMummy) BotMove();
}

void MummyAttack_Blue::RunFormMummy() {
    const Vector2 me(transform()->Position());
    // One time serves all threats of this call, so Schedule stores it once however many are near.
    // A threat seen from 0 to 1 s stops the fleeing at 3 s, not 4.
    const double clearAt = engine::Time::NowPrecise() + 3;
    auto flee = [&](Vector2 threat) {
        IsRunFormMummy = true;
        Head(-threat);
        fleeClears_.Schedule(clearAt);
    };
    if (SpawnMummy)
        for (MummyAttack_Mummy* m : SpawnMummy->ListMummy) {
            const Vector2 p(m->transform()->Position());
            // Fleeing starts half a unit inside shooting range, so a mummy can be in range before
            // the bot turns away.
            if (Vector2::Distance(p, me) < RangeShootMummy - 0.5f) flee(p);
        }
    if (SpawnBombs)
        for (MummyAttack_Bomb* b : SpawnBombs->ListBomb) {
            const Vector2 p(b->transform()->Position());
            // A bomb costs the match at 1 unit, so 1.5 leaves half a unit to turn. Bombs come
            // after mummies, and the last threat found sets the destination.
            if (Vector2::Distance(p, me) < 1.5f) flee(p);
        }
}

void MummyAttack_Blue::BotMove() {
    switch (GameConfig::BotLevel()) {
        case framework::BotLevel::Easy:
            RandomMove();
            break;
        case framework::BotLevel::Normal:
            MoveRandomOrToRed();
            break;
        case framework::BotLevel::Hard:
            MoveToRed();
            break;
    }
}

void MummyAttack_Blue::RandomMove() {
    // The point keeps moving, so its position is sent afresh every frame.
    if (Point) Head(Vector2(Point->Position()));
}

void MummyAttack_Blue::MoveRandomOrToRed() {
    if (IsRedTarget)
        MoveToRed();
    else
        RandomMove();
}

void MummyAttack_Blue::MoveToRed() {
    if (Red) Head(Vector2(Red->Position()));
}

// ---- MummyAttack_RandomPoint -------------------------------------------------------------

void MummyAttack_RandomPoint::Start() {
    Ratio = engine::Screen::Aspect();
    // The mode is settled only when the match starts (the menu sets it after the scene
    // has started), so the goal loop starts then.
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &MummyAttack_RandomPoint::OnNewGame);
}

void MummyAttack_RandomPoint::OnNewGame() {
    if (GameConfig::IsPVPMode() || IsRoutineRunning(loop_)) return;
    loop_ = StartCoroutine(GoalLoop());
}

engine::Routine MummyAttack_RandomPoint::GoalLoop() {
    for (;;) {
        PointPosition = MummyAttack_RandomSpot(Ratio);
        // The goal changes after 2 s whether reached or not. At the default Speed the point covers
        // 1.6 units a second, so at most 3.2 towards each goal.
        co_await engine::Wait(2);
    }
}

void MummyAttack_RandomPoint::Update() {
    if (GameConfig::IsPVPMode() || !IsRoutineRunning(loop_)) return;
    // MoveTowards stops at the goal instead of overshooting, so the point rests there until the
    // next one is drawn.
    const Vector2 at = Vector2::MoveTowards(Vector2(transform()->Position()), PointPosition,
                                            Speed * 0.5f * engine::Time::DeltaTime());
    transform()->SetPosition({at.x, at.y, 0});
}

}  // namespace games
