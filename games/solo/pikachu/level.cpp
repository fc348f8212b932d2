/*
 * Turns a level's JSON text into a checked mask of which cells hold a card, and a mask back into
 * text. Parsing fills a local mask and hands it over once the last check has passed, so the caller
 * gets either a level or a reason, not a half-read board. The same `row` and `column` must be used
 * for reading as for the board that will be laid out.
 */
#include "games/solo/pikachu/level.h"

#include "engine/json.h"

namespace games {

// `column` is the number of arrays and `row` the length of each, so 8 and 12 give 12 arrays of 8
// values.
PikachuLevel PikachuLevel::Empty(int row, int column) {
    PikachuLevel l;
    l.BoardData.assign(static_cast<size_t>(column), std::vector<bool>(static_cast<size_t>(row), false));
    return l;
}

PikachuLevel PikachuLevel::Full(int row, int column) {
    PikachuLevel l;
    l.BoardData.assign(static_cast<size_t>(column), std::vector<bool>(static_cast<size_t>(row), true));
    return l;
}

int PikachuLevel::CardCount() const {
    int n = 0;
    for (const auto& r : BoardData)
        for (bool b : r) n += b ? 1 : 0;
    return n;
}

PikachuLevelRead PikachuLevel_Parse(std::string_view text, int row, int column) {
    PikachuLevelRead out;
    if (text.empty()) {
        out.Error = "the level is empty";
        return out;
    }
    std::string error;
    std::optional<engine::Json> j = engine::JsonUtil::TryParse(text, &error);
    if (!j) {
        out.Error = "the level is not JSON (" + error + ")";
        return out;
    }
    if (!j->is_object() || !j->contains("BoardData")) {
        out.Error = "the level has no BoardData";
        return out;
    }
    const engine::Json& rows = (*j)["BoardData"];
    if (!rows.is_array() || rows.size() != static_cast<size_t>(column)) {
        out.Error = "BoardData is not " + std::to_string(column) + " rows";
        return out;
    }
    // Sized before the loop, so the writes by index stay in range; the length check on each array
    // guards the second index.
    PikachuLevel level = PikachuLevel::Empty(row, column);
    for (size_t i = 0; i < rows.size(); ++i) {
        const engine::Json& r = rows[i];
        if (!r.is_array() || r.size() != static_cast<size_t>(row)) {
            out.Error = "BoardData row " + std::to_string(i) + " is not " + std::to_string(row) +
                        " values";
            return out;
        }
        for (size_t k = 0; k < r.size(); ++k) {
            // The numbers 0 and 1 are refused too, not read as false and true.
            if (!r[k].is_boolean()) {
                out.Error = "BoardData row " + std::to_string(i) + " holds a value that is not true or false";
                return out;
            }
            level.BoardData[i][k] = r[k].get<bool>();
        }
    }
    const int n = level.CardCount();
    if (n == 0) {
        out.Error = "the level has no cards";
        return out;
    }
    if (n % 2 != 0) {
        out.Error = "the level has an odd number of cards (" + std::to_string(n) +
                    "), so one card could never be removed";
        return out;
    }
    out.Level = std::move(level);
    return out;
}

// Checks nothing: an all-false mask is written out, though PikachuLevel_Parse would refuse that
// text.
std::string PikachuLevel_ToJson(const PikachuLevel& level) {
    engine::Json rows = engine::Json::array();
    for (const auto& r : level.BoardData) {
        engine::Json values = engine::Json::array();
        for (bool b : r) values.push_back(b);
        rows.push_back(std::move(values));
    }
    return engine::JsonUtil::Dump(engine::Json{{"BoardData", std::move(rows)}});
}

}  // namespace games
