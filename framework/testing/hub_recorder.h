#pragma once
// Hears every event of the hub and keeps it with its time: what tests and
// duoplay-sim read. Attach after the managers exist.
#include <functional>
#include <string>
#include <vector>

#include "engine/object.h"

namespace framework {
class CustomEventManager;
}

namespace framework::testing {

struct HubEvent {
    std::string Name;
    std::string Args;     // "" or the argument(s) as text: "Red", "2 0", "1"
    double RealTime = 0;  // real seconds since the app started
    double GameTime = 0;  // scaled seconds
    long long Frame = 0;
};

class HubRecorder {
  public:
    HubRecorder() = default;
    HubRecorder(const HubRecorder&) = delete;
    ~HubRecorder() { Detach(); }

    void Attach(CustomEventManager& hub);
    void Detach();
    bool Attached() const { return !detach_.empty(); }

    std::vector<HubEvent> Events;
    std::function<void(const HubEvent&)> OnEvent;

    int Count(const std::string& name) const;
    // The first / last event of that name, or null.
    const HubEvent* First(const std::string& name) const;
    const HubEvent* Last(const std::string& name) const;
    std::vector<std::string> Names() const;
    void Clear() { Events.clear(); }

  private:
    void Record(const char* name, std::string args);
    std::vector<std::function<void()>> detach_;
};

}  // namespace framework::testing
