#pragma once
// Facts about the device the app runs on, and its platform identifiers.
#include <memory>
#include <optional>
#include <string>

namespace services {

class IDeviceInfo {
  public:
    virtual ~IDeviceInfo() = default;

    virtual std::string DeviceModel() = 0;
    virtual std::string DeviceName() = 0;
    // "Handheld", "Desktop", ...
    virtual std::string DeviceTypeName() = 0;
    virtual std::string OperatingSystem() = 0;
    // The system language as its enumeration name: "English", "ChineseSimplified",
    // "Unknown" when the system names none.
    virtual std::string SystemLanguage() = 0;
    virtual std::string GraphicsDeviceName() = 0;
    virtual std::string GraphicsDeviceTypeName() = 0;
    virtual std::string ProcessorType() = 0;
    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;
    virtual float ScreenDpi() = 0;

    // The platform's device-scoped id ("android_id"); empty where the platform has none.
    virtual std::string PlatformDeviceId() = 0;
    // The advertising identifier; nullopt when the platform cannot give one now.
    virtual std::optional<std::string> AdvertisingId() = 0;

    static std::shared_ptr<IDeviceInfo> MakeLocal();
};

// The desktop stand-in: facts from the system files and the environment, the screen
// from the engine, and an advertising id made once and kept in the data folder.
class LocalDeviceInfo : public IDeviceInfo {
  public:
    std::string DeviceModel() override;
    std::string DeviceName() override;
    std::string DeviceTypeName() override { return "Desktop"; }
    std::string OperatingSystem() override;
    std::string SystemLanguage() override;
    std::string GraphicsDeviceName() override { return "Software"; }
    std::string GraphicsDeviceTypeName() override { return "Software"; }
    std::string ProcessorType() override;
    int ScreenWidth() override;
    int ScreenHeight() override;
    float ScreenDpi() override;
    std::string PlatformDeviceId() override { return {}; }
    std::optional<std::string> AdvertisingId() override;

    // The file that keeps the advertising id, inside the app's data folder.
    static std::string AdvertisingIdPath();
    // Maps a locale such as "pt_BR.UTF-8" to its language name ("Portuguese").
    static std::string LanguageFromLocale(const std::string& locale);
};

}  // namespace services
