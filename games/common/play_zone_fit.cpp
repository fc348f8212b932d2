/*
 * Insets a panel, then shrinks the play zone to the room that is left. BottomFitBanner sets its
 * edges before it calls AutoFitPlayZone, whose Awake must already have stored the rectangle to
 * measure. MovingLine works alone.
 */
#include "games/common/play_zone_fit.h"

#include <algorithm>

#include "engine/time.h"

namespace games {

void AutoFitPlayZone::Awake() {
    SelfRectTransform = gameObject()->rectTransform();
}

float AutoFitPlayZone::FitScale(float width, float height, float zoneWidth, float zoneHeight) {
    // A 400 by 900 rectangle and an 800 by 1000 zone give 0.5 and 0.9, so 0.5 wins.
    const float sx = zoneWidth > 0 ? std::clamp(width / zoneWidth, 0.0f, 1.0f) : 1.0f;
    const float sy = zoneHeight > 0 ? std::clamp(height / zoneHeight, 0.0f, 1.0f) : 1.0f;
    return std::min(sx, sy);
}

void AutoFitPlayZone::FitPlayZoneIntoScale() {
    if (!SelfRectTransform || !PlayZone) return;
    const engine::Vector2 size = SelfRectTransform->Size();
    const float s = FitScale(size.x, size.y, PlayZoneWidth, PlayZoneHeight);
    PlayZone->SetLocalScale({s, s, s});
}

void BottomFitBanner::Start() {
    StartCoroutine(Fit());
}

engine::Routine BottomFitBanner::Fit() {
    co_await engine::NextFrame();
    if (engine::RectTransform* rt = gameObject()->rectTransform()) {
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetOffsetMin({0, Offset_Bottom});
        rt->SetOffsetMax({0, -Offset_Top});
    }
    if (AutoScalePlayZone) AutoScalePlayZone->FitPlayZoneIntoScale();
}

void MovingLine::Update() {
    Timer += engine::Time::DeltaTime();
    if (MoveTime <= 0) return;
    // Keeps the remainder: with MoveTime 1, a Timer of 1.02 becomes 0.02.
    if (Timer >= MoveTime) Timer -= MoveTime;
    if (LineMaterial) LineMaterial->MainTextureOffset = {-Timer / MoveTime, 0};
}

}  // namespace games
