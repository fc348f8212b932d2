#pragma once
// The RhythmHammer scene: the framework's game shell over a board with one nail lane
// down the middle, each side's hand at its edge and hammer beside the lane.
namespace games {

inline constexpr const char* kRhythmHammerScene = "RhythmHammer";

void BuildRhythmHammerScene();
// Registers the scene under its name (again harmless).
void RegisterRhythmHammerScene();

}  // namespace games
