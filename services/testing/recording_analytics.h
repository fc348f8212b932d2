/*
 * Keeps events in the order they were logged, so tests can count them, list their names or look up
 * the latest one. Both LogEvent overloads end in the same list, and the hook runs after the event
 * is stored.
 */
#pragma once
// Records every analytics event and user id; `OnEvent` sees each event as it comes.
#include <functional>
#include <string>
#include <vector>

#include "services/analytics.h"

namespace services::testing {

class RecordingAnalytics : public IAnalytics {
public:
    struct Record {
        std::string Name;
        std::vector<AnalyticsParameter> Parameters;
    };
    std::vector<Record> Events;
    std::vector<std::string> UserIds;
    std::function<void(const Record&)> OnEvent;

    void SetUserId(const std::string& userId) override { UserIds.push_back(userId); }
    void LogEvent(const std::string& name) override { LogEvent(name, {}); }
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override {
        Events.push_back({name, parameters});
        // The hook gets a reference into Events; logging another event may move the records, so a
        // hook that needs one for longer should copy it.
        if (OnEvent) OnEvent(Events.back());
    }

    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : Events)
            if (e.Name == name) ++n;
        return n;
    }
    bool Has(const std::string& name) const { return Count(name) > 0; }
    // The names in the order logged.
    std::vector<std::string> Names() const {
        std::vector<std::string> r;
        for (const auto& e : Events) r.push_back(e.Name);
        return r;
    }
    // Searches from the newest back and returns null if the name was never logged. The pointer is
    // valid only until Events next changes.
    const Record* Last(const std::string& name) const {
        for (auto it = Events.rbegin(); it != Events.rend(); ++it)
            if (it->Name == name) return &*it;
        return nullptr;
    }
    // User ids and the hook are kept.
    void Clear() { Events.clear(); }
};

}  // namespace services::testing
