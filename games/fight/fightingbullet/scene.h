#pragma once
// The "FightingBullet" scene: the shell's panels (no score line: each side's corn bar
// shows where the match stands), five lanes on a canvas field with a send button at each
// end, each side's queue of three chickens with its cooldown and its corn bar at its own
// end (blue's turned to face the top player), the spawners and the bot.
namespace games {

inline constexpr const char* kFightingBulletScene = "FightingBullet";

// Registers the scene (again harmless).
void RegisterFightingBulletScene();
void BuildFightingBulletScene();

}  // namespace games
