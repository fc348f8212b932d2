#pragma once
// The reversi scene: the framework's game shell over one canvas holding the board with
// its cell pieces and hints, and the turn display at both ends.

namespace games {

inline constexpr const char* kOthelloScene = "Othello";

void BuildOthelloScene();
// Registers the scene under its name (again harmless).
void RegisterOthelloScene();

}  // namespace games
