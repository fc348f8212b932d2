#pragma once
// The merge duel's screen layout: the strip that sets the play area's top and bottom
// margins, and the play zone holding both boards, shrunk to fit the area it is given.
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui.h"

namespace games {

class FruitBattle_AutoFitPlayZone : public engine::Component {
  public:
    float PlayZoneWidth = 800, PlayZoneHeight = 1000;
    engine::Transform* PlayZone = nullptr;
    engine::RectTransform* SelfRectTransform = nullptr;

    void Awake() override;
    // The zone's scale: the smaller of the two fits, each at most 1 (never enlarged).
    static float FitScale(float width, float height, float zoneWidth, float zoneHeight);
    void FitPlayZoneIntoScale();
};

class FruitBattle_BottomFitBanner : public engine::Component {
  public:
    float Offset_Top = 0, Offset_Bottom = 0;  // canvas units
    FruitBattle_AutoFitPlayZone* AutoScalePlayZone = nullptr;
    static constexpr float kBannerHeight = 0;  // no banner is shown

    void Start() override;

  private:
    engine::Routine Fit();
};

}  // namespace games
