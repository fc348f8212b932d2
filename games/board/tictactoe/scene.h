#pragma once
// The tic-tac-toe scene: the framework's game shell over one canvas holding the board's
// nine cells in a grid and the turn display at both ends.

namespace games {

inline constexpr const char* kTicTacToeScene = "TicTacToe";

void BuildTicTacToeScene();
// Registers the scene under its name (again harmless).
void RegisterTicTacToeScene();

}  // namespace games
