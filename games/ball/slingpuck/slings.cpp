/*
 * Draws each band as a three-point line whose ends stay put while the middle can move. In play,
 * SetPivotPoint turns a coin's position into the middle's and copies it to the line; on the
 * tutorial panel, Update copies red's middle from its moving object. Start has to lay out the
 * three points before either can bend a band.
 */
#include "games/ball/slingpuck/slings.h"

#include "engine/input.h"
#include "engine/math.h"
#include "framework/custom_event_manager.h"

namespace games {

using engine::Vector3;

namespace {
void Across(engine::LineRenderer* line, float ratio, float y, Vector3 middle) {
    if (!line) return;
    line->UseWorldSpace = true;
    line->SetPositionCount(3);
    line->SetPosition(0, {-5 * ratio, y, 0});
    line->SetPosition(1, middle);
    line->SetPosition(2, {5 * ratio, y, 0});
}
}  // namespace

void SlingPuck_RedSling::Start() {
    Ratio = engine::Screen::Aspect();
    Across(SelfLineRenderer, Ratio, SlingPosY,
           LineCenter ? LineCenter->Position() : Vector3(0, SlingPosY, 0));
}

// The x limit stops the middle 0.4 short of the band's ends: at 1080 by 1920 these lie at ±2.81,
// so a coin at x 2.6 gives 2.41.
void SlingPuck_RedSling::SetPivotPoint(engine::Vector2 c) {
    if (!LineCenter) return;
    const float edge = 5 * Ratio - 0.4f;
    const float x = engine::Mathf::Clamp(c.x, -edge, edge);
    const float y = engine::Mathf::Clamp(c.y + Temp, MinLineCenterPosY, MaxLineCenterPosY);
    LineCenter->SetPosition({x, y, 0});
    if (SelfLineRenderer && SelfLineRenderer->PositionCount() == 3)
        SelfLineRenderer->SetPosition(1, LineCenter->Position());
}

void SlingPuck_SlingTutorial::Start() {
    Ratio = engine::Screen::Aspect();
    Across(RedLineRenderer, Ratio, -4,
           RedLineCenter ? RedLineCenter->Position() : Vector3(0, -4, 0));
    Across(BlueLineRenderer, Ratio, 4,
           BlueLineCenter ? BlueLineCenter->Position() : Vector3(0, 4, 0));
    if (auto* hub = framework::Hub()) {
        subs_.Add(hub->OnOpenTutorial, this, [this] { Show(true); });
        subs_.Add(hub->OnCloseTutorial, this, [this] { Show(false); });
    }
    // Runs with or without a hub, so the display starts hidden.
    Show(false);
}

void SlingPuck_SlingTutorial::Update() {
    if (RedLineRenderer && RedLineCenter && RedLineRenderer->PositionCount() == 3)
        RedLineRenderer->SetPosition(1, RedLineCenter->Position());
}

void SlingPuck_SlingTutorial::Show(bool on) {
    if (Display) Display->SetActive(on);
}

}  // namespace games
