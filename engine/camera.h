#pragma once
// Orthographic cameras. By convention the main camera has orthographic size 5: the
// world is 10 units high with the origin at the centre of the screen.
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class Camera : public Component {
public:
    float OrthographicSize = 5.0f;
    bool Orthographic = true;
    Rect ViewportRect{0, 0, 1, 1};  // in screen fractions; two cameras can split the screen
    float Depth = 0;
    Color BackgroundColor{0.19f, 0.30f, 0.47f, 1};
    bool ClearColor = true;
    int CullingMask = -1;

    // The first enabled camera tagged "MainCamera", looked up on each use.
    static Camera* Main();
    static std::vector<Camera*> AllCameras();  // enabled ones, by depth
    // The enabled ones in the order they were enabled, without making a list.
    static const std::vector<Camera*>& EnabledCameras();

    // The camera that shows the screen point (pixels, origin bottom left): of the enabled
    // cameras whose viewport holds it, the one drawn last (highest depth; among equals
    // the one enabled last). Null when no viewport holds it. With two cameras splitting
    // the screen, a touch is put into the world through the half it landed on.
    static Camera* FrontAt(Vector2 screen);

    // The camera's pixel rectangle on the screen.
    Rect PixelRect() const;
    float Aspect() const;
    // Screen pixels (origin bottom left; z = distance in front of the camera) to world.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // Half extents of what the camera sees, in world units.
    Vector2 HalfExtents() const { return {OrthographicSize * Aspect(), OrthographicSize}; }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
