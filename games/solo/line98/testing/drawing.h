#pragma once
// Boards drawn as text for tests: nine rows from the top, '.' an empty cell, an upper-case
// letter a big ball and a lower-case one a small ball (R red, O orange, Y yellow, G green,
// B blue, P pink, V purple).
#include <array>
#include <string>

#include "games/solo/line98/rules.h"

namespace games::testing {

using Line98Rows = std::array<const char*, line98::kSize>;

inline Line98_ColorEnum Line98ColourOf(char ch) {
    switch (ch) {
        case 'r':
        case 'R':
            return Line98_ColorEnum::Red;
        case 'o':
        case 'O':
            return Line98_ColorEnum::Orange;
        case 'y':
        case 'Y':
            return Line98_ColorEnum::Yellow;
        case 'g':
        case 'G':
            return Line98_ColorEnum::Green;
        case 'b':
        case 'B':
            return Line98_ColorEnum::Blue;
        case 'p':
        case 'P':
            return Line98_ColorEnum::Pink;
        case 'v':
        case 'V':
            return Line98_ColorEnum::Purple;
        default:
            return Line98_ColorEnum::Null;
    }
}

inline Line98_BallState Line98CellOf(char ch) {
    const Line98_ColorEnum colour = Line98ColourOf(ch);
    if (colour == Line98_ColorEnum::Null) return {};
    return {colour, ch >= 'A' && ch <= 'Z' ? Line98_StateEnum::Big : Line98_StateEnum::Small};
}

inline line98::Cells Line98Draw(const Line98Rows& rows) {
    line98::Cells cells{};
    for (int r = 0; r < line98::kSize; ++r) {
        const std::string row = rows[r];
        for (int c = 0; c < line98::kSize && c < static_cast<int>(row.size()); ++c)
            cells[r][c] = Line98CellOf(row[c]);
    }
    return cells;
}

}  // namespace games::testing
