/*
 * Reads and updates the player's stored facts: first launch, account, highest level, launch number
 * and ad counts. The data pool holds the lasting values, and the level, launch number and ad
 * counts are also cached in globals behind one mutex. Cached values are loaded on first read, and
 * setters write the pool before the cache. Several getters store a value the first time they are
 * called, so reading can change the pool.
 */
#include "sdk/analytics/player_info_repo.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "sdk/analytics/device_info_repo.h"
#include "sdk/config/velkor_config.h"
#include "sdk/core/v_data_pool.h"

namespace sdk {

namespace {
const std::string kFirstDate = "FIRST_DATE";
const std::string kCreateDate = "CREATE_DATE";
const std::string kAccount = "Analytic_SDK_Data_Account_ID_Key";
const std::string kMaxLevel = "Analytic_SDK_Data_Max_Level";
const std::string kInstallVersion = "Analytic_SDK_Data_Install_Version";
const std::string kSessionCount = "Session_Count";
const std::string kInAppCount = "Analytic_SDK_Data_In_App_Count";
const std::string kAdLtv = "Analytic_SDK_Data_Ad_Ltv";

std::string AdCountKey(AdType t) {
    return std::string("Analytic_SDK_Data_") + AdTypeName(t) + "_Ad_Count";
}

std::mutex g_mutex;
// Empty until the first read or update, which tells "not loaded" apart from a real 0.
std::optional<int> g_maxLevel;
std::optional<int> g_sessionId;
std::map<AdType, int> g_adCounts;
}  // namespace

void VPlayerInfoRepo::Init() {
    FirstLogInDateTime();
    FirstLogInMillis();
    SessionId();
}

VDateTime VPlayerInfoRepo::FirstLogInDateTime() {
    // The current time is worked out on each call but stored only when no entry exists, so later
    // launches get the first date back.
    return VDataPool::Instance().GetOrSet(kFirstDate, VDateTime::NowLocal());
}

int64_t VPlayerInfoRepo::FirstLogInMillis() {
    return VDataPool::Instance().GetOrSet<int64_t>(kCreateDate, VTime::CurrentTimeMillis());
}

std::string VPlayerInfoRepo::AccountID() {
    auto& pool = VDataPool::Instance();
    // An empty stored id counts as none, so saving "" brings the device id back.
    if (pool.HasKey(kAccount)) {
        std::string id = pool.GetOrDefault<std::string>(kAccount, "");
        if (!id.empty()) return id;
    }
    return VDeviceInfoRepo::DeviceId();
}

void VPlayerInfoRepo::SetAccountID(const std::string& id) {
    VDataPool::Instance().Save(kAccount, id);
}

int VPlayerInfoRepo::MaxPassedLevel() {
    std::lock_guard l(g_mutex);
    if (!g_maxLevel) g_maxLevel = VDataPool::Instance().GetOrDefault(kMaxLevel, 0);
    return *g_maxLevel;
}

void VPlayerInfoRepo::SetMaxPassedLevel(int level) {
    auto stored = VDataPool::Instance().Compute<int>(
        kMaxLevel, [level](bool has, int cur) -> std::optional<int> {
            // A lower level leaves the stored one alone: 7 stored and 5 passed in stays 7. With
            // nothing stored, a negative level becomes 0.
            return has ? std::max(cur, level) : std::max(0, level);
        });
    std::lock_guard l(g_mutex);
    // Raise-only on both sides, so a slower setter never lowers what a faster one cached.
    g_maxLevel = std::max(g_maxLevel.value_or(0), stored.value_or(0));
}

int VPlayerInfoRepo::SessionId() {
    // The lock is held across the count, so two threads making the first read together count one
    // launch, not two.
    std::lock_guard l(g_mutex);
    if (!g_sessionId) {
        auto n = VDataPool::Instance().Compute<int>(
            kSessionCount, [](bool, int cur) -> std::optional<int> { return cur + 1; });
        g_sessionId = n.value_or(1);
    }
    return *g_sessionId;
}

std::string VPlayerInfoRepo::InstallVersion() {
    // The version at the first call is stored and keeps being returned after the app is updated.
    return VDataPool::Instance().GetOrSet(kInstallVersion, VDeviceInfoRepo::AppVersion());
}

std::string VPlayerInfoRepo::AbTestingVariable() {
    return VelkorConfig::RunningAbTesting();
}
std::string VPlayerInfoRepo::AbTestingValue() {
    return VelkorConfig::AbTestingString();
}

int VPlayerInfoRepo::Ad::AdCountOf(AdType type) {
    std::lock_guard l(g_mutex);
    auto it = g_adCounts.find(type);
    if (it != g_adCounts.end()) return it->second;
    // A type with no stored count reads as 0, and that 0 is cached as well.
    int n = VDataPool::Instance().GetOrDefault(AdCountKey(type), 0);
    g_adCounts[type] = n;
    return n;
}

int VPlayerInfoRepo::Ad::IncrementAdCount(AdType type) {
    auto n = VDataPool::Instance().Compute<int>(
        AdCountKey(type),
        [](bool has, int cur) -> std::optional<int> { return has ? cur + 1 : 1; });
    std::lock_guard l(g_mutex);
    g_adCounts[type] = n.value_or(1);
    return g_adCounts[type];
}

void VPlayerInfoRepo::Ad::SetAdCountOf(AdType type, int value) {
    VDataPool::Instance().Save(AdCountKey(type), value);
    std::lock_guard l(g_mutex);
    g_adCounts[type] = value;
}

std::optional<double> VPlayerInfoRepo::Ad::AdLtv() {
    return VDataPool::Instance().GetOrDefault<std::optional<double>>(kAdLtv, std::nullopt);
}

void VPlayerInfoRepo::Ad::SetAdLtv(std::optional<double> value) {
    VDataPool::Instance().Save(kAdLtv, value);
}

int VPlayerInfoRepo::InApp::InAppCount() {
    // Stores 0 when there is no entry yet.
    return VDataPool::Instance().GetOrSet(kInAppCount, 0);
}

void VPlayerInfoRepo::Reset() {
    // Drops only the cached copies; the pool keeps its values. The next SessionId read therefore
    // counts one more launch, while level and ad counts are loaded again.
    std::lock_guard l(g_mutex);
    g_maxLevel.reset();
    g_sessionId.reset();
    g_adCounts.clear();
}

}  // namespace sdk
