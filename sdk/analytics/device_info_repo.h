#pragma once
// Facts about the app and the device, copied into every record.
#include <string>

namespace sdk {

class VDeviceInfoRepo {
  public:
    // Fills the facts (at launch, and on first use when nothing did yet).
    static void Init();

    static std::string PackageName();
    static std::string GameName();
    static std::string Platform();
    static std::string AppVersion();
    static std::string SdkCoreVersion();
    static std::string DeviceName();
    // The device id: chosen once per install, kept in the pool, the same ever after.
    static std::string DeviceId();
    static std::string DeviceOs();
    static std::string DeviceModel();
    static int ScreenWidth();
    static int ScreenHeight();
    static float ScreenDpi();
    static std::string DeviceGpu();
    static std::string DeviceCpu();
    static std::string Language();

    // The first valid of: the platform's device id, the advertising id, a digest
    // unique to this install; stored under "VDeviceInfoRepo_Device_Id".
    static std::string GetDeviceId();
    // SHA-1 (40 lower-case hex digits) of the device's model, type and graphics device,
    // salted with a new GUID so that two devices of one model never share it.
    static std::string CreateUniqueString();
    static bool IsValidId(const std::string& id);
    static std::string Sha1Hex(const std::string& text);

    static void Reset();
};

// Read-only view of the same facts.
class VDeviceInfo {
  public:
    std::string PackageName() const { return VDeviceInfoRepo::PackageName(); }
    std::string Platform() const { return VDeviceInfoRepo::Platform(); }
    std::string AppVersion() const { return VDeviceInfoRepo::AppVersion(); }
    std::string DeviceId() const { return VDeviceInfoRepo::DeviceId(); }
    std::string DeviceModel() const { return VDeviceInfoRepo::DeviceModel(); }
    std::string Language() const { return VDeviceInfoRepo::Language(); }
};

}  // namespace sdk
