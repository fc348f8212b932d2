/*
 * Stores attribution events and revenue reports in two separate lists, each in the order of
 * arrival, and forwards nothing. Count and Names look only at the events.
 */
#pragma once
// Records every attribution event and ad revenue report.
#include <string>
#include <vector>

#include "services/attribution.h"

namespace services::testing {

class RecordingAttribution : public IAttribution {
public:
    struct Record {
        std::string Name;
        // nullopt records an event logged without values, which stays distinct from one logged
        // with an empty set.
        std::optional<AttributionValues> Values;
    };
    std::vector<Record> Events;
    std::vector<AdRevenue> Revenues;

    void LogEvent(const std::string& name, const std::optional<AttributionValues>& values) override {
        Events.push_back({name, values});
    }
    void LogAdRevenue(const AdRevenue& revenue) override { Revenues.push_back(revenue); }

    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : Events)
            if (e.Name == name) ++n;
        return n;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> r;
        for (const auto& e : Events) r.push_back(e.Name);
        return r;
    }
};

}  // namespace services::testing
