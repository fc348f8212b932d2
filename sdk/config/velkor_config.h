#pragma once
// Remote configuration from the maker's configuration service: the pull (the second
// start-up step), the last answer kept in the pool, and typed records filled by name.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "sdk/core/exec_state.h"
#include "sdk/core/json_util.h"
#include "sdk/core/v_event.h"
#include "sdk/core/v_services.h"

namespace sdk {

struct ConfigObject {
    std::string name;
    Json Value;
};

// The request body.
struct SendConfig {
    int64_t createdDate = 0;
    std::string runningAbTesting;
    std::vector<ConfigObject> properties;
    std::vector<ConfigObject> abTestingConfigs;
    std::map<std::string, bool> CampaignMeta;
    static SendConfig Build();
    OrderedJson ToJson() const;
};

struct ReceiveConfigObject {
    std::string name;
    Json Value;
    bool abTesting = false;
};

// The answer.
struct ReceiveConfig {
    std::string runningAbTesting;
    std::map<std::string, bool> CampaignMeta;
    std::vector<ReceiveConfigObject> configs;
    Json ToJson() const;
    // nullopt when the text is not an answer (not an object, or fields of wrong kinds).
    static std::optional<ReceiveConfig> Parse(const Json& j);
};

class VelkorConfigRepo {
  public:
    static inline const std::string PoolKey = "VELKOR_CONFIG";
    static ReceiveConfig Get();
    // Keeps a new answer (in memory and in the pool) and drops the derived lists.
    static void Save(const ReceiveConfig& answer);
    static std::vector<ConfigObject> TestingConfigs();
    static std::vector<ConfigObject> NonTestConfigs();
    static std::vector<ReceiveConfigObject> RemoteConfigs();
    static std::map<std::string, bool> CampaignMeta();
    static std::string RunningAbTesting();
    static void Reset();
};

// A configuration record: fields filled by name from the last answer.
class VelkorConfig {
  public:
    virtual ~VelkorConfig() = default;

    // The record of type T, made on first request after each answer.
    template <class T>
    static std::shared_ptr<const T> Instance();

    static inline std::atomic<ExecState> UpdateFromNet{ExecState::NotStarted};
    // Raised on the main thread after each pull, successful or not.
    static VEvent<>& OnUpdateFromNet();
    static std::string RunningAbTesting() { return VelkorConfigRepo::RunningAbTesting(); }
    // The running test's values: "name:value" joined by "_".
    static std::string AbTestingString();
    static void ClearCache();
    // The pull, on a background thread.
    static void UpdateFromWeb();
    static inline const std::string ConfigPath =
        "/kapigateway/abtestingservice/rmconfigs/getRemoteConfigsByFilters";

    // The start-up step: the pull, waited for frame by frame.
    class VConfigInit : public IVInit {
      public:
        engine::Routine Init() override;
    };

    static void Reset();

    // Sets the field called `name` from `value`; false when there is none or the
    // value does not convert.
    virtual bool Apply(const std::string& name, const Json& value) = 0;

  private:
    static std::shared_ptr<const VelkorConfig> Cached(std::type_index type,
                                                      std::shared_ptr<VelkorConfig> (*make)());
};

// Converts like the configuration's values are meant: bools from bools, numbers or
// "true"/"false"; texts from anything, numbers and bools written invariantly.
bool ConvertConfigValue(const Json& value, bool& out);
bool ConvertConfigValue(const Json& value, std::string& out);
std::string ConfigValueText(const Json& value);

class AnalyticConfig : public VelkorConfig {
  public:
    bool vCoreAnalyticShouldNotSendLogToServer = false;
    bool vCoreAnalyticActionLogEnable = false;
    bool Apply(const std::string& name, const Json& value) override;
};

class AnalyticConfigs {
  public:
    static std::shared_ptr<const AnalyticConfig> Instance();
    // Refreshes the current record after every pull.
    static void AssignEvent();
    static void Reset();
};

class ForceUpdateConfig : public VelkorConfig {
  public:
    std::string v_core_popupUpdate_url_store_android;
    std::string v_core_popupUpdate_url_store_ios;
    std::string v_core_popupUpdate_minVersion_android;
    std::string v_core_popupUpdate_minVersion_ios;
    std::string v_core_popupUpdate_targetVersion_android;
    std::string v_core_popupUpdate_targetVersion_ios;
    bool Apply(const std::string& name, const Json& value) override;
};

template <class T>
std::shared_ptr<const T> VelkorConfig::Instance() {
    return std::static_pointer_cast<const T>(Cached(std::type_index(typeid(T)), [] {
        return std::shared_ptr<VelkorConfig>(std::make_shared<T>());
    }));
}

}  // namespace sdk
