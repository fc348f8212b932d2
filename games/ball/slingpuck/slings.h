#pragma once
// The slings: an elastic band across the table near each end whose middle follows the
// coin pulled back against it, and the tutorial's display of both.
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render.h"

namespace games {

class SlingPuck_RedSling : public engine::Component {
  public:
    engine::LineRenderer* SelfLineRenderer = nullptr;    // three points across the table
    engine::Transform* LineCenter = nullptr;             // the band's middle
    float SlingPosY = -3.2f;                             // the band's height
    float Ratio = 0;                                     // screen width over height
    float MaxLineCenterPosY = 0, MinLineCenterPosY = 0;  // the middle's range
    float Temp = 0;  // the middle's offset from the coin's centre

    // The middle to the coin at `pivotPointPos`, kept inside the table and its range.
    void SetPivotPoint(engine::Vector2 pivotPointPos);

    void Start() override;
};

class SlingPuck_BlueSling : public SlingPuck_RedSling {};

// Both slings on the how-to-play panel: red's middle follows its object, which the
// tutorial moves; blue's is set once. Shown only while the panel is open.
class SlingPuck_SlingTutorial : public engine::Component {
  public:
    engine::LineRenderer* RedLineRenderer = nullptr;
    engine::Transform* RedLineCenter = nullptr;
    engine::LineRenderer* BlueLineRenderer = nullptr;
    engine::Transform* BlueLineCenter = nullptr;
    float Ratio = 0;
    // The objects drawn only while the panel is open (the lines and what the tutorial
    // moves).
    engine::GameObject* Display = nullptr;

    void Start() override;
    void Update() override;

  private:
    void Show(bool on);
    engine::Subscriptions subs_;
};

}  // namespace games
