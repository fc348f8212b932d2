#pragma once
// The pinball duel scene: the framework's game shell over a table in world units, with
// its walls, goals, the four flippers, three bumpers and the ball.
namespace games {

inline constexpr const char* kPinBallScene = "PinBall";

void BuildPinBallScene();
// Registers the scene under its name (again harmless).
void RegisterPinBallScene();

}  // namespace games
