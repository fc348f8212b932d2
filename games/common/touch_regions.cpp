#include "games/common/touch_regions.h"

#include "engine/object.h"

namespace games {

using framework::TouchRegionType;

TouchRegionEvents RegionEvents(framework::TouchController& t, TouchRegionType region) {
    switch (region) {
        case TouchRegionType::Red:
            return {&t.OnStartTouching_RedSide, &t.OnTouching_RedSide, &t.OnStopTouching_RedSide};
        case TouchRegionType::Blue:
            return {&t.OnStartTouching_BlueSide, &t.OnTouching_BlueSide,
                    &t.OnStopTouching_BlueSide};
        case TouchRegionType::RedLeft:
            return {&t.OnStartTouching_RedSide_Left, &t.OnTouching_RedSide_Left,
                    &t.OnStopTouching_RedSide_Left};
        case TouchRegionType::RedRight:
            return {&t.OnStartTouching_RedSide_Right, &t.OnTouching_RedSide_Right,
                    &t.OnStopTouching_RedSide_Right};
        case TouchRegionType::BlueRight:
            return {&t.OnStartTouching_BlueSide_Right, &t.OnTouching_BlueSide_Right,
                    &t.OnStopTouching_BlueSide_Right};
        case TouchRegionType::BlueLeft:
            return {&t.OnStartTouching_BlueSide_Left, &t.OnTouching_BlueSide_Left,
                    &t.OnStopTouching_BlueSide_Left};
        case TouchRegionType::Full:
            return {&t.OnStartTouching, &t.OnTouching, &t.OnStopTouching};
    }
    return {};
}

bool HideIfBotMode(engine::GameObject* control) {
    const bool plays = framework::GameConfig::IsPVPMode();
    if (control) control->SetActive(plays);
    return plays;
}

}  // namespace games
