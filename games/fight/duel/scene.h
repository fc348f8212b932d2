#pragma once
// The "Duel" scene: the shell's panels, the two fighters facing each other across the
// middle in their three poses, each side's sword and shield buttons at its own end, and
// the tutorial's stage.
namespace games {

inline constexpr const char* kDuelScene = "Duel";

// Registers the scene (again harmless).
void RegisterDuelScene();
void BuildDuelScene();

}  // namespace games
