#pragma once
// The table tennis scene: the framework's game shell over one canvas holding the
// table, the two pads, the ball with its shadow, bounce effects and trail.
#include <string>

namespace games {

inline constexpr const char* kPingPongScene = "PingPong";

void BuildPingPongScene();
// Registers the scene under its name (again harmless).
void RegisterPingPongScene();

}  // namespace games
