#pragma once
// GUIDs from the system's random source (never the game's seeded generator, whose
// runs repeat by design).
#include <string>

namespace services {

// A new random version-4 GUID, lower case: "3f2504e0-4f89-41d3-9a0c-0305e82c3301".
std::string NewGuid();

}  // namespace services
