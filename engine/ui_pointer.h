#pragma once
// Pointer dispatch: every touch (the window's mouse is finger 0) becomes pointer hooks
// on the UI element or collider object under it.
//
// A finger's down goes to the topmost raycast-target UI element under it; inactive,
// zero-scale and covered elements get nothing, a non-interactable one (its selectable
// or a canvas group above it) swallows the press, and so does a blocker image with no
// handler. Without a UI hit, objects with 2D colliders under the finger take part
// through PointerTargets::CollidersAt. The up goes to the object that got the down; a
// click is a down and an up on the same object. Enter and exit follow a sliding finger;
// a move past the drag threshold begins a drag. Each hook goes to every component of the
// nearest object (the hit one or a parent) that takes that hook. Fingers act
// independently.
#include <vector>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/pointer.h"
#include "engine/world.h"

namespace engine {

struct PointerHit {
    GameObject* Object = nullptr;  // the raycast target or collider object
    Vector3 World;                 // the point in world units through `Cam`
    Camera* Cam = nullptr;
    bool IsUi = false;
};

class PointerSystem : public System {
public:
    int Order() const override { return -900; }
    void OnInput() override;
    void OnSceneUnloading() override;

    // What lies under a screen point (UI first, then colliders); Object null: nothing.
    static PointerHit RaycastAt(Vector2 screen);
    // Pixels a finger moves before its press becomes a drag.
    float DragThreshold = 10;
    // Fingers currently pressing something.
    int ActivePointers() const { return static_cast<int>(pointers_.size()); }

private:
    struct State {
        int Id = 0;
        PointerEventData Data;
        Ref<GameObject> Press, Drag, Enter;
        bool EligibleForClick = false;
        bool Dragging = false;
    };
    void Began(State& s, Vector2 pos);
    void Moved(State& s, Vector2 pos);
    void Ended(State& s, Vector2 pos, bool canceled);
    std::vector<State> pointers_;
};

}  // namespace engine
