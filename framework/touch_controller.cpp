#include "framework/touch_controller.h"

#include "engine/camera.h"
#include "framework/custom_event_manager.h"

namespace framework {

engine::Vector2 TouchWorldPosition(engine::Vector2 screen) {
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) return screen;
    engine::Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {w.x, w.y};
}

// ---- TouchController -------------------------------------------------------------------

TouchRegionType TouchController::GetTouchRegion_Split_2(float /*x*/, float y) const {
    return y > HalfHeight ? TouchRegionType::Blue : TouchRegionType::Red;
}

TouchRegionType TouchController::GetTouchRegion_Split_4(float x, float y) const {
    int quarter = (y <= HalfHeight ? 2 : 4) + (x > HalfWidth ? 1 : 0);
    return static_cast<TouchRegionType>(quarter);
}

void TouchController::Start() {
    StartCoroutine(StartRoutine());
}

engine::Routine TouchController::StartRoutine() {
    HalfHeight = engine::Screen::Height() / 2.0f;
    HalfWidth = engine::Screen::Width() / 2.0f;
    co_await engine::NextFrame();
    if (auto* hub = CustomEventManager::Instance()) {
        hub->OnNewGame.Add(this, &TouchController::EnableTouch);
        hub->OnGameOver.Add(
            this, static_cast<void (TouchController::*)(SideEnum)>(&TouchController::DisableTouch));
        hub->OnGameOver_SinglePlayer.Add(
            this, static_cast<void (TouchController::*)(SinglePlayerWinEnum)>(
                      &TouchController::DisableTouch));
        hub->OnExitGame.Add(this, &TouchController::DisableTouch_NoParam);
        subscribed_ = true;
    }
}

void TouchController::SingletonDestroy() {
    if (!subscribed_) return;
    if (auto* hub = CustomEventManager::Instance()) {
        hub->OnNewGame.Remove(this, &TouchController::EnableTouch);
        hub->OnGameOver.Remove(
            this, static_cast<void (TouchController::*)(SideEnum)>(&TouchController::DisableTouch));
        hub->OnGameOver_SinglePlayer.Remove(
            this, static_cast<void (TouchController::*)(SinglePlayerWinEnum)>(
                      &TouchController::DisableTouch));
        hub->OnExitGame.Remove(this, &TouchController::DisableTouch_NoParam);
    }
}

void TouchController::EnableTouch() {
    // Owners left from the last game (a finger lifted while touch was off) would
    // otherwise pass their regions to whatever finger reuses their id.
    if (!IsTouchEnable) RegionTouchDict.fill(-1);
    IsTouchEnable = true;
}
void TouchController::DisableTouch(SideEnum) {
    IsTouchEnable = false;
}
void TouchController::DisableTouch(SinglePlayerWinEnum) {
    IsTouchEnable = false;
}
void TouchController::DisableTouch_NoParam() {
    IsTouchEnable = false;
}

const engine::Touch* TouchController::TouchOf(int fingerId,
                                              const std::vector<engine::Touch>& touches) const {
    for (const auto& [id, index] : TouchDict)
        if (id == fingerId) return &touches[static_cast<size_t>(index)];
    return nullptr;
}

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
        RegionTouchDict.fill(-1);
        return;
    }
    for (size_t i = 0; i < touches.size(); ++i) {
        const engine::Touch& t = touches[i];
        TouchDict.emplace_back(t.fingerId, static_cast<int>(i));
        if (t.phase != engine::TouchPhase::Began) continue;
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
        if (!t || t->phase != engine::TouchPhase::Moved || !HasLeft(r, t->position)) continue;
        owner = -1;
        RaiseStop(r);
    }
    for (TouchRegionType r : RegionList) {
        int& owner = Owner(r);
        if (owner == -1) continue;
        const engine::Touch* t = TouchOf(owner, touches);
        if (!t) continue;
        switch (t->phase) {
            case engine::TouchPhase::Began:
                RaiseStart(r, TouchWorldPosition(t->position));
                break;
            case engine::TouchPhase::Moved:
            case engine::TouchPhase::Stationary:
                RaiseTouching(r, TouchWorldPosition(t->position));
                break;
            case engine::TouchPhase::Ended:
                RaiseStop(r);
                Owner(r) = -1;
                break;
            case engine::TouchPhase::Canceled:
                break;
        }
    }
}

