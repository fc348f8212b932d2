#pragma once
// The scene catalogue: every scene the app can load, registered by name.
#include <string>

namespace app {

// Registers every scene once. Returns the name of the first scene.
std::string RegisterScenes();

}  // namespace app
