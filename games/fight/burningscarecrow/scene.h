#pragma once
// The "BurningScareCrow" scene: the shell's panels and, on the game's canvas, a row of
// scarecrows along each side's edge, each side's torch at its start place, the referee
// of the torches, and the tutorial's stage with the game's own element kinds.
namespace games {

inline constexpr const char* kBurningScareCrowScene = "BurningScareCrow";

// Registers the scene (again harmless).
void RegisterBurningScareCrowScene();
void BuildBurningScareCrowScene();

}  // namespace games
