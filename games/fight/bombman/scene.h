#pragma once
// The "BombMan" scene: the shell's panels, the 9 x 9 grid in the middle of the canvas,
// the bombers in opposite corners, each side's joystick and bomb button in its own
// quarters below and above the grid, the monster spawner and the bot.
namespace games {

inline constexpr const char* kBombManScene = "BombMan";

// Registers the scene (again harmless).
void RegisterBombManScene();
void BuildBombManScene();

}  // namespace games
