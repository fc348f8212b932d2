#pragma once
// The scene catalogue: every scene the app can load, registered by name.
#include <string>

namespace app {

// Registers every scene once. Returns the name of the first scene.
std::string RegisterScenes();

// The game seconds a healthy match of `scene` fits in with room to spare: how long a
// headless driver (duoplay-sim, the match benchmarks) waits for its result by default.
double MatchSecondsLimit(const std::string& scene);

// Starts the app at `scene`: the first scene itself, or any other scene opened with the
// first scene's long-lived managers, as opening it from the home list would.
void StartScene(const std::string& first, const std::string& scene);

}  // namespace app
