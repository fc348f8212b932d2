/*
 * Picks the weight for a bot level and compares one random draw with it.
 */
#include "games/common/bot_chance.h"

#include "engine/random.h"

namespace games {

int BotWeightTable::operator[](framework::BotLevel level) const {
    switch (level) {
        case framework::BotLevel::Easy:
            return Easy;
        case framework::BotLevel::Normal:
            return Normal;
        case framework::BotLevel::Hard:
            return Hard;
    }
    // A value outside the three levels gets the Normal weight.
    return Normal;
}

bool BotActs(int weight) {
    // A weight of 0 never acts; 10 or more always does.
    return engine::Random::Range(0, 10) < weight;
}

bool BotActs(const BotWeightTable& weights, framework::BotLevel level) {
    return BotActs(weights[level]);
}

bool BotActs(const BotWeightTable& weights) {
    return BotActs(weights, framework::GameConfig::BotLevel());
}

}  // namespace games
