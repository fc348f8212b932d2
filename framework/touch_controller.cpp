/*
 * Turns the platform's list of touches into start, touching and stop events per screen region.
 * Events from the hub switch the dispatcher on and off. While it is on, Update lets newly landed
 * fingers claim free regions, then releases regions whose finger slid out, and last serves the
 * remaining owners by the phase of their touch. RegionTouchDict carries ownership from frame to
 * frame, while TouchDict is rebuilt in each served frame to find an owner's touch. The older
 * dispatcher at the end keeps no owners and picks its fingers afresh every frame.
 */
#include "framework/touch_controller.h"

#include <iterator>

#include "engine/camera.h"
#include "engine/scene.h"
#include "engine/ui_pointer.h"
#include "framework/custom_event_manager.h"

namespace framework {

engine::Vector2 TouchWorldPosition(engine::Vector2 screen) {
    engine::Camera* cam = engine::Camera::Main();
    // Without a main camera the point comes back unchanged, so handlers then get pixels instead of
    // world units.
    if (!cam) return screen;
    engine::Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {w.x, w.y};
}

// ---- TouchController -------------------------------------------------------------------

TouchRegionType TouchController::GetTouchRegion_Split_2(float /*x*/, float y) const {
    return y > HalfHeight ? TouchRegionType::Blue : TouchRegionType::Red;
}

TouchRegionType TouchController::GetTouchRegion_Split_4(float x, float y) const {
    // Relies on the quarters being numbered 2 to 5 in TouchRegionType. On a 1080 x 1920 screen
    // (800, 1500) gives 4 + 1 = 5, BlueLeft: blue's left and right are mirrored. A point on a
    // middle line counts as bottom or left.
    int quarter = (y <= HalfHeight ? 2 : 4) + (x > HalfWidth ? 1 : 0);
    return static_cast<TouchRegionType>(quarter);
}

namespace {
// Each region's events, indexed by TouchRegionType.
struct RegionEventMembers {
    // The side events are inherited from TouchRegionEvents; pointers to them convert to pointers
    // into TouchController, so they fit in one table with the whole-screen events.
    engine::Event<engine::Vector2> TouchController::*Start;
    engine::Event<engine::Vector2> TouchController::*Touching;
    engine::Event<> TouchController::*Stop;
};
// The rows must follow the enum's values, BlueRight (4) before BlueLeft (5), although RegionList
// serves BlueLeft first. Swapped rows would still compile but send events to the wrong quarter.
constexpr RegionEventMembers kRegionEvents[7] = {
    {&TouchController::OnStartTouching_RedSide, &TouchController::OnTouching_RedSide,
     &TouchController::OnStopTouching_RedSide},
    {&TouchController::OnStartTouching_BlueSide, &TouchController::OnTouching_BlueSide,
     &TouchController::OnStopTouching_BlueSide},
    {&TouchController::OnStartTouching_RedSide_Left, &TouchController::OnTouching_RedSide_Left,
     &TouchController::OnStopTouching_RedSide_Left},
    {&TouchController::OnStartTouching_RedSide_Right, &TouchController::OnTouching_RedSide_Right,
     &TouchController::OnStopTouching_RedSide_Right},
    {&TouchController::OnStartTouching_BlueSide_Right, &TouchController::OnTouching_BlueSide_Right,
     &TouchController::OnStopTouching_BlueSide_Right},
    {&TouchController::OnStartTouching_BlueSide_Left, &TouchController::OnTouching_BlueSide_Left,
     &TouchController::OnStopTouching_BlueSide_Left},
    {&TouchController::OnStartTouching, &TouchController::OnTouching,
     &TouchController::OnStopTouching},
};

// A finger landing on UI drawn over the game.
bool LandsOnShield(engine::Vector2 screen) {
    engine::PointerHit hit = engine::PointerSystem::RaycastAt(screen);
    // The marker may sit on a parent of the object hit, so one on a canvas covers the panels under
    // it.
    return hit.IsUi && hit.Object && hit.Object->GetComponentInParent<GameTouchShield>();
}
}  // namespace

TouchRegionHandles TouchController::RegionEvents(TouchRegionType region) {
    const auto i = static_cast<size_t>(region);
    // A value outside the table gives three null handles. Update uses the handles unchecked
    // because it passes only regions from RegionList.
    if (i >= std::size(kRegionEvents)) return {};
    const RegionEventMembers& m = kRegionEvents[i];
    return {&(this->*m.Start), &(this->*m.Touching), &(this->*m.Stop)};
}

void TouchController::Start() {
    subs_.Add(engine::SceneManager::SceneLoaded(), this, &TouchController::OnSceneLoaded);
    StartCoroutine(StartRoutine());
}

engine::Routine TouchController::StartRoutine() {
    HalfHeight = engine::Screen::Height() / 2.0f;
    HalfWidth = engine::Screen::Width() / 2.0f;
    // The hub is looked up one frame after Start, so a game event raised before then is not heard.
    co_await engine::NextFrame();
    if (auto* hub = CustomEventManager::Instance()) {
        subs_.Add(hub->OnNewGame, this, &TouchController::EnableTouch);
        // DisableTouch is overloaded, so the cast has to name the version that matches the event's
        // argument.
        subs_.Add(hub->OnGameOver, this,
                  static_cast<void (TouchController::*)(SideEnum)>(&TouchController::DisableTouch));
        subs_.Add(hub->OnGameOver_SinglePlayer, this,
                  static_cast<void (TouchController::*)(SinglePlayerWinEnum)>(
                      &TouchController::DisableTouch));
        subs_.Add(hub->OnExitGame, this, &TouchController::DisableTouch_NoParam);
    }
}

void TouchController::EnableTouch() {
    // Every game starts with free regions: owners left from the last game (a finger
    // lifted while touch was off) would pass their regions to whatever finger reuses
    // their id.
    RegionTouchDict.fill(-1);
    IsTouchEnable = true;
}
// Raises no stop event for fingers still down and leaves their ownership in place; EnableTouch
// clears it before the next game.
void TouchController::DisableTouch(SideEnum) {
    IsTouchEnable = false;
}
void TouchController::DisableTouch(SinglePlayerWinEnum) {
    IsTouchEnable = false;
}
void TouchController::DisableTouch_NoParam() {
    IsTouchEnable = false;
}

void TouchController::OnSceneLoaded(std::string) {
    IsTouchEnable = false;
    RegionTouchDict.fill(-1);
}

// The result points into `touches`, which must be the same list TouchDict was built from this
// frame. It is null when the finger is no longer in the list.
const engine::Touch* TouchController::TouchOf(int fingerId,
                                              const std::vector<engine::Touch>& touches) const {
    for (const auto& [id, index] : TouchDict)
        if (id == fingerId) return &touches[static_cast<size_t>(index)];
    return nullptr;
}

// Each test is the exact opposite of the split used for claiming, so a finger on a middle line
// stays in the region it was given. With the middle at y = 960, Red keeps 960 and loses 961.
bool TouchController::HasLeft(TouchRegionType r, engine::Vector2 p) const {
    const float x = p.x, y = p.y;
    switch (r) {
        case TouchRegionType::Red:
            return y > HalfHeight;
        case TouchRegionType::Blue:
            return y <= HalfHeight;
        case TouchRegionType::RedLeft:
            return y > HalfHeight || x > HalfWidth;
        case TouchRegionType::RedRight:
            return y > HalfHeight || x <= HalfWidth;
        case TouchRegionType::BlueRight:
            return y <= HalfHeight || x > HalfWidth;
        case TouchRegionType::BlueLeft:
            return y <= HalfHeight || x <= HalfWidth;
        case TouchRegionType::Full:
            return false;
    }
    return false;
}

void TouchController::Update() {
    if (!IsTouchEnable) return;
    TouchDict.clear();
    const std::vector<engine::Touch>& touches = engine::Input::Touches();
    if (touches.empty()) {
        // Frees regions whose finger vanished without an Ended phase, such as a cancelled one. No
        // stop event is raised for them.
        RegionTouchDict.fill(-1);
        return;
    }
    for (size_t i = 0; i < touches.size(); ++i) {
        const engine::Touch& t = touches[i];
        // Recorded before any filter, since owners from earlier frames are looked up here too.
        TouchDict.emplace_back(t.fingerId, static_cast<int>(i));
        // Only a landing finger can claim, and only then is the UI checked. One that slides into a
        // free region gets nothing, and one that slides over a panel keeps what it has.
        if (t.phase != engine::TouchPhase::Began || LandsOnShield(t.position)) continue;
        int& half = Owner(GetTouchRegion_Split_2(t.position.x, t.position.y));
        if (half == -1) half = t.fingerId;
        int& quarter = Owner(GetTouchRegion_Split_4(t.position.x, t.position.y));
        if (quarter == -1) quarter = t.fingerId;
        int& full = Owner(TouchRegionType::Full);
        if (full == -1) full = t.fingerId;
    }
    // Fingers that left a region first, then every owner in region order.
    for (TouchRegionType r : RegionList) {
        int& owner = Owner(r);
        if (owner == -1) continue;
        const engine::Touch* t = TouchOf(owner, touches);
        // A finger that is lifted is left to the next loop, which raises its stop; handling it
        // here as well could stop a region twice.
        if (!t || t->phase != engine::TouchPhase::Moved || !HasLeft(r, t->position)) continue;
        // Freed before the event, so the loop below skips this region and sends no touching event
        // after the stop.
        owner = -1;
        RegionEvents(r).Stop->Raise();
    }
    for (TouchRegionType r : RegionList) {
        int& owner = Owner(r);
        if (owner == -1) continue;
        const engine::Touch* t = TouchOf(owner, touches);
        if (!t) continue;
        const TouchRegionHandles e = RegionEvents(r);
        switch (t->phase) {
            case engine::TouchPhase::Began:
                e.Start->Raise(TouchWorldPosition(t->position));
                break;
            case engine::TouchPhase::Moved:
            case engine::TouchPhase::Stationary:
                e.Touching->Raise(TouchWorldPosition(t->position));
                break;
            case engine::TouchPhase::Ended:
                e.Stop->Raise();
                Owner(r) = -1;
                break;
            // A cancelled finger raises nothing and keeps its regions until the list of touches is
            // empty or a new game or scene frees them.
            case engine::TouchPhase::Canceled:
                break;
        }
    }
}

// ---- TouchController_Old ---------------------------------------------------------------

void TouchController_Old::SingletonAwake() {
    HalfHeight = engine::Screen::Height() / 2.0f;
    HalfWidth = engine::Screen::Width() / 2.0f;
}

void TouchController_Old::Start() {
    if (auto* hub = CustomEventManager::Instance()) {
        subs_.Add(hub->OnNewGame, this, &TouchController_Old::EnableTouch);
        subs_.Add(hub->OnGameOver, this, &TouchController_Old::DisableTouch);
    }
}

// Nothing is remembered between frames: the side is decided by where a touch is now, and the
// earliest touch in the list wins its half.
void TouchController_Old::Update() {
    if (!IsTouchEnable) return;
    const engine::Touch* red = nullptr;
    const engine::Touch* blue = nullptr;
    for (const engine::Touch& t : engine::Input::Touches()) {
        if (t.position.y > HalfHeight) {
            if (!blue) blue = &t;
        } else if (!red) {
            red = &t;
        }
    }
    auto serve = [](const engine::Touch* t, engine::Event<engine::Vector2>& start,
                    engine::Event<engine::Vector2>& touching, engine::Event<>& stop) {
        if (!t) return;
        switch (t->phase) {
            case engine::TouchPhase::Began:
                start.Raise(TouchWorldPosition(t->position));
                break;
            case engine::TouchPhase::Moved:
                touching.Raise(TouchWorldPosition(t->position));
                break;
            case engine::TouchPhase::Ended:
                stop.Raise();
                break;
            // Stationary and cancelled touches raise nothing here, so a finger held still sends no
            // touching events.
            default:
                break;
        }
    };
    serve(red, OnStartTouching_RedSide, OnTouching_RedSide, OnStopTouching_RedSide);
    serve(blue, OnStartTouching_BlueSide, OnTouching_BlueSide, OnStopTouching_BlueSide);
}

}  // namespace framework
