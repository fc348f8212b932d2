#pragma once
// The volleyball rules that are plain data and small functions: the formation, the
// players' zones and the spots drawn in them, which teammates shift after a stroke, and
// which side an edge of the court belongs to. The scene's components call these; tests
// read them as tables.
#include <array>
#include <string_view>

#include "engine/math.h"
#include "framework/game_config.h"

namespace games {

// A player's role.
enum class VolleyballerState { TruyenBong = 1, DapBong = 2 };

namespace volleyball {

inline constexpr int kTeamSize = 4;

struct FormationSpot {
    float X, RedY;  // blue's players stand at (X, -RedY)
    VolleyballerState Role;
};
// Created in this order: the hitter at the net, two setters, the hitter at the back who
// serves.
inline constexpr std::array<FormationSpot, kTeamSize> kFormation = {{
    {0, -0.7f, VolleyballerState::DapBong},
    {-1.8f, -2.7f, VolleyballerState::TruyenBong},
    {1.5f, -1.65f, VolleyballerState::TruyenBong},
    {0, -4, VolleyballerState::DapBong},
}};
inline constexpr int kServer = 3;

// A player's zone on its side; `halfWidth` is half the visible width (5 × width / height).
struct Zone {
    float XMin, XMax, YMin, YMax;
};
Zone ZoneOf(int index, bool red, float halfWidth);
// The player's position plus `offset` (each coordinate drawn from -0.5 to 0.5), clamped
// into the zone.
engine::Vector2 SpotIn(const Zone& zone, engine::Vector2 position, engine::Vector2 offset);

// The teammates that shift, in order, after a stroke aims at player `target` of a side.
struct Teammates {
    int Count = 0;
    std::array<int, 2> Index{};
    bool operator==(const Teammates&) const = default;
};
Teammates TeammatesMoved(int target, bool red);

// Who wins the point when the ball touches an object of this name: red for blue's edges
// ("Upper", "BlueLeftBorder", "BlueRightBorder"), blue for red's ("Bottom",
// "RedLeftBorder", "RedRightBorder"), None for anything else.
framework::SideEnum PointFor(std::string_view edgeName);

// A flight's direction, from the ball's place to its aim point. A ball aimed at its own
// place (closer than 0.00001) would have none and rest where it is for good: it is sent
// straight across the net from the half it is in (`ballY` below 0: towards blue), once,
// when it is aimed.
engine::Vector2 AimOrAcross(engine::Vector2 direction, float ballY);
// The unit velocity direction of a flight: the direction scaled to length 1, or zero.
engine::Vector2 FlightDirection(engine::Vector2 direction);

}  // namespace volleyball
}  // namespace games
