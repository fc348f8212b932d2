/*
 * Passes events to the analytics service: plain and typed ones go straight out, while a record
 * needs a live, ready manager and is first flattened into an event name and text parameters.
 */
#include "framework/firebase_manager.h"

#include "engine/log.h"
#include "services/service.h"

namespace framework {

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
    // Names and values are pushed in pairs, so index i fits both lists; a null or "NONE" value
    // drops its name too. Properties type "win", level null, side "Red" give the event "win" with
    // one parameter, side = "Red".
    ParameterName.clear();
    ParameterValue.clear();
    for (const auto& [name, value] : record.Properties()) {
        if (!value || *value == _null) continue;
        ParameterName.push_back(name);
        ParameterValue.push_back(*value);
    }
    // The name is read from index 0 below, so a record with no usable value must stop here.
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

}  // namespace framework
