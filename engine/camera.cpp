/*
 * Keeps the world's enabled cameras in one list and converts points between screen, viewport and
 * world. A camera joins the list when enabled and leaves it when disabled, and the lookups walk it
 * in that order, passing over cameras that are being destroyed. Screen points become viewport
 * fractions through the pixel rectangle, then world points through the half extents and the
 * camera's pose; the way back undoes these steps in reverse.
 */
#include "engine/camera.h"

#include <algorithm>

#include "engine/input.h"
#include "engine/world.h"

namespace engine {

namespace {
// The enabled cameras of active objects, in the order they were enabled: the main
// camera is looked up on every touch, so it must not walk the whole scene.
struct CameraSystem : System {
    std::vector<Camera*> Enabled;
};
CameraSystem& Cameras() { return World::Get().GetSystem<CameraSystem>(); }
}  // namespace

void Camera::OnEnable() { Cameras().Enabled.push_back(this); }

void Camera::OnDisable() {
    auto& l = Cameras().Enabled;
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

Camera* Camera::Main() {
    for (Camera* c : Cameras().Enabled)
        if (c->gameObject()->CompareTag("MainCamera") && !c->IsDestroying()) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::EnabledCameras() { return Cameras().Enabled; }

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> r;
    for (Camera* c : Cameras().Enabled)
        if (!c->IsDestroying()) r.push_back(c);
    // The stable sort keeps cameras of equal depth in the order they were enabled.
    std::stable_sort(r.begin(), r.end(), [](Camera* a, Camera* b) { return a->Depth < b->Depth; });
    return r;
}

Camera* Camera::FrontAt(Vector2 screen) {
    Camera* front = nullptr;
    for (Camera* cam : Cameras().Enabled)
        if (!cam->IsDestroying() && cam->PixelRect().Contains(screen) && (!front || cam->Depth >= front->Depth))
            front = cam;
    return front;
}

Rect Camera::PixelRect() const {
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    return Rect(ViewportRect.x * w, ViewportRect.y * h, ViewportRect.width * w,
                ViewportRect.height * h);
}

float Camera::Aspect() const {
    Rect r = PixelRect();
    // A viewport without height counts as square, which avoids a division by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    Vector2 half = HalfExtents();
    // Fractions 0..1 become -1..1 around the centre: with size 5, y = 0.75 lies 2.5 units above
    // it.
    Vector3 local((v.x * 2 - 1) * half.x, (v.y * 2 - 1) * half.y, v.z);
    // The camera's own scale does not apply to what it sees.
    return transform()->Position() + transform()->Rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    Vector2 half = HalfExtents();
    // The position comes off before the rotation is undone, the reverse of ViewportToWorldPoint.
    Vector3 local = Quaternion::Inverse(transform()->Rotation()) * (w - transform()->Position());
    return {half.x != 0 ? (local.x / half.x + 1) / 2 : 0, half.y != 0 ? (local.y / half.y + 1) / 2 : 0,
            local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    Rect r = PixelRect();
    // An empty rectangle maps to fraction 0 instead of dividing by zero.
    Vector3 v(r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0,
              s.z);
    return ViewportToWorldPoint(v);
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
    Rect r = PixelRect();
    Vector3 v = WorldToViewportPoint(w);
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

}  // namespace engine
