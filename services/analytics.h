#pragma once
// The analytics service: events by name, with or without parameters, and the user id
// they are filed under.
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace services {

struct AnalyticsParameter {
    std::string Name;
    std::variant<std::string, double, long long> Value;
};

// The text form of a parameter's value ("0.5", "3", or the string itself).
std::string ParameterText(const AnalyticsParameter& p);

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;

    static std::shared_ptr<IAnalytics> MakeLocal();
};

// The desktop stand-in: every event is appended as one JSON line to
// <data folder>/services/analytics.jsonl:
//   {"time":12.5,"user":"...","event":"play_PingPong","params":{"value":0.5}}
class LocalAnalytics : public IAnalytics {
public:
    void SetUserId(const std::string& userId) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    static std::string FilePath();

private:
    std::string userId_;
};

}  // namespace services
