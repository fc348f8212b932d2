#pragma once
// The "MazeRunner" scene: the shell's panels; the maze board in the middle of a canvas
// (12 by 16 cells, drawn at the countdown), the goal marker and the two runners on it;
// each player's four-way stick at their own edge, steered from anywhere on their half;
// the bot on the blue runner; and the how-to-play panel's maze.
//
// The "MazeRunnerMapEditor" scene: the developers' map editor (not part of the game's
// flow; opened with --scene MazeRunnerMapEditor).
namespace games {

inline constexpr const char* kMazeRunnerScene = "MazeRunner";
inline constexpr const char* kMazeRunnerEditorScene = "MazeRunnerMapEditor";

// Registers both scenes (again harmless).
void RegisterMazeRunnerScene();
void BuildMazeRunnerScene();
void BuildMazeRunnerEditorScene();

// Scene values the tests and the sim's players read.
inline constexpr float kMazeRunnerBoardScale = 1.1f;  // canvas units per board unit
inline constexpr float kMazeRunnerStickY = 4.05f;      // the sticks' row (red's below 0)
inline constexpr int kMazeRunnerTutorialMaze = 29;      // the how-to-play panel's map

}  // namespace games
