#pragma once
// The colour-lines scene: the framework's single-player shell over one canvas holding the
// score, the 9 x 9 board and the two boosters under it.
namespace games {

inline constexpr const char* kLine98Scene = "Line98";

void BuildLine98Scene();
// Registers the scene under its name (again harmless).
void RegisterLine98Scene();

}  // namespace games
