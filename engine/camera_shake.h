#pragma once
// A camera that shakes on demand, as games do on a hit: each Shake() starts a position
// shake of the camera around its resting place. Overlapping shakes share that place and
// the camera always comes back to it, however many hits land at once. A game's own
// shaker derives from it with its settings and calls Shake() from its hit event.
#include "engine/camera.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween.h"

namespace engine {

class CameraShake : public Component {
public:
    Camera* SelfCamera = nullptr;  // the main camera when not set
    float ShakeTime = 0.2f;        // seconds
    Vector3 ShakeStrength{0.2f, 0.2f, 0};  // world units per axis
    int Vibrato = 10;              // steps per second (at least two steps a shake)
    float Randomness = 90;         // degrees
    bool FadeOut = true;
    ShakeRandomness Mode = ShakeRandomness::Full;

    // Starts one more shake (a running one goes on); inert when there is no camera.
    Tween Shake();
};

}  // namespace engine
