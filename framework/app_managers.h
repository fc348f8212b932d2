#pragma once
// The long-lived managers of the app's first scene, and the stand-in home scene.
#include <string>
#include <vector>

#include "framework/game_config.h"

namespace framework {

struct AppManagersOptions {
    std::vector<GameListItemData> GameList;
    std::vector<GameListItemData> SatisgameList;
};

// Makes every manager as one build, so all of them exist before any starts: the hub,
// the session, sound, touch, connectivity, ads and the mediation manager, and the
// analytics logger. Each keeps itself as its class's single instance and survives
// scene loads; building them again (the first scene loaded a second time) adds
// nothing.
void BuildAppManagers(const AppManagersOptions& options = {});

// A minimal "HomeScene" that every return from a game can load, registered only when
// no home scene is registered yet. It stands in for the home screen until that
// screen exists (which registers its own builder under the same name).
void RegisterPlaceholderHomeScene();

}  // namespace framework
