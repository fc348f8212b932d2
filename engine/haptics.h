#pragma once
// Haptic presets. There is no motor on a desktop: each vibration is recorded for tests
// and, in the window, written to the log.
#include <vector>

#include "engine/world.h"

namespace engine {

class Haptics {
  public:
    enum Type { Light, Medium, Heavy };
    struct Event {
        Type Kind = Light;
        float Time = 0;  // scaled game clock
        float RealTime = 0;
        long long Frame = 0;
    };

    static void Play(Type type);
    static const char* Name(Type type);
    // This world's vibrations, oldest first.
    static const std::vector<Event>& Log();
    static void ClearLog();
};

class HapticsRecord : public System {
  public:
    std::vector<Haptics::Event> Events;
};

}  // namespace engine
