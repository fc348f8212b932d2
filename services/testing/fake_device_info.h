/*
 * Stands in for the device with plain fields, read at the moment of each call, so a change by the
 * test shows in the next read. The two id lookups first run an optional hook, which lets a test
 * see their order or act in the middle of one. The advertising id lookup can end in a value, in
 * nullopt or in an exception.
 */
#pragma once
// A scriptable device for tests: every fact is a field, and each platform-id query is
// counted and reported through `OnQuery`.
#include <atomic>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "services/device_info.h"

namespace services::testing {

class FakeDeviceInfo : public IDeviceInfo {
  public:
    std::string Model = "Test Model X", Name = "Test Device", Type = "Handheld";
    std::string Os = "Test OS 1.0", Language = "English";
    std::string Gpu = "Test GPU", GpuType = "Vulkan", Cpu = "Test CPU";
    int Width = 1080, Height = 1920;
    float Dpi = 440.0f;
    std::string PlatformId;           // empty: the platform has none
    std::optional<std::string> AdId;  // nullopt: unavailable
    bool ThrowOnAdvertisingId = false;
    std::function<void(const std::string&)> OnQuery;
    // Atomic, so the test can read the count while another thread makes a query.
    std::atomic<int> AdvertisingIdQueries{0};

    std::string DeviceModel() override { return Model; }
    std::string DeviceName() override { return Name; }
    std::string DeviceTypeName() override { return Type; }
    std::string OperatingSystem() override { return Os; }
    std::string SystemLanguage() override { return Language; }
    std::string GraphicsDeviceName() override { return Gpu; }
    std::string GraphicsDeviceTypeName() override { return GpuType; }
    std::string ProcessorType() override { return Cpu; }
    int ScreenWidth() override { return Width; }
    int ScreenHeight() override { return Height; }
    float ScreenDpi() override { return Dpi; }
    std::string PlatformDeviceId() override {
        if (OnQuery) OnQuery("platform device id");
        return PlatformId;
    }
    std::optional<std::string> AdvertisingId() override {
        // Counted before the hook and the throw, so a query that fails still adds one.
        ++AdvertisingIdQueries;
        if (OnQuery) OnQuery("advertising id");
        if (ThrowOnAdvertisingId) throw std::runtime_error("advertising id client failed");
        return AdId;
    }
};

}  // namespace services::testing
