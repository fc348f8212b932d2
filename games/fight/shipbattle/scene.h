#pragma once
// The "ShipBattle" scene: the shell's panels, a wrap-around sea with its four walls, the
// two ships with a gun on each side and the fires of a damaged ship, each side's joystick
// and fire button in its own two quarters, the cannonball templates and the bot's points.
namespace games {

inline constexpr const char* kShipBattleScene = "ShipBattle";

// Registers the scene (again harmless).
void RegisterShipBattleScene();
void BuildShipBattleScene();

}  // namespace games
