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
//
// The cost stays with the work: the UI's raycast targets are gathered once and kept
// until the UI changes (an element made, shown, hidden, destroyed, moved in the tree,
// a canvas's settings), for every finger; a finger that has not moved is not hit-tested
// again unless something under it changed (a place, a camera, an element's target
// switch or canvas group, an element appearing).
#include <cstdint>
#include <vector>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/pointer.h"
#include "engine/ui.h"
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
    // A canvas's raycast targets, front last.
    struct Targets {
        Canvas* C = nullptr;
        UiLayout L;
    };
    struct ItemRef {
        uint32_t Canvas, Item;
    };
    // What a finger's last hit-test found and what it depended on.
    struct Memo {
        int Id = 0;
        bool Valid = false;
        Vector2 Pos;
        unsigned long long Targets = 0, RectEpoch = 0, Structure = 0, AnyEpoch = 0;
        uint64_t View = 0;
        PointerHit Hit;
        ItemRef HitItem{~0u, ~0u};  // the UI element hit; Canvas ~0u: none
        std::vector<ItemRef> Skipped;  // elements before it that were not targets then
    };
    void Began(State& s, Vector2 pos);
    void Moved(State& s, Vector2 pos);
    void Ended(State& s, Vector2 pos, bool canceled);
    void RefreshTargets();
    PointerHit Raycast(Vector2 screen, Memo* memo);
    PointerHit RaycastColliders(Vector2 screen);
    PointerHit HitFor(int pointerId, Vector2 screen);
    // A canvas as seen through its camera at one screen point: the camera's world to
    // pixel map, worked out once for all the canvas's elements.
    struct View {
        Camera* Cam = nullptr;
        bool Covers = false;  // the point lies in what the canvas shows
        Vector2 Tl;           // the point in top-left pixels
        Vector2 O, Ax, Ay, Az;  // world to top-left pixels: O + x Ax + y Ay + z Az
        bool HaveWorld = false;
        Vector3 World;  // the point in world units (for masks), worked out when needed
    };
    View ViewOf(const Targets& t, Vector2 screen) const;
    bool Eligible(const ItemRef& r) const;
    bool Hits(const ItemRef& r, View& v, PointerHit* hit) const;
    Memo& MemoOf(int pointerId);
    void Forget(int pointerId);

    std::vector<State> pointers_;
    std::vector<Targets> targets_;  // entries keep their lists' room across rebuilds
    size_t targetCount_ = 0;
    std::vector<Canvas*> order_, sorted_;
    unsigned long long builtUi_ = ~0ull, generation_ = 0;
    uint64_t builtNesting_ = 0, view_ = 0;
    long long checkedFrame_ = -1;
    std::vector<Memo> memos_;
    std::vector<GameObject*> found_;
};

}  // namespace engine
