#pragma once
// The HandSlap scene: the framework's game shell over two columns, each with one side's
// slapping hand facing the other side's hand to pull away.
namespace games {

inline constexpr const char* kHandSlapScene = "HandSlap";

void BuildHandSlapScene();
// Registers the scene under its name (again harmless).
void RegisterHandSlapScene();

}  // namespace games
