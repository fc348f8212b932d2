/*
 * Passes on a region's three event pointers, and switches a control by match mode; the mode is
 * answered even for a null control.
 */
#include "games/common/touch_regions.h"

#include "engine/object.h"

namespace games {

using framework::TouchRegionType;

TouchRegionEvents RegionEvents(framework::TouchController& t, TouchRegionType region) {
    const framework::TouchRegionHandles e = t.RegionEvents(region);
    return {e.Start, e.Touching, e.Stop};
}

bool HideIfBotMode(engine::GameObject* control) {
    const bool plays = framework::GameConfig::IsPVPMode();
    if (control) control->SetActive(plays);
    return plays;
}

}  // namespace games
