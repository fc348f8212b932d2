/*
 * Describes the table as tinted rectangles computed from its width, length and line width, and
 * supplies the colours for pads, ball and shadow. A caller takes a part from the list, gets its
 * picture's name, and passes the piece's pixel size to learn how large to draw that picture.
 */
#include "games/common/table_tennis_look.h"

#include <algorithm>
#include <cmath>

namespace games {

using engine::Color;

// Edge and end lines lie wholly on the table, so their centres sit half a line in: w = 6 and line
// = 0.1 put EdgeLeft at -2.95, covering -3 to -2.9.
std::vector<TableTennisPart> TableTennisTableParts(float w, float h, float line) {
    const Color white(1, 1, 1, 0.9f);
    return {
        {"Table", {0, 0}, {w, h}, Color::Hex("#2F7A55"), false, {600, 1100}},
        {"EdgeLeft", {-w / 2 + line / 2, 0}, {line, h}, white, true, {8, 1100}},
        {"EdgeRight", {w / 2 - line / 2, 0}, {line, h}, white, true, {8, 1100}},
        {"CentreLine", {0, 0}, {0.6f * line, h}, Color(1, 1, 1, 0.55f), true, {4.8f, 1100}},
        {"EndRed", {0, -h / 2 + line / 2}, {w, line}, white, true, {600, 8}},
        {"EndBlue", {0, h / 2 - line / 2}, {w, line}, white, true, {600, 8}},
        // The net reaches a little past the table's edges on both sides.
        {"NetShadow",
         {0, -line},
         {w + 6 * line, 2.6f * line},
         Color(0, 0, 0, 0.25f),
         false,
         {648, 20.8f}},
        {"Net", {0, 0}, {w + 6 * line, 1.6f * line}, Color::Hex("#E8E8E8"), false, {648, 12.8f}},
    };
}

std::string TableTennisArtName(const TableTennisPart& part) {
    return std::string("TableTennis_") + part.Name;
}

engine::Vector2 TableTennisArtPixels(const TableTennisPart& part, engine::Vector2 pixels) {
    if (part.Art.x <= 0 || part.Art.y <= 0) return pixels;
    // Whole pixels, rounded up: a thin line rounded down would be drawn shorter than
    // the piece.
    const float k = std::max(pixels.x / part.Art.x, pixels.y / part.Art.y);
    // The larger ratio covers both directions: an 8 by 1100 picture for 10 by 1000 pixels has k =
    // 1.25 and gives 10 by 1375.
    return {std::ceil(part.Art.x * k), std::ceil(part.Art.y * k)};
}

Color TableTennisGrip(bool red) {
    return Color::Hex(red ? "#B8432B" : "#454A8F");
}

Color TableTennisBallColour() {
    return Color::Hex("#FFF4DC");
}

Color TableTennisShadowColour() {
    return Color(0, 0, 0, 0.35f);
}

}  // namespace games
