#pragma once
// The remote configuration service and the dependency check of the analytics services
// that come with it. Every answer arrives on the main thread, after the call returns.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json.h"

namespace services {

// What the platform answers when asked whether the services can run.
enum class DependencyStatus { Available, Missing, Disabled, UpdateRequired, Other };
const char* DependencyStatusName(DependencyStatus s);

// How an asynchronous task of the service ended.
enum class TaskStatus { Completed, Canceled, Faulted };

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

// The service's record of its last fetch.
struct ConfigInfo {
    LastFetchStatus LastFetch = LastFetchStatus::Pending;
    FetchFailureReason LastFetchFailureReason = FetchFailureReason::Invalid;
    int64_t ThrottledEndTime = 0;  // Unix seconds; meaningful when throttled
    std::string LastFetchError;    // what went wrong, for the log
};

// One configuration value: a default, or what the last activated fetch said.
struct ConfigValue {
    engine::Json Value;  // null: no such key
    // Whole numbers from whole numbers or decimal text; 0 (with a warning) for a
    // fraction, a flag or a number that does not fit.
    int64_t LongValue() const;
    // The same, for values that must fit an int.
    int IntValue() const;
    // true from true, a non-zero number or "true"/"1"/"yes"/"on" (any case).
    bool BooleanValue() const;
};

class IRemoteConfig {
  public:
    virtual ~IRemoteConfig() = default;
    // Checks (and repairs where it can) what the services need on this device.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void SetDefaults(const std::map<std::string, engine::Json>& defaults) = 0;
    // Asks the server; values older than `cacheExpirationSeconds` are not reused.
    virtual void FetchAsync(double cacheExpirationSeconds,
                            std::function<void(TaskStatus)> done) = 0;
    virtual ConfigInfo Info() = 0;
    // Makes the last fetched values current; `done` gets whether anything changed.
    virtual void ActivateAsync(std::function<void(bool)> done) = 0;
    virtual ConfigValue GetValue(const std::string& key) = 0;

    static std::shared_ptr<IRemoteConfig> MakeLocal();
};

// The desktop stand-in: the registered defaults, and on each fetch the JSON object at
// ServiceSettings::RemoteConfigUrl when one is set, else the optional file
// <data folder>/services/remote_config.json, e.g.
//   { "app_version": 61, "hard_force_update": false, "CMP": true }
// No file and no address: the fetch succeeds with nothing new (the defaults stand).
class LocalRemoteConfig : public IRemoteConfig,
                          public std::enable_shared_from_this<LocalRemoteConfig> {
  public:
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void SetDefaults(const std::map<std::string, engine::Json>& defaults) override;
    void FetchAsync(double cacheExpirationSeconds, std::function<void(TaskStatus)> done) override;
    ConfigInfo Info() override { return info_; }
    void ActivateAsync(std::function<void(bool)> done) override;
    ConfigValue GetValue(const std::string& key) override;

    static std::string FilePath();
    // The values of a file or answer: one JSON object, or nullopt with `error` set.
    static std::optional<engine::Json> ParseValues(std::string_view text, std::string& error);

  private:
    void FinishFetch(std::optional<engine::Json> values, std::string error,
                     std::function<void(TaskStatus)> done);
    std::map<std::string, engine::Json> defaults_;
    std::optional<engine::Json> fetched_;
    engine::Json active_ = engine::Json::object();
    ConfigInfo info_;
};

}  // namespace services
