#pragma once
// What pointer hooks receive, and the meeting point between pointer dispatch (UI)
// and the physics layer: which objects with 2D colliders lie under a world point.
#include <functional>
#include <vector>

#include "engine/math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int PointerId = 0;
    Vector2 Position;       // screen pixels, origin bottom left
    Vector2 PressPosition;  // where the press began
    Vector2 Delta;          // since the last frame
    Vector3 WorldPosition;  // through the camera that hit the target
    GameObject* PointerPress = nullptr;  // the object that got the down
    GameObject* PointerEnter = nullptr;  // the object under the pointer
    GameObject* PointerDrag = nullptr;
    bool Dragging = false;
    int ClickCount = 0;
    bool Used = false;
    void Use() { Used = true; }
};

// The physics layer answers this: objects whose 2D colliders contain the world
// point, the one drawn in front first. Until it is set, nothing is found.
using ColliderPointQuery = std::function<std::vector<GameObject*>(Vector2 worldPoint)>;
// The same answer written into a list the caller keeps, so a finger held or sliding over
// colliders allocates nothing once warm.
using ColliderPointFill = std::function<void(Vector2 worldPoint, std::vector<GameObject*>& out)>;

class PointerTargets {
public:
    // Setting the query drops a fill set before (a test's own query wins).
    static void SetColliderQuery(ColliderPointQuery query);
    // The query's allocation-free form; CollidersAt into a list uses it when set.
    static void SetColliderFill(ColliderPointFill fill);
    static std::vector<GameObject*> CollidersAt(Vector2 worldPoint);
    // The same into `out` (cleared first).
    static void CollidersAt(Vector2 worldPoint, std::vector<GameObject*>& out);
    static bool HasColliderQuery();
};

}  // namespace engine
