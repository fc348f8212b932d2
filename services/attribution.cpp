/*
 * Records attribution events and ad revenue as JSON lines in one shared file. Each call builds a
 * complete record with its time and appends it, and nothing is kept between calls.
 */
#include "services/attribution.h"

#include "engine/json.h"
#include "engine/time.h"
#include "services/json_lines.h"

namespace services {

std::shared_ptr<IAttribution> IAttribution::MakeLocal() { return std::make_shared<LocalAttribution>(); }

std::string LocalAttribution::FilePath() { return ServiceFilePath("attribution.jsonl"); }

void LocalAttribution::LogEvent(const std::string& name, const std::optional<AttributionValues>& values) {
    engine::Json rec = engine::Json::object();
    rec["time"] = engine::Time::RealtimePrecise();
    rec["event"] = name;
    // Absent values leave the key out; a map that is present but empty still writes it.
    if (values) rec["values"] = *values;
    AppendJsonLine(FilePath(), rec);
}

void LocalAttribution::LogAdRevenue(const AdRevenue& r) {
    engine::Json rec = engine::Json::object();
    rec["time"] = engine::Time::RealtimePrecise();
    // This key stands where the other method writes "event", so a reader can tell the two kinds of
    // line apart.
    rec["ad_revenue"] = {{"monetization_network", r.MonetizationNetwork},
                         {"mediation_network", r.MediationNetwork},
                         {"revenue", r.Revenue},
                         {"currency", r.Currency},
                         {"extra", r.Extra}};
    AppendJsonLine(FilePath(), rec);
}

}  // namespace services
