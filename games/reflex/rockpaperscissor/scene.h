#pragma once
// The rock paper scissors scene: the framework's game shell over one canvas holding the
// two halves, the count in the middle, each side's hand on its arm (a canvas of its own,
// so the winner's arm draws on top) and its row of three pick buttons; the how-to-play
// demonstration on the shell's tutorial stage.
#include <string>

namespace games {

inline constexpr const char* kRockPaperScissorScene = "RockPaperScissor";

void BuildRockPaperScissorScene();
// Registers the scene under its name (again harmless).
void RegisterRockPaperScissorScene();

}  // namespace games
