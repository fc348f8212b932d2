#pragma once
// The scene catalogue: every scene the app can load, registered by name.
#include <string>

namespace app {

// Registers every scene once. Returns the name of the first scene.
std::string RegisterScenes();

// Starts the app at `scene`: the first scene itself, or any other scene opened with the
// first scene's long-lived managers, as opening it from the home list would.
void StartScene(const std::string& first, const std::string& scene);

}  // namespace app
