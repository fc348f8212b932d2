/*
 * Steers the computer's dog and the moving point it flees to. The point heads for WayPoint while
 * the match runs and blue has the bone, choosing a new one on arrival; BotStep sends the agent
 * after that point, or after the bone. The dog's Update calls BotStep, whose result says whether
 * the stick steps are skipped.
 */
#include "games/chase/bonecapture/bot.h"

#include "engine/random.h"
#include "engine/time.h"
#include "framework/game_config.h"
#include "games/chase/bonecapture/dogs.h"
#include "games/chase/bonecapture/field.h"
#include "games/chase/bonecapture/game_manager.h"

namespace games {

using engine::Vector2;

// ---- BoneCapture_Points ------------------------------------------------------------------

Vector2 BoneCapture_Points::RandomWayPoint() {
    const float x = static_cast<float>(engine::Random::Range(-8, 8));
    const float y = static_cast<float>(engine::Random::Range(-8, 8));
    return {x, y};
}

Vector2 BoneCapture_Points::HardWayPoint(int n) {
    static const Vector2 loop[14] = {{4, 7.5f},   {7.5f, 7.5f},   {7.5f, 4},   {7.5f, 1},
                                     {7.5f, -4},  {7.5f, -7.5f},  {4, -7.5f},  {1, -7.5f},
                                     {-4, -7.5f}, {-7.5f, -7.5f}, {-7.5f, -4}, {-7.5f, 1},
                                     {-7.5f, 4},  {-7.5f, 7.5f}};
    // Counts start at 1; a count outside 1 to 14 gives the first point, so the index stays inside
    // the table.
    return loop[(n >= 1 && n <= 14 ? n : 1) - 1];
}

void BoneCapture_Points::Awake() {
    WayPoint = RandomWayPoint();
}

void BoneCapture_Points::Start() {
    if (auto* gm = BoneCapture_GameManager::Instance()) {
        subs_.Add(gm->OnNewGame, this, &BoneCapture_Points::OnNewGame);
        subs_.Add(gm->OnIsBlueHaveBone, this, &BoneCapture_Points::OnIsBlueHaveBone);
    }
}

void BoneCapture_Points::Update() {
    // Losing the bone leaves WayPoint and DestinationCount alone, so the point later resumes the
    // same leg.
    if (!IsNewGame || !IsHaveBone) return;
    if (BoneCapture_StepToward(transform(), WayPoint, Speed * engine::Time::DeltaTime())) return;
    // Arrived: it stays this frame and sets off for the next waypoint from the next.
    if (framework::GameConfig::BotLevel() != framework::BotLevel::Hard) {
        WayPoint = RandomWayPoint();
        return;
    }
    // Arriving with count 13 makes it 14, picks (-7.5, 7.5) and resets to 0; the next arrival
    // counts 1 and picks (4, 7.5).
    ++DestinationCount;
    WayPoint = HardWayPoint(DestinationCount);
    if (DestinationCount >= 14) DestinationCount = 0;
}

// ---- the bot dog -------------------------------------------------------------------------

bool BoneCapture_Mug::BotStep() {
    if (framework::GameConfig::IsPVPMode()) return false;
    engine::Transform* goal = IsHaveBone ? PointTransform : Bone;
    const Vector2 destination = goal ? Vector2(goal->Position()) : Vector2(transform()->Position());
    if (Agent) {
        if (!IsStunned) {
            // Set afresh each frame; SlowStep runs later in the same Update and puts 1.5 over it
            // while the dog is slowed.
            Agent->Speed = SpeedInit;
            Agent->SetDestination(destination);
        } else {
            Agent->Speed = 0;
            TimeStunned -= engine::Time::DeltaTime();
            if (TimeStunned <= 0) {
                Agent->Speed = SpeedInit;
                Agent->SetDestination(destination);
                IsStunned = false;
                TimeStunned = 2;
            }
        }
    }
    // Its running frames go on all match long, standing or stunned.
    IsCanRunAnimation = true;
    StartRunning(0.2f);
    return true;
}

}  // namespace games
