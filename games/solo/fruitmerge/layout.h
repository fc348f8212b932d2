#pragma once
// Fitting the game to the screen: the game's panel between a top and a bottom offset,
// the play zone scaled down (never up) to fit inside it, and a line whose texture
// scrolls.
#include "games/common/play_zone_fit.h"

namespace games {

class FruitMerge_AutoFitPlayZone : public AutoFitPlayZone {};

class FruitMerge_BottomFitBanner : public BottomFitBanner {};

class FruitMerge_MovingLine : public MovingLine {};

}  // namespace games
