#pragma once
// Fitting the game to the screen: the game's panel between a top and a bottom offset,
// the play zone scaled down (never up) to fit inside it, and a line whose texture
// scrolls.
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/ui.h"

namespace games {

class FruitMerge_AutoFitPlayZone : public engine::Component {
  public:
    float PlayZoneWidth = 800;
    float PlayZoneHeight = 1000;
    engine::Transform* PlayZone = nullptr;
    // The play zone's uniform scale for this component's own rectangle.
    void Fit();
};

class FruitMerge_BottomFitBanner : public engine::Component {
  public:
    float Offset_Top = 0;
    float Offset_Bottom = 0;  // no room is kept for a banner: none is shown
    FruitMerge_AutoFitPlayZone* AutoScalePlayZone = nullptr;
    void Start() override { StartCoroutine(FitNextFrame()); }

  private:
    engine::Routine FitNextFrame();
};

class FruitMerge_MovingLine : public engine::Component {
  public:
    engine::Material* LineMaterial = nullptr;
    float MoveTime = 1;  // seconds per texture width
    float Timer = 0;
    void Update() override;
};

}  // namespace games
