#pragma once
// The "MeteorFall" scene: the shell's panels; a field the size of the view with walls
// just outside it; the red dinosaur starting below the middle and the blue one above
// it, facing down; a floating joystick for each half; the meteor spawner with its
// pooled warning zone; the bot on the blue dinosaur.
namespace games {

inline constexpr const char* kMeteorFallScene = "MeteorFall";

// Registers the scene (again harmless).
void RegisterMeteorFallScene();
void BuildMeteorFallScene();

// Scene values the tests read.
inline constexpr float kMeteorFallZoneRadius = 0.85f;  // the lethal circle
inline constexpr float kMeteorFallRedStartY = -3.5f;

}  // namespace games
