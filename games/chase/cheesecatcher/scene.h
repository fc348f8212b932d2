#pragma once
// The "CheeseCatcher" scene: the shell's panels; a field the size of the view with walls
// round it; the red mouse starting below the middle and the blue one above it, facing
// down; a floating joystick for each half; the cheese's container at the world origin
// and its spawner; the vacuum robot; the bot's wander point.
namespace games {

inline constexpr const char* kCheeseCatcherScene = "CheeseCatcher";

// Registers the scene (again harmless).
void RegisterCheeseCatcherScene();
void BuildCheeseCatcherScene();

// Scene values the tests read.
inline constexpr int kCheeseCatcherWinScore = 5;
inline constexpr float kCheeseCatcherMouseRadius = 0.32f;
inline constexpr float kCheeseCatcherRobotRadius = 0.5f;

}  // namespace games
