/*
 * Static accessors that read the world's clocks, narrowing its doubles to float except in the
 * Precise variants, and guard the two values that callers may set.
 */
#include "engine/time.h"

#include "engine/world.h"

namespace engine {

float Time::DeltaTime() {
    World& w = World::Get();
    // Inside a fixed step the length does not shrink with the time scale: at scale 0.5 it is still
    // the whole fixedDeltaTime, and at 0 it is 0.
    return static_cast<float>(w.inFixedStep ? w.fixedDeltaTime * (w.timeScale > 0 ? 1 : 0) : w.deltaTime);
}
float Time::UnscaledDeltaTime() { return static_cast<float>(World::Get().unscaledDeltaTime); }
float Time::Now() { return static_cast<float>(World::Get().time); }
float Time::UnscaledTime() { return static_cast<float>(World::Get().unscaledTime); }
float Time::RealtimeSinceStartup() { return static_cast<float>(World::Get().realtime); }
float Time::TimeScale() { return World::Get().timeScale; }
void Time::SetTimeScale(float s) { World::Get().timeScale = s < 0 ? 0 : s; }
long long Time::FrameCount() { return World::Get().FrameCount(); }
float Time::FixedDeltaTime() { return static_cast<float>(World::Get().fixedDeltaTime); }
void Time::SetFixedDeltaTime(float dt) {
    if (dt > 0) World::Get().fixedDeltaTime = dt;
}
bool Time::InFixedStep() { return World::Get().inFixedStep; }
double Time::NowPrecise() { return World::Get().time; }
double Time::UnscaledPrecise() { return World::Get().unscaledTime; }
double Time::RealtimePrecise() { return World::Get().realtime; }

}  // namespace engine
