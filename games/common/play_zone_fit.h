#pragma once
// The screen layout of the merge games: a panel set between a top and a bottom margin
// (no room is kept for a banner: none is shown), the play zone inside it shrunk to fit
// (never enlarged), and the line whose dashes run along it. Each game names them as its
// own thin types.
#include "engine/object.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/ui.h"

namespace games {

class AutoFitPlayZone : public engine::Component {
  public:
    float PlayZoneWidth = 800, PlayZoneHeight = 1000;
    engine::Transform* PlayZone = nullptr;
    engine::RectTransform* SelfRectTransform = nullptr;

    void Awake() override;
    // The zone's uniform scale: the smaller of the two fits, each within 0 and 1.
    static float FitScale(float width, float height, float zoneWidth, float zoneHeight);
    // Scales the play zone for this component's own rectangle.
    void FitPlayZoneIntoScale();
};

class BottomFitBanner : public engine::Component {
  public:
    float Offset_Top = 0, Offset_Bottom = 0;  // canvas units
    AutoFitPlayZone* AutoScalePlayZone = nullptr;

    // One frame after it starts: its edges onto its parent's, the top and bottom in by
    // the offsets, then the play zone fitted.
    void Start() override;

  private:
    engine::Routine Fit();
};

// Dashes that run sideways along the line, one texture width every MoveTime seconds.
class MovingLine : public engine::Component {
  public:
    engine::Material* LineMaterial = nullptr;
    float MoveTime = 1;
    float Timer = 0;
    void Update() override;
};

}  // namespace games
