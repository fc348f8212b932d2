#pragma once
// The carrom scene: the framework's game shell, the board with its pockets and pieces,
// the two strikers with their slide knobs, the turn banners and the tutorial's stage.
namespace games {

inline constexpr const char* kCarromScene = "Carrom";

void BuildCarromScene();
// Registers the scene under its name (again harmless).
void RegisterCarromScene();

}  // namespace games
