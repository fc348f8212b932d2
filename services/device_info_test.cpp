// The desktop device: the advertising id is made once per install and kept; locales
// map to language names.
#include "services/device_info.h"

#include <gtest/gtest.h>

#include "engine/files.h"
#include "engine/testing/test_app.h"

using namespace services;
using engine::testing::TestApp;

TEST(LocalDevice, TheAdvertisingIdIsMadeOncePerInstallAndKept) {
    std::string first, other;
    {
        TestApp app;
        LocalDeviceInfo device;
        first = device.AdvertisingId().value();
        EXPECT_EQ(first.size(), 36u);
        // A separate object must give the same id, because the cache belongs to the process and
        // not to the instance.
        EXPECT_EQ(LocalDeviceInfo().AdvertisingId(), first);
        app.Restart();
        EXPECT_EQ(LocalDeviceInfo().AdvertisingId(), first);
        std::string kept;
        ASSERT_TRUE(engine::Files::Read(LocalDeviceInfo::AdvertisingIdPath(), kept));
        // Compares the file itself, so the id is known to be on disk and not just in the cache.
        EXPECT_EQ(kept, first + "\n");
    }
    {
        // A different id depends on this app having a different data path; with the same path the
        // cached id would come back.
        TestApp app;  // another install
        other = LocalDeviceInfo().AdvertisingId().value();
    }
    EXPECT_NE(first, other);
}

TEST(LocalDevice, LocalesMapToLanguageNames) {
    struct Case {
        const char* locale;
        const char* name;
    };
    // Covers region-dependent Chinese, a locale with no region, and "C" and "POSIX", whose letters
    // name no language in the table.
    for (const Case& c :
         {Case{"en_US.UTF-8", "English"}, Case{"pt_BR.UTF-8", "Portuguese"},
          Case{"zh_CN.UTF-8", "ChineseSimplified"}, Case{"zh_TW.UTF-8", "ChineseTraditional"},
          Case{"C", "Unknown"}, Case{"POSIX", "Unknown"}, Case{"de", "German"}})
        EXPECT_EQ(LocalDeviceInfo::LanguageFromLocale(c.locale), c.name) << c.locale;
    LocalDeviceInfo device;
    EXPECT_FALSE(device.DeviceModel().empty());
    EXPECT_FALSE(device.OperatingSystem().empty());
    EXPECT_TRUE(device.PlatformDeviceId().empty());
}
