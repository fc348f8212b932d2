#pragma once
// The split-screen dispatcher's three events of one region, picked by region, so a
// control can be bound to a quarter, a half or the whole screen by scene data.
#include "engine/event.h"
#include "engine/math.h"
#include "framework/game_config.h"
#include "framework/touch_controller.h"

namespace games {

struct TouchRegionEvents {
    engine::Event<engine::Vector2>* Start = nullptr;
    engine::Event<engine::Vector2>* Touching = nullptr;
    engine::Event<>* Stop = nullptr;
};

TouchRegionEvents RegionEvents(framework::TouchController& touch,
                               framework::TouchRegionType region);

// Blue controls hide in a match against the bot. Shows `control` in a two-player match
// and hides it against the bot; answers whether the control plays (two-player mode).
bool HideIfBotMode(engine::GameObject* control);

}  // namespace games
