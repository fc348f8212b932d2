#pragma once
// DuetFrogs' level files: one turn's flies, read from "DuetFrogsLevels/Level_<n>" (n from
// 1 to 7), each with the music track "DuetFrogSounds/Level_<n>" it is played to.
//
// A level file holds one JSON object with three equally long lists, entry i of each
// describing fly i:
//   "SpawnTimeData"   numbers: seconds into the track at which the fly reaches the frogs
//   "SideData"        booleans: true for the left frog's fly, false for the right one's
//   "MusicalNoteData" numbers: the note the fly stands for (only compared with the note
//                     of the fly before it, to keep a run of one note in one column)
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace games {

struct DuetFrogsSpawnLevel {
    std::vector<float> SpawnTimeData;
    std::vector<bool> SideData;
    std::vector<float> MusicalNoteData;
};

// The most flies a level holds, and the latest time a fly may come at: a level that
// would outlast any track is no level.
inline constexpr size_t kDuetFrogsMostFlies = 2000;
inline constexpr float kDuetFrogsLatestTime = 600;

// Reads a level file's text (the text alone: no file, no log). Anything else than an
// object of three equally long, non-empty lists (times within 0 to kDuetFrogsLatestTime
// seconds, booleans, finite notes) is refused with the reason in `error`: a level without
// flies could never be won nor lost.
std::optional<DuetFrogsSpawnLevel> ParseDuetFrogsSpawnLevel(std::string_view text,
                                                            std::string* error = nullptr);

// "DuetFrogsLevels/Level_<level>" and "DuetFrogSounds/Level_<level>".
std::string DuetFrogsLevelPath(int level);
std::string DuetFrogsMusicPath(int level);
inline constexpr int kDuetFrogsLevels = 7;

}  // namespace games
