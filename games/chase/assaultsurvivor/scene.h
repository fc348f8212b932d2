#pragma once
// The "AssaultSurvivor" scene: the shell's panels over one shared field as wide as the
// screen, walled round; the red mouse below, the blue one above, the cat at the side,
// three groups of traps (one shown at a time), each player's fixed stick in the left
// quarter of their half and their skill button in the right quarter.
namespace games {

inline constexpr const char* kAssaultSurvivorScene = "AssaultSurvivor";

// Registers the scene (again harmless).
void RegisterAssaultSurvivorScene();
void BuildAssaultSurvivorScene();

// Scene values the tests and the sim's players read.
inline constexpr float kAssaultSurvivorMouseY = 2.2f;  // red at -2.2, blue at +2.2
inline constexpr float kAssaultSurvivorControlX = 1.3f;
inline constexpr float kAssaultSurvivorControlY = 3.7f;
inline constexpr float kAssaultSurvivorWallY = 5.25f;  // the top and bottom walls' centres

}  // namespace games
