#pragma once
// The board's geometry and a careful player, as plain code: which cards a finger can reach
// (some part of a card not covered by a card above it), and a player that takes triples
// as they show and never lets the bar fill without one. The level checker proves every
// authored level winnable with it, and the sim's player plays with it.
#include <optional>
#include <vector>

#include "engine/math.h"
#include "games/solo/tilematch/levels.h"

namespace games {

struct TileMatchPlayCard {
    int Id = 0;
    float X = 0, Y = 0, Angle = 0;
    bool OnBoard = true;
};

// A card's side in world units on the 1080 x 1920 reference screen: the template's 100
// canvas units at 192 to a world unit, scaled by 1 / 0.82 as the deal does.
inline constexpr float kTileMatchCardWorld = 100.0f / 192.0f / 0.82f;

// `p` lies on `card` grown by `margin` on every side.
bool TileMatch_OnCard(const TileMatchPlayCard& card, float side, engine::Vector2 p,
                      float margin = 0);

// A point of card `i` (in draw order, bottom first) that no later card on the board
// covers, or nullopt when it is buried.
std::optional<engine::Vector2> TileMatch_FreePoint(const std::vector<TileMatchPlayCard>& cards,
                                                   size_t i, float side = kTileMatchCardWorld);

// The careful player's next card given the bar (cards per kind in it, and their number),
// or -1 when every card it can reach would fill the bar without a triple.
int TileMatch_BestMove(const std::vector<TileMatchPlayCard>& cards, const std::vector<int>& barPerKind,
                       int barCount, int capacity, float side = kTileMatchCardWorld);

// Plays a whole deal with the careful player: true when every card goes; `moves`, when
// given, receives the deal indices in the order taken.
bool TileMatch_Solve(const TileMatchLevel& level, int capacity, std::vector<int>* moves = nullptr,
                     float side = kTileMatchCardWorld);

}  // namespace games
