#pragma once
// The merge duel's scene: the framework's game shell, the two boards (blue's turned to
// the far end) in a play zone fitted to the screen, their fruit and effect templates,
// and the tutorial's stage.
namespace games {

inline constexpr const char* kFruitBattleScene = "FruitBattle";

void BuildFruitBattleScene();
// Registers the scene under its name (again harmless).
void RegisterFruitBattleScene();

}  // namespace games
