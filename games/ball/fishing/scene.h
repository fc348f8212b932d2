#pragma once
// The fishing scene: the framework's game shell over a lake across the middle of the
// screen with a bank at each end, a swinging hook on each bank, and the fish spawner.
namespace games {

inline constexpr const char* kFishingScene = "Fishing";

void BuildFishingScene();
// Registers the scene under its name (again harmless).
void RegisterFishingScene();

}  // namespace games
