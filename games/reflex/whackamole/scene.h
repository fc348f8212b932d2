#pragma once
// The WhackAMole scene: the framework's game shell over a lawn of four columns of
// holes, one hammer per column at each end and a button for each hammer.
namespace games {

inline constexpr const char* kWhackAMoleScene = "WhackAMole";

void BuildWhackAMoleScene();
// Registers the scene under its name (again harmless).
void RegisterWhackAMoleScene();

}  // namespace games
