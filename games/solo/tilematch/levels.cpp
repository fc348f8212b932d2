/*
 * Finds the deal for a level number. The number fixes a kind count; the level's own resource file
 * is then read, parsed and accepted only if it deals that many kinds. A level past the authored
 * series, or one whose file fails, takes another authored deal of the same count. Failure comes
 * back as nullopt, so a caller must be ready for no deal.
 */
#include "games/solo/tilematch/levels.h"

#include <cmath>

#include "engine/format.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/math.h"
#include "framework/save_and_load_data.h"

namespace games {

// Level 12: log2 is 3.58, rounded to 4, giving 4 * 2 + 14 = 22. Level 1000 would give 34 and is
// capped at 30. Raising low levels to 1 keeps log2 away from zero and negative input.
int TileMatch_PairCount(int level) {
    if (level < 1) level = 1;
    const float log = std::log2(static_cast<float>(level));
    const int kinds = engine::Mathf::RoundToInt(log) * 2 + 14;
    return kinds > kTileMatchMaxKinds ? kTileMatchMaxKinds : kinds;
}

// Stops at the first broken rule and returns no partial level; `error` may be null when the reason
// is not wanted.
std::optional<TileMatchLevel> ParseTileMatchLevel(std::string_view text, std::string* error) {
    auto fail = [&](std::string reason) -> std::optional<TileMatchLevel> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    std::string why;
    engine::JsonLimits limits;
    limits.MaxBytes = 64u << 10;  // a level is a few kilobytes
    limits.MaxDepth = 4;
    std::optional<engine::Json> json = engine::JsonUtil::TryParse(text, &why, limits);
    if (!json) return fail("not JSON: " + why);
    if (!json->is_object()) return fail("not a JSON object");
    auto cards = json->find("Cards");
    if (cards == json->end() || !cards->is_array()) return fail("no \"Cards\" list");
    if (cards->size() > 3u * kTileMatchMaxKinds)
        return fail(engine::Format("{0} cards, more than {1}", cards->size(), 3 * kTileMatchMaxKinds));

    TileMatchLevel level;
    int perKind[kTileMatchMaxKinds] = {};
    // Slack for float rounding, so a card placed exactly on the edge of the area is not refused.
    const float eps = 1e-4f;
    for (size_t i = 0; i < cards->size(); ++i) {
        const engine::Json& c = (*cards)[i];
        if (!c.is_array() || c.size() != 4)
            return fail(engine::Format("card {0} is not [kind, x, y, angle]", i));
        auto id = engine::JsonUtil::ToNumber<int>(c[0]);
        auto x = engine::JsonUtil::ToNumber<float>(c[1]);
        auto y = engine::JsonUtil::ToNumber<float>(c[2]);
        auto angle = engine::JsonUtil::ToNumber<float>(c[3]);
        if (!id || !x || !y || !angle) return fail(engine::Format("card {0} has a value that is no number", i));
        // This must come before the count below, because the kind indexes perKind.
        if (*id < 0 || *id >= kTileMatchMaxKinds)
            return fail(engine::Format("card {0} has kind {1}, outside 0 to {2}", i, *id,
                                       kTileMatchMaxKinds - 1));
        if (*x < kTileMatchAreaMinX - eps || *x > kTileMatchAreaMaxX + eps ||
            *y < kTileMatchAreaMinY - eps || *y > kTileMatchAreaMaxY + eps)
            return fail(engine::Format("card {0} lies outside the deal area", i));
        if (std::fabs(*angle) > kTileMatchMaxTurn + eps)
            return fail(engine::Format("card {0} is turned more than {1} degrees", i, kTileMatchMaxTurn));
        perKind[*id] += 1;
        if (*id + 1 > level.Kinds) level.Kinds = *id + 1;
        level.Cards.push_back({*id, *x, *y, *angle});
    }
    if (level.Cards.empty()) return fail("no card");
    // Kinds is the highest kind plus one, so a gap shows up as a zero count: three cards of kind 1
    // alone give Kinds 2 and fail on kind 0.
    for (int k = 0; k < level.Kinds; ++k)
        if (perKind[k] != 3)
            return fail(engine::Format("kind {0} has {1} cards, not 3", k, perKind[k]));
    return level;
}

std::string TileMatch_LevelPath(int level) {
    return "TileMatchLevels/Level_" + std::to_string(level);
}

namespace {

std::optional<TileMatchLevel> ReadLevelFile(int file, int kinds) {
    const std::string path = TileMatch_LevelPath(file);
    const std::string text = framework::SaveAndLoadData::LoadDataFromResource(path);
    if (text.empty()) return std::nullopt;  // the loader has logged it
    std::string error;
    std::optional<TileMatchLevel> level = ParseTileMatchLevel(text, &error);
    if (!level) {
        engine::Debug::LogError(engine::Format("TileMatch: {0} is not a level file ({1})", path, error));
        return std::nullopt;
    }
    // A well-formed file of the wrong size is refused too, so a deal always agrees with the kind
    // count of its level number.
    if (level->Kinds != kinds) {
        engine::Debug::LogError(engine::Format("TileMatch: {0} deals {1} kinds, the level has {2}",
                                               path, level->Kinds, kinds));
        return std::nullopt;
    }
    return level;
}

}  // namespace

std::optional<TileMatchLevel> TileMatch_LoadLevel(int level) {
    if (level < 1) level = 1;
    const int kinds = TileMatch_PairCount(level);
    if (level <= kTileMatchAuthoredLevels)
        if (auto own = ReadLevelFile(level, kinds)) return own;
    // The authored levels of the same size, taken in turn.
    int same = 0;
    for (int n = 1; n <= kTileMatchAuthoredLevels; ++n)
        if (n != level && TileMatch_PairCount(n) == kinds) ++same;
    // Level 1 is the only level with 14 kinds, so it has nothing to borrow when its own file
    // fails.
    if (same == 0) return std::nullopt;
    // A zero-based place among the matches. Level 201 has 30 kinds, as do the 19 levels 182 to
    // 200; 201 % 19 is 11, which picks level 193.
    int pick = level % same;
    for (int n = 1; n <= kTileMatchAuthoredLevels; ++n) {
        if (n == level || TileMatch_PairCount(n) != kinds) continue;
        // Only the picked file is tried; if it fails too, the result is nullopt.
        if (pick-- == 0) return ReadLevelFile(n, kinds);
    }
    return std::nullopt;
}

}  // namespace games
