#include "games/common/table_tennis_look.h"

namespace games {

using engine::Color;

std::vector<TableTennisPart> TableTennisTableParts(float w, float h, float line) {
    const Color white(1, 1, 1, 0.9f);
    return {
        {"Table", {0, 0}, {w, h}, Color::Hex("#2F7A55"), false},
        {"EdgeLeft", {-w / 2 + line / 2, 0}, {line, h}, white, true},
        {"EdgeRight", {w / 2 - line / 2, 0}, {line, h}, white, true},
        {"CentreLine", {0, 0}, {0.6f * line, h}, Color(1, 1, 1, 0.55f), true},
        {"EndRed", {0, -h / 2 + line / 2}, {w, line}, white, true},
        {"EndBlue", {0, h / 2 - line / 2}, {w, line}, white, true},
        // The net reaches a little past the table's edges on both sides.
        {"NetShadow", {0, -line}, {w + 6 * line, 2.6f * line}, Color(0, 0, 0, 0.25f), false},
        {"Net", {0, 0}, {w + 6 * line, 1.6f * line}, Color::Hex("#E8E8E8"), false},
    };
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
