#pragma once
// The analytics service's event half and the remote values the app reads. Plain events
// go out at once; records only once the service is marked ready (remote configuration's
// start-up does that). The start-up that fetches the values and writes them here is the
// shell's FirebaseRemoteConfig; the forced-update check and the consent step read them.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/singleton.h"
#include "services/analytics.h"

namespace framework {

// A record logged as one analytics event with parameters: its public properties in
// declaration order, each a name and a text value (absent: a null value).
class LoggableRecord {
  public:
    virtual ~LoggableRecord() = default;
    virtual std::vector<std::pair<std::string, std::optional<std::string>>> Properties() const = 0;
};

// The values remote configuration gives the app, with their starting values: kept when
// the fetch fails (they are not the defaults registered with the service).
struct FirebaseRemoteValues {
    int GameVersionInStore = 11;           // StoreVersion, from "app_version"
    bool HardForceUpdateConfig = true;     // HardForceUpdate, from "hard_force_update"
    bool CMPConfig = false;                // IsShowCMP, from "CMP"
    int AOAConfig = 1;                     // IsShowAOA, from "is_show_aoa"
    bool GetRemoteConfigDataDone = false;  // IsRemoteConfigDataGetComplete: the fetch completed
};

class FirebaseManager : public engine::PersistentSingleton<FirebaseManager>,
                        public FirebaseRemoteValues {
  public:
    bool firebaseIsReady = false;
    // The properties read and write the values of Instance (the starting values without one).
    static int StoreVersion() { return Values().GameVersionInStore; }
    static void SetStoreVersion(int v) { Write(&FirebaseRemoteValues::GameVersionInStore, v); }
    static bool HardForceUpdate() { return Values().HardForceUpdateConfig; }
    static void SetHardForceUpdate(bool v) {
        Write(&FirebaseRemoteValues::HardForceUpdateConfig, v);
    }
    static bool IsShowCMP() { return Values().CMPConfig; }
    static void SetIsShowCMP(bool v) { Write(&FirebaseRemoteValues::CMPConfig, v); }
    static int IsShowAOA() { return Values().AOAConfig; }
    static void SetIsShowAOA(int v) { Write(&FirebaseRemoteValues::AOAConfig, v); }
    static bool IsRemoteConfigDataGetComplete() { return Values().GetRemoteConfigDataDone; }
    static void SetIsRemoteConfigDataGetComplete(bool v) {
        Write(&FirebaseRemoteValues::GetRemoteConfigDataDone, v);
    }
    std::vector<std::string> ParameterName, ParameterValue;
    static inline const std::string _null = "NONE";
    bool enableLog = true;

    static void LogEvent(const std::string& eventName);
    static void LogEvent(const LoggableRecord& eventType);
    // An event with typed parameters (the ad impression's revenue is a number).
    static void LogEvent(const std::string& eventName,
                         const std::vector<services::AnalyticsParameter>& parameters);

  private:
    static const FirebaseRemoteValues& Values() {
        static const FirebaseRemoteValues starting;
        const FirebaseManager* f = Instance();
        return f ? *f : starting;
    }
    template <class T>
    static void Write(T FirebaseRemoteValues::*value, T v) {
        if (FirebaseManager* f = Instance()) f->*value = v;
    }
    void LogRecord(const LoggableRecord& record);
};

}  // namespace framework
