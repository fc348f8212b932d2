#pragma once
// The "DuelNew" scene: the shell's panels, a mat seen from above, the two swordsmen
// facing each other 6 units apart, each side's joystick and attack button in its own
// quarters, and the bot on the blue swordsman.
namespace games {

inline constexpr const char* kDuelNewScene = "DuelNew";

// Registers the scene (again harmless).
void RegisterDuelNewScene();
void BuildDuelNewScene();

}  // namespace games
