/*
 * Turns a level file's text into three checked lists, or a reason why not. The parser reads the
 * JSON object, passes each list through one shared reader with its own converter, then compares
 * the lengths. The first failure stops the reading, and a partly filled record is not handed out.
 */
#include "games/solo/duetfrogs/level.h"

#include <utility>

#include "engine/format.h"
#include "engine/json.h"

namespace games {

namespace {

// The list under `key`, each entry converted by `convert` (nullopt: refused).
template <class T, class Convert>
bool ReadList(const engine::Json& level, const char* key, std::vector<T>& out,
              std::string& error, Convert convert) {
    auto it = level.find(key);
    // A missing list is not refused here but by the length check: one missing beside filled ones
    // gives unequal lengths, and all three missing give "holds no fly".
    if (it == level.end()) return true;  // the record's lists start empty
    if (!it->is_array()) {
        error = engine::Format("\"{0}\" is not a list", key);
        return false;
    }
    // Checked before the reserve, so an oversized list costs no memory here; 2000 entries pass,
    // 2001 do not.
    if (it->size() > kDuetFrogsMostFlies) {
        error = engine::Format("\"{0}\" holds more than {1} entries", key, kDuetFrogsMostFlies);
        return false;
    }
    out.reserve(it->size());
    size_t i = 0;
    for (const engine::Json& v : *it) {
        std::optional<T> value = convert(v);
        if (!value) {
            // The entry is quoted up to 40 characters, which keeps the log line short.
            error = engine::Format("\"{0}\" entry {1} is not a valid value ({2})", key, i,
                                   engine::JsonUtil::Dump(v).substr(0, 40));
            return false;
        }
        out.push_back(*value);
        ++i;
    }
    return true;
}

}  // namespace

std::optional<DuetFrogsSpawnLevel> ParseDuetFrogsSpawnLevel(std::string_view text,
                                                            std::string* error) {
    auto fail = [&](std::string reason) -> std::optional<DuetFrogsSpawnLevel> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    if (text.empty()) return fail("empty text");
    std::string why;
    std::optional<engine::Json> json = engine::JsonUtil::TryParse(text, &why);
    if (!json) return fail("not JSON: " + why);
    if (!json->is_object()) return fail("not a JSON object");
    DuetFrogsSpawnLevel level;
    auto time = [](const engine::Json& v) -> std::optional<float> {
        std::optional<float> t = engine::JsonUtil::ToNumber<float>(v);
        // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
        // 0 and 600 themselves pass.
        if (!t || !(*t >= 0 && *t <= kDuetFrogsLatestTime)) return std::nullopt;
        return t;
    };
    auto side = [](const engine::Json& v) -> std::optional<bool> {
        if (!v.is_boolean()) return std::nullopt;
        return v.get<bool>();
    };
    auto note = [](const engine::Json& v) { return engine::JsonUtil::ToNumber<float>(v); };
    // The || stops at the first list that fails, so why holds that list's reason.
    if (!ReadList<float>(*json, "SpawnTimeData", level.SpawnTimeData, why, time) ||
        !ReadList<bool>(*json, "SideData", level.SideData, why, side) ||
        !ReadList<float>(*json, "MusicalNoteData", level.MusicalNoteData, why, note))
        return fail(why);
    const size_t n = level.SpawnTimeData.size();
    if (level.SideData.size() != n || level.MusicalNoteData.size() != n)
        return fail(engine::Format("{0} times, {1} sides and {2} notes", n, level.SideData.size(),
                                   level.MusicalNoteData.size()));
    // Three empty lists pass the length check. The spawner divides by the number of flies, and a
    // turn without any could not be won.
    if (n == 0) return fail("holds no fly");
    return level;
}

std::string DuetFrogsLevelPath(int level) {
    return "DuetFrogsLevels/Level_" + std::to_string(level);
}

std::string DuetFrogsMusicPath(int level) {
    return "DuetFrogSounds/Level_" + std::to_string(level);
}

}  // namespace games
