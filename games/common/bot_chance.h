#pragma once
// The bot's dice: it acts when a random integer from 0 to 9 falls below a weight the
// game gives each bot level, so a weight of 7 acts 7 times in 10.
#include "framework/game_config.h"

namespace games {

// A game's weight per level (its `CorrectWeightDict`).
struct BotWeightTable {
    int Easy = 0;
    int Normal = 0;
    int Hard = 0;
    int operator[](framework::BotLevel level) const;
};

// One draw of 0..9 against `weight`.
bool BotActs(int weight);
// One draw against the weight of `level`.
bool BotActs(const BotWeightTable& weights, framework::BotLevel level);
// One draw against the weight of the match's level (GameConfig.BotLevel).
bool BotActs(const BotWeightTable& weights);

}  // namespace games
