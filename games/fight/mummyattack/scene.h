#pragma once
// The "MummyAttack" scene: the shell's panels over a sand arena the height of the
// screen; the red soldier at the bottom and the blue one at the top, each driven from
// anywhere in its half; obstacles from the level files, the mummies' spawner, the two
// bomb timers (a marker that moves about, and a label in each half), the walls, the
// navigation mesh and the bot's wandering point.
namespace games {

inline constexpr const char* kMummyAttackScene = "MummyAttack";

// Registers the scene (again harmless).
void RegisterMummyAttackScene();
void BuildMummyAttackScene();

}  // namespace games
