#pragma once
// The shell's scenes and its long-lived managers.
//
//   shell::RegisterShellScenes();          // "FirstScene", "HomeScene", the in-game quit popup
//   engine::SceneManager::LoadScene(shell::kFirstScene);
#include "framework/app_managers.h"

namespace shell {

inline constexpr const char* kFirstScene = "FirstScene";

// The first scene's long-lived managers in one build: the framework's (hub, session
// holding the game lists, sound, touch, connectivity, ads, analytics) with remote
// configuration and the reminders. Without options the lists are the home list's
// games and the satisfying levels.
void BuildShellManagers();
void BuildShellManagers(const framework::AppManagersOptions& options);

// The maker's logo, "Loading ." and the forced-update and consent popups, over the
// long-lived managers.
void BuildFirstScene();
// Search field, tabs, the game list, the tournament's button and popups, settings,
// rating and no-internet popups.
void BuildHomeScene();
// The tournament's quit popup, added to every game scene's shell.
void BuildTournamentQuitInGame(engine::Transform* canvas);

// Registers "FirstScene" and "HomeScene" and adds the quit popup to the game shell.
void RegisterShellScenes();

}  // namespace shell
