#pragma once
// The Chameleon scene: the framework's game shell over a turning disc of beetles, a
// chameleon at each end with its tongue on the middle line, and the floating score
// texts.
namespace games {

inline constexpr const char* kChameleonScene = "Chameleon";

void BuildChameleonScene();
// Registers the scene under its name (again harmless).
void RegisterChameleonScene();

}  // namespace games
