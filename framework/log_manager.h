#pragma once
// The single place through which the app reports what players do: plain events and
// records to the analytics service, events to the attribution service, typed logs to
// the maker's SDK.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/singleton.h"
#include "framework/firebase_manager.h"
#include "framework/sdk_bridge.h"
#include "services/analytics.h"
#include "services/attribution.h"

namespace framework {

// The steps of a rewarded video.
class AdsReward : public LoggableRecord {
  public:
    enum class Event_Name { Ads_Reward = 0 };
    enum class Status_Result {
        NONE = 0,
        Ads_Reward_Offer = 1,
        Ads_Reward_Click = 2,
        Ads_Reward_Show = 3,
        Ads_Reward_Fail = 4,
        Ads_Reward_Complete = 5,
    };
    Event_Name EventName = Event_Name::Ads_Reward;
    Status_Result StatusResult = Status_Result::NONE;
    std::optional<std::string> AdsPosition;  // the placement; absent: null

    AdsReward() = default;
    AdsReward(Status_Result status, std::optional<std::string> position)
        : StatusResult(status), AdsPosition(std::move(position)) {}
    std::vector<std::pair<std::string, std::optional<std::string>>> Properties() const override;
    static const char* Name(Status_Result s);
};

// Attribution events; the member names are what is sent.
enum class AppflyerEventName {
    af_rewarded_show = 2,
    af_rewarded_displayed = 3,
    af_rewarded_ad_completed = 4
};
const char* ToString(AppflyerEventName e);

class LogManager : public engine::PersistentSingleton<LogManager> {
  public:
    void LogEvent_Firebase_String(const std::string& eventName);
    void LogEvent_Firebase_Object(const LoggableRecord& eventType);
    // Every caller passes no values.
    void LogEvent_AppsFlyer(
        const std::string& eventName,
        const std::optional<services::AttributionValues>& eventValues = std::nullopt);
    void VelkorLog_Ads(int maxPassedLevel, AdType adType, const std::string& placementName);
    void VelkorLog_Resource(int maxPassedLevel, FlowType flowType, const std::string& itemType,
                            const std::string& itemId, const std::string& currency, long amount);
    void VelkorLog_Level(int level, int duration, int wave, const std::string& difficulty,
                         LevelStatus status);
    void VelkorLog_String(const std::string& eventName);
};

// An analytics event through LogManager when there is one (nothing otherwise).
void LogAnalytics(const std::string& eventName);

}  // namespace framework
