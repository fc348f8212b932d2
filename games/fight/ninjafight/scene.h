#pragma once
// The "NinjaFight" scene: the shell's panels, a walled arena with four rocks, the two
// ninjas facing each other, each side's move and aim sticks in its own two quarters,
// the shuriken and mark templates, the camera shake and the tutorial's stage.
namespace games {

inline constexpr const char* kNinjaFightScene = "NinjaFight";

// Registers the scene (again harmless).
void RegisterNinjaFightScene();
void BuildNinjaFightScene();

}  // namespace games
