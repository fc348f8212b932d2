#pragma once
// The "GromaxChallenge" scene: the challenge series frame with the Gromax series'
// components, and the series' level templates ("GromaxChallenge/Level_{0}").
namespace challenges {

inline constexpr const char* kGromaxChallengeScene = "GromaxChallenge";

// Registers the scene and the level templates there are (again harmless).
void RegisterGromaxChallengeScene();
void BuildGromaxChallengeScene();

}  // namespace challenges
