#pragma once
// The MusicanAndPianist scene: the framework's game shell over four arrow columns, each
// side's line with its four direction buttons on it, the turn panels, clocks, counters
// and the centre line.
namespace games {

inline constexpr const char* kMusicanAndPianistScene = "MusicanAndPianist";

void BuildMusicanAndPianistScene();
// Registers the scene under its name (again harmless).
void RegisterMusicanAndPianistScene();

}  // namespace games
