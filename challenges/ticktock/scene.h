#pragma once
// The "TickTockChallenge" scene: the challenge series frame with the TickTock series'
// components, and the series' level templates ("TiktokChallenge/Level_{0}").
namespace challenges {

inline constexpr const char* kTickTockChallengeScene = "TickTockChallenge";

// Registers the scene and the level templates there are (again harmless).
void RegisterTickTockChallengeScene();
void BuildTickTockChallengeScene();

}  // namespace challenges
