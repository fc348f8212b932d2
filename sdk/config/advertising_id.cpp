#include "sdk/config/advertising_id.h"

#include <exception>
#include <mutex>

#include "sdk/core/v_data_pool.h"
#include "services/device_info.h"
#include "services/service.h"

namespace sdk {

namespace {
std::mutex g_mutex;
std::string g_velkorAdvertisingId;

void SetValue(const std::string& id) {
    std::lock_guard l(g_mutex);
    g_velkorAdvertisingId = id;
}
}  // namespace

std::string VelkorAdvertisingId::Value() {
    std::lock_guard l(g_mutex);
    return g_velkorAdvertisingId;
}

engine::Routine VelkorAdvertisingId::Init() {
    auto& pool = VDataPool::Instance();
    SetValue(pool.GetOrSet<std::string>(VELKOR_ADVERTISING_ID, ""));
    try {
        auto id = services::Service<services::IDeviceInfo>::Get()->AdvertisingId();
        if (id) {
            SetValue(*id);
            pool.Save(VELKOR_ADVERTISING_ID, *id);
        }
    } catch (const std::exception&) {
        // The platform gave none now: the stored id stays in use.
    }
    co_await engine::NextFrame();
}

void VelkorAdvertisingId::Reset() {
    SetValue("");
}

}  // namespace sdk
