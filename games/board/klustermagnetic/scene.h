#pragma once
// The magnet placing scene: the framework's game shell over one canvas holding the
// board panel (it takes the presses), its pooled magnets and the turn display at both
// ends.

namespace games {

inline constexpr const char* kKlusterMagneticScene = "KlusterMagnetic";

void BuildKlusterMagneticScene();
// Registers the scene under its name (again harmless).
void RegisterKlusterMagneticScene();

}  // namespace games
