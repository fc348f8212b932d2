#pragma once
// The EvadeKame scene: the framework's game shell over the game's canvas: three dodge
// buttons at each end with the side's character standing on one, and the bolts flying
// between them.
namespace games {

inline constexpr const char* kEvadeKameScene = "EvadeKame";

void BuildEvadeKameScene();
// Registers the scene under its name (again harmless).
void RegisterEvadeKameScene();

}  // namespace games
