#pragma once
// The merge puzzle scene: the framework's single-player shell over one canvas holding
// the header (restart, score and best, the next fruits), the game's panel with the play
// zone (the board, its walls, the line and the aim line) and the bar of boosters.
#include <string>

namespace games {

inline constexpr const char* kFruitMergeScene = "FruitMerge";

void BuildFruitMergeScene();
// Registers the scene under its name (again harmless).
void RegisterFruitMergeScene();

}  // namespace games
