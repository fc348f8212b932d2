/*
 * Sets the margins a frame after the start, then scales the play zone evenly to the measured area.
 */
#include "games/board/fruitbattle/layout.h"

#include <algorithm>

namespace games {

void FruitBattle_AutoFitPlayZone::Awake() {
    SelfRectTransform = gameObject()->rectTransform();
}

// The tighter axis decides, which keeps the zone's proportions: a 900 x 1200 area and a 1000 x
// 1500 zone give min(0.9, 0.8) = 0.8. The cap of 1 prevents enlarging, and a zone size of 0 yields
// 1 instead of a division by zero.
float FruitBattle_AutoFitPlayZone::FitScale(float width, float height, float zoneWidth,
                                            float zoneHeight) {
    const float sx = zoneWidth > 0 ? std::clamp(width / zoneWidth, 0.0f, 1.0f) : 1.0f;
    const float sy = zoneHeight > 0 ? std::clamp(height / zoneHeight, 0.0f, 1.0f) : 1.0f;
    return std::min(sx, sy);
}

void FruitBattle_AutoFitPlayZone::FitPlayZoneIntoScale() {
    if (!SelfRectTransform || !PlayZone) return;
    const engine::Vector2 size = SelfRectTransform->Size();
    const float s = FitScale(size.x, size.y, PlayZoneWidth, PlayZoneHeight);
    PlayZone->SetLocalScale({s, s, s});
}

void FruitBattle_BottomFitBanner::Start() {
    StartCoroutine(Fit());
}

engine::Routine FruitBattle_BottomFitBanner::Fit() {
    co_await engine::NextFrame();
    if (engine::RectTransform* rt = gameObject()->rectTransform()) {
        rt->SetOffsetMin({0, Offset_Bottom + kBannerHeight});
        rt->SetOffsetMax({0, -Offset_Top});
    }
    if (AutoScalePlayZone) AutoScalePlayZone->FitPlayZoneIntoScale();
}

}  // namespace games
