#pragma once
// The maker's analytics SDK as the framework calls it: start-up, the device id and
// the typed logs. The default forwards to sdk/; tests put a recording double in its
// place with services::Service<framework::ISdk>::Set.
#include <cstdint>
#include <memory>
#include <string>

#include "sdk/analytics/enums.h"

namespace framework {

using sdk::AdType;
using sdk::FlowType;
using sdk::LevelStatus;

class ISdk {
  public:
    virtual ~ISdk() = default;
    virtual void Init() = 0;             // VelkorMain.Init
    virtual std::string DeviceId() = 0;  // VDeviceInfoRepo.DeviceId
    // DWHLog.Log's typed logs.
    virtual void AdsLog(int maxPassedLevel, AdType type, const std::string& adWhere) = 0;
    virtual void ResourceLog(int maxPassedLevel, FlowType flowType, const std::string& itemType,
                             const std::string& itemId, const std::string& currency,
                             int64_t amount) = 0;
    virtual void LevelLog(int level, int duration, int wave, const std::string& difficulty,
                          LevelStatus status) = 0;
    virtual void PropertyLog(int maxPassedLevel, const std::string& name, const std::string& value,
                             int priority) = 0;

    static std::shared_ptr<ISdk> MakeLocal();
};

// Shorthand for the current implementation.
std::shared_ptr<ISdk> Sdk();

}  // namespace framework
