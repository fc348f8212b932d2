/*
 * Steers the computer's mouse and moves the waypoint it follows. The point component tours a fixed
 * list of places by the clock, while Steer turns the bot's surroundings into a heading in
 * BotDirection and leaves the moving to its caller. Steer's stages run in rising priority: a near
 * cat replaces the old heading, a corner replaces that, and a near trap replaces both.
 * IsMoveToTarget links the stages, since any flight clears it and only the timer sets it again.
 */
#include "games/chase/assaultsurvivor/bot.h"

#include <cmath>
#include <vector>

#include "engine/input.h"
#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "framework/game_config.h"
#include "games/chase/assaultsurvivor/traps.h"

namespace games {

using engine::Vector2;
using framework::BotLevel;

// ---- AssaultSurvivor_Bot -----------------------------------------------------------------

void AssaultSurvivor_Bot::Start() {
    // The field is 10 units high and centred on the origin, so a 1080 by 1920 screen puts the
    // sides at x = -2.8125 and 2.8125. The corner escape relies on these values.
    Ratio = engine::Screen::Aspect();
    UpperLeft = {-5 * Ratio, 5};
    UpperRight = {5 * Ratio, 5};
    BottomLeft = {-5 * Ratio, -5};
    BottomRight = {5 * Ratio, -5};
}

bool AssaultSurvivor_Bot::CatActive() const {
    return Cat && Cat->gameObject()->ActiveInHierarchy();
}

void AssaultSurvivor_Bot::Steer() {
    const Vector2 at(transform()->Position());
    const Vector2 waypoint = Point ? Vector2(Point->Position()) : at;
    // 1. Back to the waypoint 1.5 s after the flight began.
    if (!IsMoveToTarget) {
        // This runs before the danger checks, so if the cat or a trap is still near when the time
        // is up, the flag is cleared again in the same call. Once the danger has passed, the last
        // heading is kept until the timer ends.
        Count += engine::Time::DeltaTime();
        if (Count > 1.5f) {
            Count = 0;
            IsMoveToTarget = true;
        }
    }
    // 2. The cat near: away from it (Easy backs away from its own waypoint instead).
    if (CatActive() && Vector2::Distance(at, Vector2(Cat->Position())) <= 2.5f) {
        IsMoveToTarget = false;
        const bool easy = framework::GameConfig::BotLevel() == BotLevel::Easy;
        BotDirection = at - (easy ? waypoint : Vector2(Cat->Position()));
        MouseInRoomCorner();
    }
    // 3. Traps: the last one near enough decides.
    if (SpawnTrap) {
        for (engine::Transform* trap : SpawnTrap->ListPostTrap) {
            if (!trap || !trap->gameObject()->ActiveInHierarchy()) continue;
            const Vector2 t(trap->Position());
            const float d = Vector2::Distance(t, at);
            DistanceToTrap = d;
            if (d > DodgeDistance) continue;
            IsMoveToTarget = false;
            if (d < RTap) {
                BotDirection = at - t;
            } else {
                // The lower clamp keeps the asin argument below 1 for traps closer than the
                // clearance. With the default fields, d = 1 gives asin(0.5) = 0.524 and d = 0.55
                // gives about 1.141.
                const float s = std::asin(
                    RTrapAddMouse / engine::Mathf::Clamp(d, RTrapAddMouse + 0.05f, DodgeDistance));
                const float c = s - 1.57f;
                const Vector2 u = at - waypoint;
                // Rotates and scales the vector pointing away from the waypoint. As c is negative,
                // the result points back toward the waypoint but swung clockwise: about 27 degrees
                // off at d = 1 and 69 at d = 0.55.
                BotDirection = {c * u.x - s * u.y, s * u.x + c * u.y};
            }
        }
    }
    // 4. Else the waypoint.
    if (IsMoveToTarget) BotDirection = waypoint - at;
}

void AssaultSurvivor_Bot::MouseInRoomCorner() {
    const Vector2 at(transform()->Position());
    struct Corner {
        Vector2 At;
        bool Left;
        Vector2 Wide, Narrow;  // where it runs: a >= 45, a < 45
    };
    const Corner corners[] = {{UpperLeft, true, BottomLeft, UpperRight},
                              {UpperRight, false, BottomRight, UpperLeft},
                              {BottomLeft, true, UpperLeft, BottomRight},
                              {BottomRight, false, UpperRight, BottomLeft}};
    for (const Corner& c : corners) {
        // CatActive also guards the Cat pointer used below.
        if (Vector2::Distance(at, c.At) > 1.5f || !CatActive()) continue;
        IsMoveToTarget = false;
        engine::Transform* wall = c.Left ? LeftBoder : RightBoder;
        const Vector2 w = wall ? Vector2(wall->Position()) : c.At;
        // Signed angle at the mouse from the cat to the side wall, counter-clockwise positive. If
        // no wall is set, the corner itself stands in for it.
        const float a = Vector2::SignedAngle(Vector2(Cat->Position()) - at, w - at);
        BotDirection = (a >= 45 ? c.Wide : c.Narrow) - at;
    }
}

// ---- AssaultSurvivor_Point ---------------------------------------------------------------

namespace {

struct TourOfLevel {
    float Period;
    std::vector<Vector2> Entries;
};

// L and Rt are the sides half a unit inside the screen's edges.
TourOfLevel TourFor(BotLevel level, float ratio) {
    // On a 1080 by 1920 screen these are -2.3125 and 2.3125.
    const float l = -5 * ratio + 0.5f, rt = 5 * ratio - 0.5f;
    switch (level) {
        case BotLevel::Easy:
            return {1.2f, {{l, 4.5f}, {l, 0}, {rt, -4.5f}, {l, 4.5f}, {rt, 4.5f}}};
        case BotLevel::Hard:
            return {
                1.0f,
                {{l, 4.5f}, {l, -4.5f}, {rt, -4.5f}, {rt, 4.5f}, {l, 4.5f}, {l, 0}, {l, -4.5f}}};
        default:
            return {1.2f,
                    {{l, 4.5f}, {l, 0}, {l, -4.5f}, {rt, 4.5f}, {l, 4.5f}, {0, 4.5f}, {rt, 4.5f}}};
    }
}

}  // namespace

void AssaultSurvivor_Point::Start() {
    Ratio = engine::Screen::Aspect();
    // Subscribing after Ratio is set means a tour begun by this event has the real screen width.
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &AssaultSurvivor_Point::OnNewGame);
}

