#pragma once
// The attribution service: named events (with optional string values) and ad revenue.
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace services {

using AttributionValues = std::map<std::string, std::string>;

struct AdRevenue {
    std::string MonetizationNetwork;
    std::string MediationNetwork;
    double Revenue = 0;
    std::string Currency = "USD";
    AttributionValues Extra;
};

class IAttribution {
public:
    virtual ~IAttribution() = default;
    // `values` absent: an event without values.
    virtual void LogEvent(const std::string& name, const std::optional<AttributionValues>& values) = 0;
    virtual void LogAdRevenue(const AdRevenue& revenue) = 0;

    static std::shared_ptr<IAttribution> MakeLocal();
};

// The desktop stand-in: one JSON line per call in <data folder>/services/attribution.jsonl.
class LocalAttribution : public IAttribution {
public:
    void LogEvent(const std::string& name, const std::optional<AttributionValues>& values) override;
    void LogAdRevenue(const AdRevenue& revenue) override;
    static std::string FilePath();
};

}  // namespace services
