#pragma once
// The DuetFrogs scene: the framework's single-player shell over a pond, two frogs on
// their leaves, the falling flies, the score and the progress line at the top.
namespace games {

inline constexpr const char* kDuetFrogsScene = "DuetFrogs";

void BuildDuetFrogsScene();
// Registers the scene under its name (again harmless).
void RegisterDuetFrogsScene();

}  // namespace games
