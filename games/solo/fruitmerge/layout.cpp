/*
 * Fits the game's panel to the canvas, then the play zone to the panel, and scrolls a line's
 * texture. The banner sets the panel's offsets a frame late and only then calls Fit, which reads
 * the size the panel ended up with.
 */
#include "games/solo/fruitmerge/layout.h"

#include "engine/math.h"
#include "engine/time.h"

namespace games {

void FruitMerge_AutoFitPlayZone::Fit() {
    engine::RectTransform* rect = gameObject()->rectTransform();
    if (!rect || !PlayZone || PlayZoneWidth <= 0 || PlayZoneHeight <= 0) return;
    const engine::Vector2 size = rect->Size();
    // The smaller ratio wins, so both sides fit: 800 x 1000 in 1080 x 900 gives min(1, 0.9) = 0.9.
    const float s = std::min(engine::Mathf::Clamp01(size.x / PlayZoneWidth),
                             engine::Mathf::Clamp01(size.y / PlayZoneHeight));
    PlayZone->SetLocalScale({s, s, 1});
}

engine::Routine FruitMerge_BottomFitBanner::FitNextFrame() {
    co_await engine::NextFrame();
    if (engine::RectTransform* rect = gameObject()->rectTransform()) {
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetOffsetMin({0, Offset_Bottom});
        rect->SetOffsetMax({0, -Offset_Top});
    }
    if (AutoScalePlayZone) AutoScalePlayZone->Fit();
}

void FruitMerge_MovingLine::Update() {
    Timer += engine::Time::DeltaTime();
    if (MoveTime > 0 && Timer >= MoveTime) Timer -= MoveTime;
    if (LineMaterial && MoveTime > 0) LineMaterial->MainTextureOffset = {-Timer / MoveTime, 0};
}

}  // namespace games
