#pragma once
// The SlingPuck scene: the framework's game shell over a table split by a wall with an
// opening, a sling near each end, the walls around it and a coin a side.
namespace games {

inline constexpr const char* kSlingPuckScene = "SlingPuck";

void BuildSlingPuckScene();
// Registers the scene under its name (again harmless).
void RegisterSlingPuckScene();

}  // namespace games
