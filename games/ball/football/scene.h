#pragma once
// The football scene: the framework's game shell over a pitch with two goals, side
// walls, the ball, the two players, their floating joysticks and the clock.
namespace games {

inline constexpr const char* kFootballScene = "Football";

void BuildFootballScene();
// Registers the scene under its name (again harmless).
void RegisterFootballScene();

}  // namespace games
