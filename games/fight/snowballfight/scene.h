#pragma once
// The "SnowballFight" scene: the shell's panels, an icy field with each side's two yetis
// in its corners and the borders far outside the view, the snowball and burst templates,
// the camera shake and the tutorial's stage.
namespace games {

inline constexpr const char* kSnowballFightScene = "SnowballFight";

// Registers the scene (again harmless).
void RegisterSnowballFightScene();
void BuildSnowballFightScene();

}  // namespace games
