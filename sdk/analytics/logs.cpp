/*
 * Builds the analytics records, turns them into the collector's JSON and hands them to the send
 * queue. Making a record already has lasting effects: the shared base stamps player and device
 * facts and raises a stored counter for the record kind, and several kinds then update counts or
 * chain state of their own, so make one record per real event. Send wraps the record for the
 * queue, and ToJson writes the common block followed by the fields of the kind. Lasting counts sit
 * in the data pool, while the action chain lives in mutex-guarded globals of this process.
 */
#include "sdk/analytics/logs.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "engine/log.h"
#include "sdk/analytics/device_info_repo.h"
#include "sdk/analytics/log_send_service.h"
#include "sdk/analytics/play_time.h"
#include "sdk/analytics/player_info_repo.h"
#include "sdk/analytics/retention.h"
#include "sdk/config/advertising_id.h"
#include "sdk/config/velkor_config.h"
#include "sdk/core/v_data_pool.h"
#include "sdk/core/v_game_obj.h"
#include "sdk/core/v_thread_service.h"
#include "services/guid.h"

namespace sdk {

std::string KeyName(const char* name, KeyKind kind) {
    switch (kind) {
        case KeyKind::Plain:
            return name;
        case KeyKind::Sort:
            return std::string(name) + "$";
        case KeyKind::Dist:
            return std::string(name) + "$$";
        case KeyKind::All:
            return std::string(name) + "$$$";
    }
    // Reached only when `kind` holds a value outside the enumerators; the name then goes unmarked,
    // as for Plain.
    return name;
}

namespace {
// WriteCommon walks this list and uses the names as they stand, without a key mark, so a name
// added here becomes one more null field in each record.
constexpr const char* kAttribution[] = {
    "appsflyerId",
    "appsflyerAdgroupID",
    "appsflyerOrigCost",
    "appsflyerAfCostCurrency",
    "appsflyerCampaignID",
    "appsflyerAfCid",
    "appsflyerMediaSource",
    "appsflyerAdvertisingID",
    "appsflyerAfStatus",
    "appsflyerCostCentsUsd",
    "appsflyerAfCostValue",
    "appsflyerAfCostModel",
    "appsflyerAfAD",
    "appsflyerAdgroup",
    "adjustID",
    "adjustTrackerToken",
    "adjustNetwork",
    "adjustCampaign",
    "adjustAdGroup",
    "adjustCreative",
    "adjustCostType",
    "adjustCostAmount",
    "adjustCostCurrency",
};

// The mark becomes part of the JSON key: "appVersion" with Sort is stored under "appVersion$".
template <class T>
void Put(OrderedJson& j, const char* name, const T& value, KeyKind kind = KeyKind::Plain) {
    j[KeyName(name, kind)] = value;
}
// Chosen over the general template for optionals because it is the more specialised overload. An
// absent value is written as null instead of being left out, so the set of keys does not depend on
// which fields were filled.
template <class T>
void Put(OrderedJson& j, const char* name, const std::optional<T>& value,
         KeyKind kind = KeyKind::Plain) {
    if (value)
        j[KeyName(name, kind)] = *value;
    else
        j[KeyName(name, kind)] = nullptr;
}

// The cast cuts toward zero and does not round: 12.9 seconds become 12.
int WholeSeconds(std::chrono::duration<double> d) {
    return static_cast<int>(d.count());
}
}  // namespace

// ---- common block ----------------------------------------------------------------

BasicLog::BasicLog(const std::string& kindName) {
    // The facts are copied here, so a later change of account, level or test group does not reach
    // a record that already exists. Some of these reads also store their value in the pool on
    // first use, such as the install version and first login date.
    uuid = services::NewGuid();
    appVersion = VDeviceInfoRepo::AppVersion();
    abTestingValue = VPlayerInfoRepo::AbTestingValue();
    abTestingVariable = VPlayerInfoRepo::AbTestingVariable();
    accountId = VPlayerInfoRepo::AccountID();
    installVersion = VPlayerInfoRepo::InstallVersion();
    installDay = VPlayerInfoRepo::FirstLoginDate().ToString();
    retentionDay = RetentionCheckService::Retention();
    deviceId = VDeviceInfoRepo::DeviceId();
    gameId = VDeviceInfoRepo::PackageName();
    gameName = VDeviceInfoRepo::GameName();
    platform = VDeviceInfoRepo::Platform();
    level = VPlayerInfoRepo::MaxPassedLevel();
    clientCreateDate = VTime::CurrentTimeMillis();
    inAppCount = VPlayerInfoRepo::InApp::InAppCount();
    // Only interstitial and reward ads enter this sum; banners are left out. VAdLog corrects it
    // afterwards, because its own ad is not counted yet at this point.
    adCount = VPlayerInfoRepo::Ad::AdCountOf(AdType::Interstitial) +
              VPlayerInfoRepo::Ad::AdCountOf(AdType::Reward);
    // Numbers the records of one kind in the order they are made: the first gets 0, the next 1,
    // and so on. The number is used up at construction, so a record that is made but not sent
    // leaves a gap in the sequence.
    apiId =
        VDataPool::Instance()
            .Compute<int>(kindName + "app_id",
                          [](bool has, int cur) -> std::optional<int> { return has ? cur + 1 : 0; })
            .value_or(0);
    advertisingId = VelkorAdvertisingId::Value();
    deviceOs = VDeviceInfoRepo::DeviceOs();
    deviceName = VDeviceInfoRepo::DeviceName();
    deviceModel = VDeviceInfoRepo::DeviceModel();
    screenWidth = VDeviceInfoRepo::ScreenWidth();
    screenHeight = VDeviceInfoRepo::ScreenHeight();
    screenDpi = VDeviceInfoRepo::ScreenDpi();
    deviceGpu = VDeviceInfoRepo::DeviceGpu();
    deviceCpu = VDeviceInfoRepo::DeviceCpu();
    language = VDeviceInfoRepo::Language();
}

void BasicLog::WriteCommon(OrderedJson& j) const {
    Put(j, "uuid", uuid);
    Put(j, "appVersion", appVersion, KeyKind::Sort);
    Put(j, "abTestingValue", abTestingValue, KeyKind::Sort);
    Put(j, "abTestingVariable", abTestingVariable, KeyKind::Sort);
    Put(j, "accountId", accountId, KeyKind::Dist);
    Put(j, "installVersion", installVersion, KeyKind::Sort);
    Put(j, "installDay", installDay, KeyKind::Sort);
    Put(j, "retentionDay", retentionDay, KeyKind::Sort);
    Put(j, "deviceId", deviceId);
    Put(j, "gameId", gameId);
    Put(j, "gameName", gameName);
    Put(j, "platform", platform);
    Put(j, "level", level);
    Put(j, "sdkVersion", sdkVersion);
    Put(j, "clientCreateDate", clientCreateDate);
    Put(j, "inAppCount", inAppCount);
    Put(j, "adCount", adCount);
    Put(j, "apiId", apiId);
    Put(j, "advertisingId", advertisingId);
    Put(j, "deviceOs", deviceOs);
    Put(j, "deviceName", deviceName);
    Put(j, "deviceModel", deviceModel);
    Put(j, "screenWidth", screenWidth);
    Put(j, "screenHeight", screenHeight);
    Put(j, "screenDpi", screenDpi);
    Put(j, "deviceGpu", deviceGpu);
    Put(j, "deviceCpu", deviceCpu);
    Put(j, "language", language);
    for (const char* name : kAttribution) j[name] = nullptr;
    Put(j, "appsflyerIsFirstLaunch", appsflyerIsFirstLaunch);
    Put(j, "appsflyerIsRetargeting", appsflyerIsRetargeting);
}

void BaseVelkorLog::Send() {
    // Overrides that still change fields must do so before calling this, since the record is
    // wrapped here and the queue receives the wrapper.
    LogSendService::Instance().Enqueue(DataWrapper::From(*this));
}

std::string BaseVelkorLog::ToJson() const {
    OrderedJson j = OrderedJson::object();
    // Both parts write into the same object, common block first. A kind that reused a common name
    // with the same mark would overwrite the common value, so own field names must differ.
    WriteCommon(j);
    WriteOwn(j);
    // Compact output on one line. The replace handler swaps invalid UTF-8 for the replacement
    // character; the default handler would throw, and names passed in by the game could then lose
    // the whole record.
    return j.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

// ---- action ----------------------------------------------------------------------

namespace {
std::mutex g_actionMutex;
std::string g_sessionGuid;
std::string g_lastAction = "GameStart";
// Negative means that no action has been recorded yet; the first record then measures from the
// session start.
int64_t g_lastActionTime = -1;
bool g_actionHooked = false;

// The first action record also reports each stop and continue.
void HookActionReports() {
    {
        // The flag is claimed under the lock, so one caller subscribes and the others return. It
        // is set before the handlers are added because they make VActionLog records themselves and
        // come back through here. The lock ends with this block, so it is not held while calling
        // VGameObj.
        std::lock_guard l(g_actionMutex);
        if (g_actionHooked) return;
        g_actionHooked = true;
    }
    VGameObj::OnGameContinue().Add([] { VActionLog("GameContinue").Send(); });
    VGameObj::OnGameStop().Add([] {
        // The record is built in the handler itself, so its time and place in the action chain are
        // those of the stop. The thread gets a copy of the wrapper and only has to send it.
        DataWrapper w = DataWrapper::From(VActionLog("GameStop"));
        VThreadService::StartThread([w] { w.Send(); });
    });
}
}  // namespace

VActionLog::VActionLog(const std::string& actionName) : BaseVelkorLog("VActionLog") {
    // Must run before the lock below: it takes g_actionMutex itself, and a std::mutex cannot be
    // locked twice by one thread.
    HookActionReports();
    int64_t now = VTime::CurrentTimeSec();
    int64_t startTime = PlayTimeCheckService::SessionStartTime();
    std::lock_guard l(g_actionMutex);
    if (g_sessionGuid.empty()) g_sessionGuid = services::NewGuid();
    // Each record links the previous action to this one and gives the seconds between them. With a
    // session start of 100, "Play" at 130 gives GameStart to Play with aTime 30, and "Shop" at 175
    // gives Play to Shop with aTime 45.
    if (g_lastActionTime < 0) g_lastActionTime = startTime;
    aFrom = g_lastAction;
    aTo = actionName;
    aTime = static_cast<int>(now - g_lastActionTime);
    sessionId = VPlayerInfoRepo::SessionId();
    sessionUid = g_sessionGuid;
    g_lastActionTime = now;
    g_lastAction = actionName;
}

void VActionLog::Send() {
    // The constructor has already moved the chain on, so an action dropped here still appears as
    // aFrom in the next record.
    if (AnalyticConfigs::Instance()->vCoreAnalyticActionLogEnable) BaseVelkorLog::Send();
}

std::string VActionLog::LastAction() {
    std::lock_guard l(g_actionMutex);
    return g_lastAction;
}

int64_t VActionLog::LastActionTime() {
    // Gives -1 until the first action record is made or after a Reset.
    std::lock_guard l(g_actionMutex);
    return g_lastActionTime;
}

void VActionLog::Reset() {
    std::lock_guard l(g_actionMutex);
    g_sessionGuid.clear();
    g_lastAction = "GameStart";
    g_lastActionTime = -1;
    g_actionHooked = false;
}

void VActionLog::WriteOwn(OrderedJson& j) const {
    Put(j, "aFrom", aFrom, KeyKind::Sort);
    Put(j, "aTo", aTo, KeyKind::Sort);
    Put(j, "aTime", aTime);
    Put(j, "sessionId", sessionId);
    Put(j, "sessionUid", sessionUid);
}

// ---- ad --------------------------------------------------------------------------

VAdLog::VAdLog(AdType t, const std::string& where, int level_, std::optional<double> ltv)
    : BaseVelkorLog("VAdLog"), type(t), adWhere(where), currentLevel(level_) {
    // The stored value is replaced only when the caller supplies one; without it the pool keeps
    // the earlier figure and this record writes adLtv as null.
    if (ltv) {
        adLtv = ltv;
        VPlayerInfoRepo::Ad::SetAdLtv(ltv);
    }
    // The base read adCount before this ad was counted, so the ad is added by hand for the two
    // types that make up the sum. With 3 interstitials and 2 rewards stored, a new reward gives
    // typeCount 3 and adCount 6; a banner would leave adCount at 5.
    typeCount = VPlayerInfoRepo::Ad::IncrementAdCount(t);
    if (t == AdType::Interstitial || t == AdType::Reward) adCount += 1;
}

VAdLog::VAdLog(AdType t, const std::string& where, int level_, const std::string& precision,
               const std::string& country, double rev, const std::string& network,
               const std::string& mediation)
    : VAdLog(t, where, level_) {
    // The delegated constructor has done the counting already, so only the revenue fields are
    // filled in here.
    adPrecision = precision;
    adCountry = country;
    adNetwork = network;
    adMediation = mediation;
    // Negative revenue becomes 0, and so does NaN, because the comparison is false for it.
    adRev = rev > 0 ? rev : 0;
}

void VAdLog::WriteOwn(OrderedJson& j) const {
    Put(j, "type", static_cast<int>(type), KeyKind::Sort);
    Put(j, "adWhere", adWhere, KeyKind::Sort);
    Put(j, "currentLevel", currentLevel);
    Put(j, "adPrecision", adPrecision);
    Put(j, "adCountry", adCountry);
    Put(j, "adNetwork", adNetwork);
    Put(j, "adMediation", adMediation);
    Put(j, "adRev", adRev);
    Put(j, "typeCount", typeCount);
    Put(j, "adLtv", adLtv);
}

// ---- funnel ----------------------------------------------------------------------

VFunnelLog::VFunnelLog(const std::string& name, const std::string& act, int prio, int level_)
    : BaseVelkorLog("VFunnelLog"), funnelName(name), action(act), currentLevel(level_) {
    auto& pool = VDataPool::Instance();
    // Each step is stored under the funnel name plus its number, so step 2 looks for the entry of
    // step 1. A gap is only logged; the record is still made.
    if (prio != 0 && !pool.HasKey(name + std::to_string(prio - 1)))
        engine::Debug::LogError("Dwh Log invalid logic : Funnel " + name +
                                " not created in order in this device instance");
    // Joining a step again is logged too, and the callback returns the current time in either
    // case, so the entry carries the latest join.
    pool.Compute<VDateTime>(
        name + std::to_string(prio), [&](bool has, const VDateTime&) -> std::optional<VDateTime> {
            if (has)
                engine::Debug::LogError(
                    engine::Format("Dwh Log invalid logic : This device already joined the funnel "
                                   "{0} of the priority {1}",
                                   name, prio));
            return VDateTime::NowUtc();
        });
    // The day of the funnel is that of step 0, stored in UTC and reported as a local date. It has
    // to come after the Compute above, which for step 0 has just written this entry. If step 0 was
    // never recorded, the current time is stored as its start.
    funnelDay = pool.GetOrSet(name + "0", VDateTime::NowUtc()).ToLocal().Date.ToString();
    priority = std::max(0, prio);
}

void VFunnelLog::WriteOwn(OrderedJson& j) const {
    Put(j, "funnelName", funnelName, KeyKind::Sort);
    Put(j, "funnelDay", funnelDay, KeyKind::Sort);
    Put(j, "priority", priority, KeyKind::Sort);
    Put(j, "action", action);
    Put(j, "currentLevel", currentLevel);
}

// ---- level -----------------------------------------------------------------------

VLevelLog::VLevelLog(int level_, const std::string& diff, LevelStatus st,
                     std::chrono::duration<double> span, int wave_)
    : BaseVelkorLog("VLevelLog"),
      currentLevel(level_),
      difficulty(diff),
      status(st),
      duration(WholeSeconds(span)),
      wave(wave_) {}

// Each call counts as one more play of the level at this difficulty, so a record should be sent
// once.
void VLevelLog::Send() {
    auto& pool = VDataPool::Instance();
    const std::string id = LevelId();
    pool.Compute<int64_t>("HasPassedLevel_" + id,
                          [this](bool has, int64_t passedAt) -> std::optional<int64_t> {
                              // An entry here means the level was passed before at this
                              // difficulty. A later fail or pass turns into its replay form, and
                              // the time of the first pass is handed back unchanged.
                              if (has) {
                                  if (status == LevelStatus::Fail) status = LevelStatus::ReplayFail;
                                  if (status == LevelStatus::Pass) status = LevelStatus::ReplayPass;
                                  return passedAt;
                              }
                              if (status == LevelStatus::Pass) {
                                  VPlayerInfoRepo::SetMaxPassedLevel(currentLevel);
                                  return VTime::CurrentTimeSec();
                              }
                              // A fail before any pass yields no pass time, so later attempts are
                              // still treated as first attempts.
                              return std::nullopt;
                          });
    // The base took this value at construction; it is read again because a first pass may just
    // have raised it.
    level = VPlayerInfoRepo::MaxPassedLevel();
    // Adds one to whatever the pool hands in, counting passes and fails alike. After fail, fail,
    // pass the third record reports playCount 3 and failCount 2, since a pass only reads the fail
    // count.
    playCount = pool.Compute<int>("Play_Count_Level_" + id,
                                  [](bool, int n) -> std::optional<int> { return n + 1; })
                    .value_or(1);
    if (status == LevelStatus::Fail || status == LevelStatus::ReplayFail)
        failCount = pool.Compute<int>("Fail_Count_Level_" + id,
                                      [](bool, int n) -> std::optional<int> { return n + 1; })
                        .value_or(1);
    else
        failCount = pool.GetOrDefault("Fail_Count_Level_" + id, 0);
    BaseVelkorLog::Send();
}

void VLevelLog::WriteOwn(OrderedJson& j) const {
    Put(j, "currentLevel", currentLevel, KeyKind::Sort);
    Put(j, "difficulty", difficulty, KeyKind::Sort);
    Put(j, "status", static_cast<int>(status), KeyKind::Sort);
    Put(j, "duration", duration);
    Put(j, "wave", wave);
    Put(j, "failCount", failCount);
    Put(j, "playCount", playCount);
}

// ---- property, resource, retention, session ------------------------------------

VPropertyLog::VPropertyLog(const std::string& name, const std::string& value, int prio, int level_)
    : BaseVelkorLog("VPropertyLog"),
      pName(name),
      pValue(value),
      priority(std::max(0, prio)),
      currentLevel(level_) {}

void VPropertyLog::WriteOwn(OrderedJson& j) const {
    Put(j, "pName", pName, KeyKind::Sort);
    Put(j, "pValue", pValue, KeyKind::Sort);
    Put(j, "priority", priority);
    Put(j, "currentLevel", currentLevel);
}

// The item id comes before the currency in the arguments but after it in the fields. All three are
// strings, so swapped arguments would still compile.
VResourceLog::VResourceLog(FlowType flow, const std::string& iType, const std::string& iId,
                           const std::string& cur, int64_t amt, int level_)
    : BaseVelkorLog("VResourceLog"),
      flowType(flow),
      itemType(iType),
      currency(cur),
      itemId(iId),
      amount(std::max<int64_t>(0, amt)),
      currentLevel(level_) {}

void VResourceLog::WriteOwn(OrderedJson& j) const {
    Put(j, "flowType", static_cast<int>(flowType), KeyKind::Sort);
    Put(j, "itemType", itemType, KeyKind::Sort);
    Put(j, "currency", currency, KeyKind::Sort);
    Put(j, "itemId", itemId);
    Put(j, "amount", amount);
    Put(j, "currentLevel", currentLevel);
}

VRetentionLog::VRetentionLog(int d, const VDate& date)
    : BaseVelkorLog("VRetentionLog"), day(d), localDate(date.ToString()) {}

void VRetentionLog::WriteOwn(OrderedJson& j) const {
    Put(j, "day", day);
    Put(j, "localDate", localDate);
}

VSessionLog::VSessionLog(const std::string& mode, std::chrono::duration<double> span, int level_)
    : BaseVelkorLog("VSessionLog"), gameMode(mode), currentLevel(level_) {
    sessionId = VPlayerInfoRepo::SessionId();
    // Fractions are dropped before the total is raised, so the total is a sum of whole seconds.
    sessionTime = WholeSeconds(span);
    const int64_t secs = sessionTime;
    // Running total for the mode, with this span included: 120 stored plus a span of 45 reports
    // 165. Making the record is what raises it, whether or not the record is sent.
    modeTotalTime = VDataPool::Instance()
                        .Compute<int64_t>("Session_Total_" + mode,
                                          [secs](bool, int64_t total) -> std::optional<int64_t> {
                                              return total + secs;
                                          })
                        .value_or(secs);
}

void VSessionLog::WriteOwn(OrderedJson& j) const {
    Put(j, "gameMode", gameMode, KeyKind::Sort);
    Put(j, "sessionId", sessionId);
    Put(j, "sessionTime", sessionTime);
    Put(j, "currentLevel", currentLevel);
    Put(j, "modeTotalTime", modeTotalTime);
}

}  // namespace sdk
