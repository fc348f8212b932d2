#pragma once
// The "WhirlwindBattle" scene: the shell's panels with the score line (it shows health),
// the arena between four walls, each side's joystick in its own left quarter, the
// spawner with the runner and ring templates, the warning and item spawners, each side's
// health display and the respawn countdown.
namespace games {

inline constexpr const char* kWhirlwindBattleScene = "WhirlwindBattle";

// Registers the scene (again harmless).
void RegisterWhirlwindBattleScene();
void BuildWhirlwindBattleScene();

}  // namespace games
