/*
 * Gathers facts about the app, the device and its screen, keeps them in memory under one mutex,
 * and settles the device id. The getters of gathered facts go through Get, which runs Init first
 * when the cache is not filled and hands back a copy. The id takes its own path: DeviceId looks in
 * memory, then GetDeviceId asks the data pool, which tries the candidates just when it holds no
 * id. Reset empties what is in memory and does not touch the pool.
 */
#include "sdk/analytics/device_info_repo.h"

#include <openssl/evp.h>

#include <cstdio>
#include <exception>
#include <mutex>
#include <optional>

#include "engine/application.h"
#include "engine/format.h"
#include "sdk/core/v_data_pool.h"
#include "services/device_info.h"
#include "services/guid.h"
#include "services/service.h"

namespace sdk {

namespace {
struct Facts {
    // Tells a cache that was never filled from one whose facts happen to be empty or zero.
    bool filled = false;
    std::string packageName, gameName, appVersion, deviceName, deviceOs, deviceModel;
    std::string deviceGpu, deviceCpu, language;
    int screenWidth = 0, screenHeight = 0;
    float screenDpi = 0;
};
std::mutex g_mutex;
Facts g_facts;
std::string g_deviceId;

// The lock is released before Init runs, because Init takes the same non-recursive mutex and would
// deadlock. Two threads may therefore both fill the cache on first use; the later one replaces the
// whole set.
Facts Get() {
    {
        std::lock_guard l(g_mutex);
        if (g_facts.filled) return g_facts;
    }
    VDeviceInfoRepo::Init();
    std::lock_guard l(g_mutex);
    return g_facts;
}

// Installs keep their id under this key, so changing it would give them a newly chosen one.
const std::string kDeviceIdKey = "VDeviceInfoRepo_Device_Id";
}  // namespace

// Queries the device into a local first, so the mutex is not held during those calls and readers
// never see a half-filled set.
void VDeviceInfoRepo::Init() {
    auto device = services::Service<services::IDeviceInfo>::Get();
    Facts f;
    f.filled = true;
    f.packageName = engine::ToLower(engine::Application::Identifier());
    f.gameName = engine::ToLower(engine::Application::ProductName());
    f.appVersion = engine::ToLower(engine::Application::Version());
    f.deviceName = engine::ToLower(device->DeviceName());
    f.deviceOs = engine::ToLower(device->OperatingSystem());
    f.deviceModel = engine::ToLower(device->DeviceModel());
    f.deviceGpu = engine::ToLower(device->GraphicsDeviceName());
    f.deviceCpu = engine::ToLower(device->ProcessorType());
    // Unlike the other strings gathered here, the language keeps its letter case.
    f.language = device->SystemLanguage();
    f.screenWidth = device->ScreenWidth();
    f.screenHeight = device->ScreenHeight();
    f.screenDpi = device->ScreenDpi();
    std::lock_guard l(g_mutex);
    g_facts = std::move(f);
}

std::string VDeviceInfoRepo::PackageName() {
    return Get().packageName;
}
std::string VDeviceInfoRepo::GameName() {
    return Get().gameName;
}
std::string VDeviceInfoRepo::Platform() {
    return "android";
}
std::string VDeviceInfoRepo::AppVersion() {
    return Get().appVersion;
}
std::string VDeviceInfoRepo::SdkCoreVersion() {
    return "2.2.4";
}
std::string VDeviceInfoRepo::DeviceName() {
    return Get().deviceName;
}
std::string VDeviceInfoRepo::DeviceOs() {
    return Get().deviceOs;
}
std::string VDeviceInfoRepo::DeviceModel() {
    return Get().deviceModel;
}
int VDeviceInfoRepo::ScreenWidth() {
    return Get().screenWidth;
}
int VDeviceInfoRepo::ScreenHeight() {
    return Get().screenHeight;
}
float VDeviceInfoRepo::ScreenDpi() {
    return Get().screenDpi;
}
std::string VDeviceInfoRepo::DeviceGpu() {
    return Get().deviceGpu;
}
std::string VDeviceInfoRepo::DeviceCpu() {
    return Get().deviceCpu;
}
std::string VDeviceInfoRepo::Language() {
    return Get().language;
}

// An empty cached id means "not known yet", so an empty result is asked for again on the next
// call. The pool and device are queried without the lock held.
std::string VDeviceInfoRepo::DeviceId() {
    {
        std::lock_guard l(g_mutex);
        if (!g_deviceId.empty()) return g_deviceId;
    }
    std::string id = GetDeviceId();
    std::lock_guard l(g_mutex);
    g_deviceId = id;
    return id;
}

// The lower-casing also rejects "Unknown" and "UNKNOWN". The size must be at least 4 bytes: "n/a"
// fails, "a1b2" passes.
bool VDeviceInfoRepo::IsValidId(const std::string& id) {
    return !id.empty() && engine::ToLower(id) != "unknown" && id.size() > 3;
}

std::string VDeviceInfoRepo::GetDeviceId() {
    auto id = VDataPool::Instance().ComputeIfAbsent<std::string>(
        kDeviceIdKey, []() -> std::optional<std::string> {
            auto device = services::Service<services::IDeviceInfo>::Get();
            std::string platformId = device->PlatformDeviceId();
            if (IsValidId(platformId)) return platformId;
            // An exception here just moves on to the generated id; one from the platform id above
            // is outside this try and leaves the lambda.
            try {
                auto ad = device->AdvertisingId();
                if (ad && IsValidId(*ad)) return *ad;
            } catch (const std::exception&) {
                // No advertising id now: the next candidate.
            }
            return CreateUniqueString();
        });
    return id.value_or(std::string());
}

std::string VDeviceInfoRepo::Sha1Hex(const std::string& text) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(text.data(), text.size(), md, &len, EVP_sha1(), nullptr) != 1) return {};
    std::string hex;
    // Room for two hex digits and the terminating zero.
    char b[3];
    for (unsigned int i = 0; i < len; ++i) {
        // The padding keeps leading zeros: byte 0x0a gives "0a", so 20 digest bytes always make 40
        // characters.
        std::snprintf(b, sizeof b, "%02x", md[i]);
        hex += b;
    }
    return hex;
}

// Each call gives a different digest because of the new GUID, so the result must be stored to
// serve as an id.
std::string VDeviceInfoRepo::CreateUniqueString() {
    auto device = services::Service<services::IDeviceInfo>::Get();
    // The device facts alone are the same on every device of one model; the GUID
    // makes the digest this install's own (it is kept, so it stays the same).
    std::string text = device->DeviceModel() + device->DeviceTypeName() +
                       device->GraphicsDeviceName() + device->GraphicsDeviceTypeName() +
                       services::NewGuid();
    return Sha1Hex(text);
}

void VDeviceInfoRepo::Reset() {
    std::lock_guard l(g_mutex);
    g_facts = Facts{};
    g_deviceId.clear();
}

}  // namespace sdk
