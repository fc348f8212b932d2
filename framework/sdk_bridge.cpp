/*
 * Gives the framework one way to reach the analytics SDK, whether or not the build contains it.
 * DUOPLAY_WITH_SDK selects one of two classes with the same name, so MakeLocal and the callers
 * need no switch of their own. Calls go through Sdk() to whichever implementation the service
 * currently holds.
 */
#include "framework/sdk_bridge.h"

#include "engine/log.h"
#include "services/service.h"

#if DUOPLAY_WITH_SDK
#include "sdk/analytics/device_info_repo.h"
#include "sdk/analytics/dwh_log.h"
#include "sdk/core/velkor_main.h"
#endif

namespace framework {

namespace {
#if DUOPLAY_WITH_SDK
// Holds no state: each call is passed on unchanged to the SDK's own static entry points.
class VelkorSdk : public ISdk {
  public:
    void Init() override { sdk::VelkorMain::Init(); }
    std::string DeviceId() override { return sdk::VDeviceInfoRepo::DeviceId(); }
    void AdsLog(int maxPassedLevel, AdType type, const std::string& adWhere) override {
        sdk::DWHLog::Log()->AdsLog(maxPassedLevel, type, adWhere);
    }
    void ResourceLog(int maxPassedLevel, FlowType flowType, const std::string& itemType,
                     const std::string& itemId, const std::string& currency,
                     int64_t amount) override {
        sdk::DWHLog::Log()->ResourceLog(maxPassedLevel, flowType, itemType, itemId, currency,
                                        amount);
    }
    void LevelLog(int level, int duration, int wave, const std::string& difficulty,
                  LevelStatus status) override {
        sdk::DWHLog::Log()->LevelLog(level, duration, wave, difficulty, status);
    }
    void PropertyLog(int maxPassedLevel, const std::string& name, const std::string& value,
                     int priority) override {
        sdk::DWHLog::Log()->PropertyLog(maxPassedLevel, name, value, priority);
    }
};
#else
// The SDK library is not part of this build yet: its calls are noted in the log.
class VelkorSdk : public ISdk {
  public:
    void Init() override { engine::Debug::Log("VelkorMain > Init (the SDK is not in this build)"); }
    // Callers get an empty id in this build and must be able to cope with it.
    std::string DeviceId() override { return {}; }
    // The typed logs are dropped without a trace; only Init leaves a line.
    void AdsLog(int, AdType, const std::string&) override {}
    void ResourceLog(int, FlowType, const std::string&, const std::string&, const std::string&,
                     int64_t) override {}
    void LevelLog(int, int, int, const std::string&, LevelStatus) override {}
    void PropertyLog(int, const std::string&, const std::string&, int) override {}
};
#endif
}  // namespace

std::shared_ptr<ISdk> ISdk::MakeLocal() {
    return std::make_shared<VelkorSdk>();
}

std::shared_ptr<ISdk> Sdk() {
    // Looked up afresh on each call, so a double set by a test takes effect at once, provided
    // callers don't hold on to an earlier pointer.
    return services::Service<ISdk>::Get();
}

}  // namespace framework
