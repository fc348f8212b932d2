#pragma once
// The pop toy scene: the framework's single-player shell over one canvas holding the
// bubbles-left counter, the designs (only one shown at a time) with the Continue panel
// over them, and the row of picker buttons.
#include <string>

namespace games {

inline constexpr const char* kPopItScene = "PopIt";

void BuildPopItScene();
// Registers the scene under its name (again harmless).
void RegisterPopItScene();

}  // namespace games
