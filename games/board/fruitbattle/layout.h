#pragma once
// The merge duel's screen layout: the strip that sets the play area's top and bottom
// margins, and the play zone holding both boards, shrunk to fit the area it is given.
#include "games/common/play_zone_fit.h"

namespace games {

class FruitBattle_AutoFitPlayZone : public AutoFitPlayZone {};

class FruitBattle_BottomFitBanner : public BottomFitBanner {};

}  // namespace games
