#pragma once
// The clocks. Scaled time stops at time scale 0; unscaled and real time never do.

namespace engine {

class Time {
public:
    // Scaled seconds since the last frame (the fixed step inside FixedUpdate).
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Scaled clock: seconds of game time since start.
    static float Now();
    static float UnscaledTime();
    static float RealtimeSinceStartup();
    static float TimeScale();
    static void SetTimeScale(float s);
    static long long FrameCount();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float dt);
    static bool InFixedStep();

    // The same clocks in double precision, for the engine's own comparisons.
    static double NowPrecise();
    static double UnscaledPrecise();
    static double RealtimePrecise();
};

}  // namespace engine
