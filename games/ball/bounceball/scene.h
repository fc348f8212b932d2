#pragma once
// The multi-ball paddle game's scene: the framework's game shell over a table with a
// paddle near each end, side walls, and the goal areas behind the paddles.
namespace games {

inline constexpr const char* kBounceBallScene = "BounceBall";

void BuildBounceBallScene();
// Registers the scene under its name (again harmless).
void RegisterBounceBallScene();

}  // namespace games