void AssaultSurvivor_Point::OnNewGame() {
    IsNewGame = true;
    // With two players no tour starts, though IsNewGame still lets Update move the point.
    if (!framework::GameConfig::IsPVPMode() && gameObject()->ActiveInHierarchy())
        StartCoroutine(Tour());
}

engine::Routine AssaultSurvivor_Point::Tour() {
    // Level and ratio are read once, so a running tour keeps its list and period. DestinationCount
    // is not reset here, so a tour begins at the place last reached.
    const TourOfLevel tour = TourFor(framework::GameConfig::BotLevel(), Ratio);
    for (;;) {
        WayPoint = tour.Entries[static_cast<size_t>(DestinationCount)];
        DestinationCount = (DestinationCount + 1) % static_cast<int>(tour.Entries.size());
        co_await engine::Wait(tour.Period);
    }
}

void AssaultSurvivor_Point::Update() {
    if (!IsNewGame) return;
    const Vector2 at(transform()->Position());
    // At the default Speed this is 3 units a second, or 3.6 in a 1.2 s period. Easy's leg from the
    // left side to the lower right is about 6.5 long on a 1080 by 1920 screen, so the point turns
    // off before arriving.
    const Vector2 next =
        Vector2::MoveTowards(at, WayPoint, Speed * 1.5f * engine::Time::DeltaTime());
    transform()->SetPosition({next.x, next.y, 0});
}

}  // namespace games
