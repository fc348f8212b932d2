/*
 * Computes zones, spots, shifts and directions from the arguments alone, with no stored state and
 * no random draws. Blue's half has positive y and red's zones mirror it. For a shot across the
 * net, a caller takes a zone from ZoneOf, fits a spot into it with SpotIn and asks TeammatesMoved
 * who else shifts.
 */
#include "games/ball/volleyball/rules.h"

#include <algorithm>

namespace games::volleyball {

using engine::Vector2;
using framework::SideEnum;

Zone ZoneOf(int index, bool red, float w) {
    Zone z{};
    switch (index) {
        case 0:
            z = {0.4f - w, w - 0.4f, 0.5f, 1.2f};
            break;
        case 1:
            z = {0.4f - w, -0.4f, 2, 3};
            break;
        case 2:
            z = {0.4f, w - 0.4f, 2, 3};
            break;
        default:
            z = {0.4f - w, w - 0.4f, 3.5f, 4.5f};
            break;
    }
    // Mirroring negates the y bounds and swaps them, so YMin stays the smaller: 0.5 to 1.2 becomes
    // -1.2 to -0.5.
    if (red) z = {z.XMin, z.XMax, -z.YMax, -z.YMin};
    return z;
}

Vector2 SpotIn(const Zone& zone, Vector2 position, Vector2 offset) {
    // std::clamp needs its low bound no higher than its high one; zone 1, from 0.4 - w to -0.4,
    // meets that once w is at least 0.8.
    return {std::clamp(position.x + offset.x, zone.XMin, zone.XMax),
            std::clamp(position.y + offset.y, zone.YMin, zone.YMax)};
}

Teammates TeammatesMoved(int target, bool red) {
    if (red) {
        switch (target) {
            case 0:
                // Count is 1, so only player 1 shifts and the trailing 0 is filler.
                return {1, {1, 0}};
            case 1:
                return {2, {0, 3}};
            case 2:
                return {1, {3, 0}};
            case 3:
                return {2, {0, 2}};
        }
        return {};
    }
    switch (target) {
        case 0:
            return {2, {1, 2}};
        case 1:
            return {1, {0, 0}};
        case 2:
            return {1, {3, 0}};
    }
    return {};  // red never aims at blue's back player
}

SideEnum PointFor(std::string_view name) {
    // Matching part of the name lets "BlueRightBorder (2)" count as that edge.
    auto has = [name](std::string_view word) { return name.find(word) != std::string_view::npos; };
    if (has("Upper") || has("BlueLeftBorder") || has("BlueRightBorder")) return SideEnum::Red;
    if (has("Bottom") || has("RedLeftBorder") || has("RedRightBorder")) return SideEnum::Blue;
    return SideEnum::None;
}

Vector2 AimOrAcross(Vector2 direction, float ballY) {
    if (direction.Magnitude() >= 0.00001f) return direction;
    return {0, ballY < 0 ? 1.0f : -1.0f};
}

Vector2 FlightDirection(Vector2 direction) {
    const float length = direction.Magnitude();
    return length >= 0.00001f ? direction / length : Vector2(0, 0);
}

}  // namespace games::volleyball