void TouchController::RaiseStart(TouchRegionType r, engine::Vector2 w) {
    switch (r) {
        case TouchRegionType::Red:
            OnStartTouching_RedSide.Raise(w);
            break;
        case TouchRegionType::Blue:
            OnStartTouching_BlueSide.Raise(w);
            break;
        case TouchRegionType::RedLeft:
            OnStartTouching_RedSide_Left.Raise(w);
            break;
        case TouchRegionType::RedRight:
            OnStartTouching_RedSide_Right.Raise(w);
            break;
        case TouchRegionType::BlueRight:
            OnStartTouching_BlueSide_Right.Raise(w);
            break;
        case TouchRegionType::BlueLeft:
            OnStartTouching_BlueSide_Left.Raise(w);
            break;
        case TouchRegionType::Full:
            OnStartTouching.Raise(w);
            break;
    }
}

void TouchController::RaiseTouching(TouchRegionType r, engine::Vector2 w) {
    switch (r) {
        case TouchRegionType::Red:
            OnTouching_RedSide.Raise(w);
            break;
        case TouchRegionType::Blue:
            OnTouching_BlueSide.Raise(w);
            break;
        case TouchRegionType::RedLeft:
            OnTouching_RedSide_Left.Raise(w);
            break;
        case TouchRegionType::RedRight:
            OnTouching_RedSide_Right.Raise(w);
            break;
        case TouchRegionType::BlueRight:
            OnTouching_BlueSide_Right.Raise(w);
            break;
        case TouchRegionType::BlueLeft:
            OnTouching_BlueSide_Left.Raise(w);
            break;
        case TouchRegionType::Full:
            OnTouching.Raise(w);
            break;
    }
}

void TouchController::RaiseStop(TouchRegionType r) {
    switch (r) {
        case TouchRegionType::Red:
            OnStopTouching_RedSide.Raise();
            break;
        case TouchRegionType::Blue:
            OnStopTouching_BlueSide.Raise();
            break;
        case TouchRegionType::RedLeft:
            OnStopTouching_RedSide_Left.Raise();
            break;
        case TouchRegionType::RedRight:
            OnStopTouching_RedSide_Right.Raise();
            break;
        case TouchRegionType::BlueRight:
            OnStopTouching_BlueSide_Right.Raise();
            break;
        case TouchRegionType::BlueLeft:
            OnStopTouching_BlueSide_Left.Raise();
            break;
        case TouchRegionType::Full:
            OnStopTouching.Raise();
            break;
    }
}

// ---- TouchController_Old ---------------------------------------------------------------

void TouchController_Old::SingletonAwake() {
    HalfHeight = engine::Screen::Height() / 2.0f;
    HalfWidth = engine::Screen::Width() / 2.0f;
}

void TouchController_Old::Start() {
    if (auto* hub = CustomEventManager::Instance()) {
        hub->OnNewGame.Add(this, &TouchController_Old::EnableTouch);
        hub->OnGameOver.Add(this, &TouchController_Old::DisableTouch);
    }
}

void TouchController_Old::SingletonDestroy() {
    if (auto* hub = CustomEventManager::Instance()) {
        hub->OnNewGame.Remove(this, &TouchController_Old::EnableTouch);
        hub->OnGameOver.Remove(this, &TouchController_Old::DisableTouch);
    }
}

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
            default:
                break;
        }
    };
    serve(red, OnStartTouching_RedSide, OnTouching_RedSide, OnStopTouching_RedSide);
    serve(blue, OnStartTouching_BlueSide, OnTouching_BlueSide, OnStopTouching_BlueSide);
}

}  // namespace framework
