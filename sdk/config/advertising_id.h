#pragma once
// The first start-up step: the device's advertising id, refreshed once per launch and
// copied into every record.
#include <string>

#include "sdk/core/v_services.h"

namespace sdk {

class VelkorAdvertisingId : public IVInit {
  public:
    static inline const std::string VELKOR_ADVERTISING_ID = "velkor_analytics_advertising_id";
    // The last known advertising id ("" until one is known).
    static std::string Value();
    engine::Routine Init() override;
    static void Reset();
};

}  // namespace sdk
