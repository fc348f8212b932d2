#pragma once
// Exactly one result per two-player match: once a match is decided, later contacts,
// hits or bot actions raise nothing more. Each game keeps its own "decided" flag (its
// `GameOver`, `IsGameOver`, ...); this is the one place that checks and sets it.
#include <functional>

#include "framework/game_config.h"

namespace games {

// When `decided` is still false: sets it, runs `before`, raises the hub's OnGameOver with
// `winner` (None: a draw), runs `after`, and answers true. Otherwise does nothing and
// answers false. `before`/`after` carry a game's own end event, in that game's order.
bool RaiseGameOverOnce(bool& decided, framework::SideEnum winner,
                       const std::function<void()>& before = {},
                       const std::function<void()>& after = {});

}  // namespace games
