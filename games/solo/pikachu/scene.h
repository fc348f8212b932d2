#pragma once
// The tile-pair puzzle scene: the framework's single-player shell over one canvas holding
// the score and the time bar at the top, the board of cards in the middle and the hint
// button under it. Beside it, the level-sheet import tool's own scene for authors.
#include <string>

namespace games {

inline constexpr const char* kPikachuScene = "Pikachu";
inline constexpr const char* kPikachuFetchDataScene = "PikachuFetchData";

void BuildPikachuScene();
void BuildPikachuFetchDataScene();
// Registers both scenes under their names (again harmless).
void RegisterPikachuScene();

}  // namespace games
