#pragma once
// The memory card game's scene: the framework's game shell, the turn banners at both
// ends, the three table frames of the card sets and the card controller with its
// pooled card.
namespace games {

inline constexpr const char* kMatchingPairsScene = "MatchingPairs";

void BuildMatchingPairsScene();
// Registers the scene under its name (again harmless).
void RegisterMatchingPairsScene();

}  // namespace games
