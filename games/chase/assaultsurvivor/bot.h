#pragma once
// The cat-chase bot: the blue mouse follows a waypoint that tours the field by the clock
// (its tour and pace by level), runs from the cat when it comes within 2.5 (Easy backs
// away from its own waypoint instead), slips along a wall out of a corner, and swerves
// round traps near it.
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace games {

class AssaultSurvivor_SpawnTrap;

class AssaultSurvivor_Bot : public engine::Component {
  public:
    engine::Transform* Point = nullptr;  // the waypoint
    engine::Transform* Cat = nullptr;
    engine::Transform* LeftBoder = nullptr;
    engine::Transform* RightBoder = nullptr;
    AssaultSurvivor_SpawnTrap* SpawnTrap = nullptr;
    float RTrapAddMouse = 0.5f;  // the trap clearance of its swerve
    float RTap = 0.4f;           // nearer than this it runs straight away from a trap
    float DodgeDistance = 1.0f;  // traps start to matter here
    engine::Vector2 UpperLeft, UpperRight, BottomLeft, BottomRight;
    float Ratio = 0;
    engine::Vector2 BotDirection;  // its heading, not normalised
    bool IsCanRotate = true;
    bool IsMoveToTarget = true;
    float Count = 0;
    float DistanceToTrap = 0;

    void Start() override;
    // One frame's heading: back to the waypoint 1.5 s after a flight began, flee the
    // cat, swerve round traps, else the waypoint.
    void Steer();
    // Out of a corner the cat drives it into, along the wall away from the cat.
    void MouseInRoomCorner();

  private:
    bool CatActive() const;
};

class AssaultSurvivor_Point : public engine::Component {
  public:
    bool IsNewGame = false;
    engine::Vector2 WayPoint;
    float Speed = 2;
    float Ratio = 0;
    int DestinationCount = 0;  // the place in the tour

    void Start() override;
    void Update() override;
    void OnNewGame();
    // The level's tour: the next entry at once, then one each period, round and round,
    // whether it was reached or not.
    engine::Routine Tour();

  private:
    engine::Subscriptions subs_;
};

}  // namespace games
