#pragma once
// The fishing casino scene: the framework's game shell over a water canvas, red's net
// at the bottom edge and blue's at the top, the fish spawner off the right edge, and the
// tutorial's demonstration.

namespace games {

inline constexpr const char* kFishingCasinoScene = "FishingCasino";

void BuildFishingCasinoScene();
// Registers the scene under its name (again harmless).
void RegisterFishingCasinoScene();

}  // namespace games
