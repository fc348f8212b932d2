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
    return "NONE";
}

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
    return "af_rewarded_show";
}

// ---- FirebaseManager -----------------------------------------------------------------

int FirebaseManager::StoreVersion() {
    FirebaseManager* f = Instance();
    return f ? f->GameVersionInStore : 11;
}
void FirebaseManager::SetStoreVersion(int v) {
    if (FirebaseManager* f = Instance()) f->GameVersionInStore = v;
}
bool FirebaseManager::HardForceUpdate() {
    FirebaseManager* f = Instance();
    return f ? f->HardForceUpdateConfig : true;
}
void FirebaseManager::SetHardForceUpdate(bool v) {
    if (FirebaseManager* f = Instance()) f->HardForceUpdateConfig = v;
}
bool FirebaseManager::IsShowCMP() {
    FirebaseManager* f = Instance();
    return f ? f->CMPConfig : false;
}
void FirebaseManager::SetIsShowCMP(bool v) {
    if (FirebaseManager* f = Instance()) f->CMPConfig = v;
}
int FirebaseManager::IsShowAOA() {
    FirebaseManager* f = Instance();
    return f ? f->AOAConfig : 1;
}
void FirebaseManager::SetIsShowAOA(int v) {
    if (FirebaseManager* f = Instance()) f->AOAConfig = v;
}
bool FirebaseManager::IsRemoteConfigDataGetComplete() {
    FirebaseManager* f = Instance();
    return f ? f->GetRemoteConfigDataDone : false;
}
void FirebaseManager::SetIsRemoteConfigDataGetComplete(bool v) {
    if (FirebaseManager* f = Instance()) f->GetRemoteConfigDataDone = v;
}

void FirebaseManager::LogEvent(const std::string& eventName) {
    services::Service<services::IAnalytics>::Get()->LogEvent(eventName);
}

void FirebaseManager::LogEvent(const std::string& eventName,
                               const std::vector<services::AnalyticsParameter>& parameters) {
    services::Service<services::IAnalytics>::Get()->LogEvent(eventName, parameters);
}

void FirebaseManager::LogEvent(const LoggableRecord& eventType) {
    FirebaseManager* self = Instance();
    if (!self || !self->firebaseIsReady) return;  // records before start-up are lost
    self->LogRecord(eventType);
}

void FirebaseManager::LogRecord(const LoggableRecord& record) {
    ParameterName.clear();
    ParameterValue.clear();
    for (const auto& [name, value] : record.Properties()) {
        if (!value || *value == _null) continue;
        ParameterName.push_back(name);
        ParameterValue.push_back(*value);
    }
    if (ParameterValue.empty()) return;
    // The first collected value names the event; the rest are its parameters.
    const std::string& eventName = ParameterValue[0];
    std::vector<services::AnalyticsParameter> params;
    std::string line = eventName;
    for (size_t i = 1; i < ParameterName.size(); ++i) {
        params.push_back({ParameterName[i], ParameterValue[i]});
        line += "\n" + ParameterName[i] + ": " + ParameterValue[i];
    }
    services::Service<services::IAnalytics>::Get()->LogEvent(eventName, params);
    if (enableLog) engine::Debug::Log("Log event " + line);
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
    Sdk()->PropertyLog(1, eventName, "1", 1);
}

void LogAnalytics(const std::string& eventName) {
    if (LogManager* l = LogManager::Instance()) l->LogEvent_Firebase_String(eventName);
}

}  // namespace framework
