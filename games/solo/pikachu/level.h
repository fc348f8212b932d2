#pragma once
// The tile-pair level file: one JSON object whose "BoardData" holds `Column` arrays of
// `Row` booleans. The first array is the top row of the board and, inside an array, the
// first value is the rightmost cell: entry [i][j] is the cell x = Row - j, y = Column - i.
// Cards are removed two at a time, so a level with an odd number of cards is refused.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace games {

struct PikachuLevel {
    std::vector<std::vector<bool>> BoardData;  // [row from the top][value from the right]

    // All false, `column` rows of `row` values.
    static PikachuLevel Empty(int row = 8, int column = 12);
    // Every cell holds a card (the board laid out when no level file can be used).
    static PikachuLevel Full(int row = 8, int column = 12);
    int CardCount() const;
};

struct PikachuLevelRead {
    std::optional<PikachuLevel> Level;
    std::string Error;  // why there is no level
};

// The level a file's text holds, for a board of `row` x `column`; other members of the
// object are ignored. Empty, malformed, wrongly sized, cardless and odd levels give the
// reason.
PikachuLevelRead PikachuLevel_Parse(std::string_view text, int row = 8, int column = 12);
// Compact JSON (no indentation), as the level files are written.
std::string PikachuLevel_ToJson(const PikachuLevel& level);

}  // namespace games
