/*
 * Starts a position shake on the chosen camera, or returns an empty tween without one.
 */
#include "engine/camera_shake.h"

namespace engine {

Tween CameraShake::Shake() {
    Camera* cam = SelfCamera ? SelfCamera : Camera::Main();
    if (!cam) return Tween();
    return Tween::ShakePosition(cam, ShakeTime, ShakeStrength, Vibrato, Randomness, FadeOut, Mode);
}

}  // namespace engine
