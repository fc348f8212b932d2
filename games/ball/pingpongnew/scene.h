#pragma once
// The arc table tennis scene: the framework's game shell over a table seen from above
// in world units (a wider view than most games), the two pads, the ball with its trail
// and the pooled landing mark.
namespace games {

inline constexpr const char* kPingpongNewScene = "PingpongNew";

void BuildPingpongNewScene();
// Registers the scene under its name (again harmless).
void RegisterPingpongNewScene();

}  // namespace games
