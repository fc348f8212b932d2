/*
 * Passes reports on to three receivers: FirebaseManager, the attribution service and the SDK
 * bridge. LogManager keeps no state of its own here and hands its arguments over unchanged, except
 * in VelkorLog_String, which fills in fixed ones. AdsReward describes itself as name and value
 * pairs, so it can go through LogEvent_Firebase_Object like other records. Code that may run
 * without a LogManager calls LogAnalytics, which then drops the event.
 */
#include "framework/log_manager.h"

#include "engine/log.h"
#include "services/service.h"

namespace framework {

const char* AdsReward::Name(Status_Result s) {
    switch (s) {
        case Status_Result::NONE:
            return "NONE";
        case Status_Result::Ads_Reward_Offer:
            return "Ads_Reward_Offer";
        case Status_Result::Ads_Reward_Click:
            return "Ads_Reward_Click";
        case Status_Result::Ads_Reward_Show:
            return "Ads_Reward_Show";
        case Status_Result::Ads_Reward_Fail:
            return "Ads_Reward_Fail";
        case Status_Result::Ads_Reward_Complete:
            return "Ads_Reward_Complete";
    }
    // Reached only by a number outside the enum. With no default in the switch, a compiler can
    // warn when a new status lacks its case.
    return "NONE";
}

// EventName is sent as fixed text, not read from the field. An absent AdsPosition stays an empty
// optional, which differs from an empty string.
std::vector<std::pair<std::string, std::optional<std::string>>> AdsReward::Properties() const {
    return {{"EventName", std::string("Ads_Reward")},
            {"StatusResult", std::string(Name(StatusResult))},
            {"AdsPosition", AdsPosition}};
}

const char* ToString(AppflyerEventName e) {
    switch (e) {
        case AppflyerEventName::af_rewarded_show:
            return "af_rewarded_show";
        case AppflyerEventName::af_rewarded_displayed:
            return "af_rewarded_displayed";
        case AppflyerEventName::af_rewarded_ad_completed:
            return "af_rewarded_ad_completed";
    }
    // The enum's numbers start at 2, so a cast from 0 or 1 ends here.
    return "af_rewarded_show";
}

// ---- LogManager ------------------------------------------------------------------------

void LogManager::LogEvent_Firebase_String(const std::string& eventName) {
    FirebaseManager::LogEvent(eventName);
}

void LogManager::LogEvent_Firebase_Object(const LoggableRecord& eventType) {
    FirebaseManager::LogEvent(eventType);
}

void LogManager::LogEvent_AppsFlyer(const std::string& eventName,
                                    const std::optional<services::AttributionValues>& eventValues) {
    services::Service<services::IAttribution>::Get()->LogEvent(eventName, eventValues);
}

void LogManager::VelkorLog_Ads(int maxPassedLevel, AdType adType,
                               const std::string& placementName) {
    Sdk()->AdsLog(maxPassedLevel, adType, placementName);
}

void LogManager::VelkorLog_Resource(int maxPassedLevel, FlowType flowType,
                                    const std::string& itemType, const std::string& itemId,
                                    const std::string& currency, long amount) {
    Sdk()->ResourceLog(maxPassedLevel, flowType, itemType, itemId, currency, amount);
}

void LogManager::VelkorLog_Level(int level, int duration, int wave, const std::string& difficulty,
                                 LevelStatus status) {
    Sdk()->LevelLog(level, duration, wave, difficulty, status);
}

void LogManager::VelkorLog_String(const std::string& eventName) {
    // Only the name varies; the level, value and count positions get constants.
    Sdk()->PropertyLog(1, eventName, "1", 1);
}

void LogAnalytics(const std::string& eventName) {
    if (LogManager* l = LogManager::Instance()) l->LogEvent_Firebase_String(eventName);
}

}  // namespace framework
