/*
 * Turns each analytics event into a JSON record stamped with the time and the current user id, and
 * appends it to a local file. Both LogEvent forms end in the one with parameters, and a user id
 * set later does not alter earlier lines.
 */
#include "services/analytics.h"

#include "engine/format.h"
#include "engine/json.h"
#include "engine/time.h"
#include "services/json_lines.h"

namespace services {

std::string ParameterText(const AnalyticsParameter& p) {
    if (auto* s = std::get_if<std::string>(&p.Value)) return *s;
    if (auto* d = std::get_if<double>(&p.Value)) return engine::Format("{}", *d);
    // The other two alternatives are ruled out above, so this get cannot throw.
    return std::to_string(std::get<long long>(p.Value));
}

std::shared_ptr<IAnalytics> IAnalytics::MakeLocal() { return std::make_shared<LocalAnalytics>(); }

std::string LocalAnalytics::FilePath() { return ServiceFilePath("analytics.jsonl"); }

void LocalAnalytics::SetUserId(const std::string& userId) { userId_ = userId; }

void LocalAnalytics::LogEvent(const std::string& name) { LogEvent(name, {}); }

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    engine::Json rec = engine::Json::object();
    rec["time"] = engine::Time::RealtimePrecise();
    if (!userId_.empty()) rec["user"] = userId_;
    rec["event"] = name;
    if (!parameters.empty()) {
        // Numbers stay JSON numbers rather than text; if two parameters share a name, the later
        // one wins.
        engine::Json params = engine::Json::object();
        for (const auto& p : parameters)
            std::visit([&](const auto& v) { params[p.Name] = v; }, p.Value);
        rec["params"] = std::move(params);
    }
    AppendJsonLine(FilePath(), rec);
}

}  // namespace services
