#pragma once
// The bag game's two scenes, one per theme: the board with its ten cells, the box the
// bags come from, the counters, the roller and the buttons, and over them the wish
// popup, the offer of more bags, the end-of-round popup, the rules, the collection book
// and the showroom. The shared shell gives only the exit: the game opens straight into
// its wish popup and has no match of the framework's.
#include "games/solo/blindbag/config.h"

namespace games {

inline constexpr const char* kBlindBagScene = "BlindBag";        // the Zodiac theme
inline constexpr const char* kBlindBagToyScene = "BlindBagToy";  // the Toy theme

void BuildBlindBagScene(BlindBag_Theme theme);
void RegisterBlindBagScenes();

// The catalogue file's entries for a theme; when the file is missing or broken (one
// log line) every style gets a plain look under its own name.
BlindBag_ThemeCatalogue LoadBlindBagCatalogue(BlindBag_Theme theme);

}  // namespace games
