#include "sdk/config/velkor_config.h"

#include <cctype>
#include <exception>

#include "engine/log.h"
#include "sdk/analytics/device_info_repo.h"
#include "sdk/analytics/player_info_repo.h"
#include "sdk/core/v_action.h"
#include "sdk/core/v_data_pool.h"
#include "sdk/core/v_sdk_exception.h"
#include "sdk/core/velkor_endpoints.h"

namespace sdk {

// ---- payloads --------------------------------------------------------------------

namespace {
OrderedJson ObjectsJson(const std::vector<ConfigObject>& list) {
    OrderedJson a = OrderedJson::array();
    for (auto& o : list) {
        OrderedJson e = OrderedJson::object();
        e["name"] = o.name;
        e["Value"] = OrderedJson::parse(engine::JsonUtil::Dump(o.Value));
        a.push_back(std::move(e));
    }
    return a;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

SendConfig SendConfig::Build() {
    SendConfig c;
    c.createdDate = VPlayerInfoRepo::FirstLogInMillis() / 1000;
    c.runningAbTesting = VelkorConfigRepo::RunningAbTesting();
    int videos = VPlayerInfoRepo::Ad::AdCountOf(AdType::Interstitial) +
                 VPlayerInfoRepo::Ad::AdCountOf(AdType::Reward);
    c.properties = {
        {"deviceName", VDeviceInfoRepo::DeviceName()},
        {"numberOfVideos", std::to_string(videos)},
        {"platform", VDeviceInfoRepo::Platform()},
        {"appversion", VDeviceInfoRepo::AppVersion()},
        {"level", std::to_string(VPlayerInfoRepo::MaxPassedLevel())},
    };
    c.abTestingConfigs = VelkorConfigRepo::TestingConfigs();
    c.CampaignMeta = VelkorConfigRepo::CampaignMeta();
    return c;
}

OrderedJson SendConfig::ToJson() const {
    OrderedJson j = OrderedJson::object();
    j["createdDate"] = createdDate;
    j["runningAbTesting"] = runningAbTesting;
    j["properties"] = ObjectsJson(properties);
    j["abTestingConfigs"] = ObjectsJson(abTestingConfigs);
    j["CampaignMeta"] = CampaignMeta;
    return j;
}

Json ReceiveConfig::ToJson() const {
    Json list = Json::array();
    for (auto& c : configs)
        list.push_back({{"name", c.name}, {"Value", c.Value}, {"abTesting", c.abTesting}});
    return {
        {"runningAbTesting", runningAbTesting}, {"CampaignMeta", CampaignMeta}, {"configs", list}};
}

std::optional<ReceiveConfig> ReceiveConfig::Parse(const Json& j) {
    if (!j.is_object()) return std::nullopt;
    ReceiveConfig r;
    try {
        if (auto it = j.find("runningAbTesting"); it != j.end() && !it->is_null())
            r.runningAbTesting = it->get<std::string>();
        if (auto it = j.find("CampaignMeta"); it != j.end() && !it->is_null())
            r.CampaignMeta = it->get<std::map<std::string, bool>>();
        if (auto it = j.find("configs"); it != j.end() && !it->is_null()) {
            if (!it->is_array()) return std::nullopt;
            for (auto& e : *it) {
                if (!e.is_object()) return std::nullopt;
                ReceiveConfigObject o;
                o.name = e.at("name").get<std::string>();
                if (auto v = e.find("Value"); v != e.end()) o.Value = *v;
                if (auto a = e.find("abTesting"); a != e.end() && !a->is_null())
                    o.abTesting = a->get<bool>();
                r.configs.push_back(std::move(o));
            }
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return r;
}

// ---- repository ------------------------------------------------------------------

namespace {
struct Repo {
    bool loaded = false;
    ReceiveConfig answer;
    std::optional<std::vector<ConfigObject>> testing, nonTest;
};
std::mutex g_repoMutex;
Repo g_repo;

Repo& LoadedRepo() {
    if (!g_repo.loaded) {
        g_repo.loaded = true;
        auto stored = VDataPool::Instance().GetOrDefault<Json>(VelkorConfigRepo::PoolKey, Json());
        if (auto r = ReceiveConfig::Parse(stored)) g_repo.answer = std::move(*r);
    }
    return g_repo;
}

std::vector<ConfigObject> Split(const ReceiveConfig& a, bool testing) {
    std::vector<ConfigObject> out;
    for (auto& c : a.configs)
        if (c.abTesting == testing) out.push_back({c.name, c.Value});
    return out;
}
}  // namespace

ReceiveConfig VelkorConfigRepo::Get() {
    std::lock_guard l(g_repoMutex);
    return LoadedRepo().answer;
}

void VelkorConfigRepo::Save(const ReceiveConfig& answer) {
    {
        std::lock_guard l(g_repoMutex);
        Repo& r = LoadedRepo();
        r.answer = answer;
        r.testing.reset();
        r.nonTest.reset();
    }
    VDataPool::Instance().Save(PoolKey, answer.ToJson());
}

std::vector<ConfigObject> VelkorConfigRepo::TestingConfigs() {
    std::lock_guard l(g_repoMutex);
    Repo& r = LoadedRepo();
    if (!r.testing) r.testing = Split(r.answer, true);
    return *r.testing;
}

std::vector<ConfigObject> VelkorConfigRepo::NonTestConfigs() {
    std::lock_guard l(g_repoMutex);
    Repo& r = LoadedRepo();
    if (!r.nonTest) r.nonTest = Split(r.answer, false);
    return *r.nonTest;
}

std::vector<ReceiveConfigObject> VelkorConfigRepo::RemoteConfigs() {
    std::lock_guard l(g_repoMutex);
    return LoadedRepo().answer.configs;
}

std::map<std::string, bool> VelkorConfigRepo::CampaignMeta() {
    std::lock_guard l(g_repoMutex);
    return LoadedRepo().answer.CampaignMeta;
}

std::string VelkorConfigRepo::RunningAbTesting() {
    std::lock_guard l(g_repoMutex);
    return LoadedRepo().answer.runningAbTesting;
}

void VelkorConfigRepo::Reset() {
    std::lock_guard l(g_repoMutex);
    g_repo = Repo{};
}

// ---- conversions -----------------------------------------------------------------

bool ConvertConfigValue(const Json& value, bool& out) {
    if (value.is_boolean()) {
        out = value.get<bool>();
        return true;
    }
    if (value.is_number()) {
        out = value.get<double>() != 0;
        return true;
    }
    if (value.is_string()) {
        std::string s = Lower(engine::Trim(value.get<std::string>()));
        if (s == "true" || s == "false") {
            out = s == "true";
            return true;
        }
    }
    return false;
}

bool ConvertConfigValue(const Json& value, std::string& out) {
    if (value.is_null()) return false;
    out = ConfigValueText(value);
    return true;
}

std::string ConfigValueText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    if (value.is_null()) return "";
    return engine::JsonUtil::Dump(value);  // numbers: invariant, shortest form
}

// ---- records ---------------------------------------------------------------------

namespace {
std::mutex g_cacheMutex;
std::map<std::type_index, std::shared_ptr<VelkorConfig>> g_cache;
}  // namespace

VEvent<>& VelkorConfig::OnUpdateFromNet() {
    static auto* e = new VEvent<>;
    return *e;
}

std::shared_ptr<const VelkorConfig> VelkorConfig::Cached(std::type_index type,
                                                         std::shared_ptr<VelkorConfig> (*make)()) {
    std::lock_guard l(g_cacheMutex);
    auto it = g_cache.find(type);
    if (it != g_cache.end()) return it->second;
    std::shared_ptr<VelkorConfig> record = make();
    for (auto& entry : VelkorConfigRepo::RemoteConfigs()) record->Apply(entry.name, entry.Value);
    g_cache[type] = record;
    return record;
}

void VelkorConfig::ClearCache() {
    std::lock_guard l(g_cacheMutex);
    g_cache.clear();
}

std::string VelkorConfig::AbTestingString() {
    std::string s;
    for (auto& c : VelkorConfigRepo::TestingConfigs()) {
        if (!s.empty()) s += "_";
        s += c.name + ":" + ConfigValueText(c.Value);
    }
    return s;
}

void VelkorConfig::UpdateFromWeb() {
    // One pull at a time; the answer is swapped in under the repository's own short
    // lock, never held across the network wait (records read it on the main thread).
    static std::mutex pullMutex;
    std::lock_guard pull(pullMutex);
    UpdateFromNet = ExecState::Processing;
    try {
        SendConfig request = SendConfig::Build();
        std::string url = VelkorEndpoints::Url(VelkorEndpoints::ConfigHost(), ConfigPath);
        if (url.empty()) throw VSdkException("The configuration host is not set");
        HttpRequest http;
        http.RequestType = "POST";
        http.URL = url;
        http.Headers["Game-Id"] = VDeviceInfoRepo::PackageName();
        http.JsonBody =
            request.ToJson().dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
        http.Timeout = VelkorEndpoints::ConfigTimeoutSeconds();
        http.MaxAnswerBytes = VelkorEndpoints::ConfigMaxAnswerBytes();
        std::string text = http.InvokeAndGet();
        if (auto e = http.Exception()) std::rethrow_exception(e);
        auto parsed = engine::JsonUtil::TryParse(text);
        auto answer = parsed ? ReceiveConfig::Parse(*parsed) : std::nullopt;
        if (!answer) throw VSdkException("The configuration answer could not be read");
        VelkorConfigRepo::Save(*answer);
        ClearCache();
        UpdateFromNet = ExecState::Succeed;
    } catch (const std::exception& e) {
        UpdateFromNet = ExecState::Failed;
        engine::Debug::LogWarning(
            std::string("VelkorConfig > UpdateFromWeb failed, the last configuration stays: ") +
            e.what());
    }
    std::make_shared<MainThreadAction>(std::make_shared<UnitAction>([] {
        OnUpdateFromNet().Raise("VelkorConfig > OnUpdateFromNet");
    }))->Schedule();
}

engine::Routine VelkorConfig::VConfigInit::Init() {
    auto action = std::make_shared<UnitAction>([] { UpdateFromWeb(); });
    action->Schedule();
    // Done or failed: a pull that broke ends the step too (the last answer stays).
    // (A plain frame loop: no owning lambda inside the awaited expression.)
    while (!action->Over()) co_await engine::NextFrame();
}

void VelkorConfig::Reset() {
    ClearCache();
    UpdateFromNet = ExecState::NotStarted;
    OnUpdateFromNet().Clear();
}

bool AnalyticConfig::Apply(const std::string& name, const Json& value) {
    if (name == "vCoreAnalyticShouldNotSendLogToServer")
        return ConvertConfigValue(value, vCoreAnalyticShouldNotSendLogToServer);
    if (name == "vCoreAnalyticActionLogEnable")
        return ConvertConfigValue(value, vCoreAnalyticActionLogEnable);
    return false;
}

bool ForceUpdateConfig::Apply(const std::string& name, const Json& value) {
    struct Field {
        const char* name;
        std::string ForceUpdateConfig::*member;
    };
    static const Field fields[] = {
        {"v_core_popupUpdate_url_store_android",
         &ForceUpdateConfig::v_core_popupUpdate_url_store_android},
        {"v_core_popupUpdate_url_store_ios", &ForceUpdateConfig::v_core_popupUpdate_url_store_ios},
        {"v_core_popupUpdate_minVersion_android",
         &ForceUpdateConfig::v_core_popupUpdate_minVersion_android},
        {"v_core_popupUpdate_minVersion_ios",
         &ForceUpdateConfig::v_core_popupUpdate_minVersion_ios},
        {"v_core_popupUpdate_targetVersion_android",
         &ForceUpdateConfig::v_core_popupUpdate_targetVersion_android},
        {"v_core_popupUpdate_targetVersion_ios",
         &ForceUpdateConfig::v_core_popupUpdate_targetVersion_ios},
    };
    for (auto& f : fields)
        if (name == f.name) return ConvertConfigValue(value, this->*f.member);
    return false;
}

// ---- the current analytics switches ----------------------------------------------

namespace {
std::mutex g_analyticMutex;
std::shared_ptr<const AnalyticConfig> g_analytic;
int g_analyticHook = 0;
}  // namespace

std::shared_ptr<const AnalyticConfig> AnalyticConfigs::Instance() {
    std::lock_guard l(g_analyticMutex);
    if (!g_analytic) g_analytic = VelkorConfig::Instance<AnalyticConfig>();
    return g_analytic;
}

void AnalyticConfigs::AssignEvent() {
    std::lock_guard l(g_analyticMutex);
    if (g_analyticHook) return;
    g_analyticHook = VelkorConfig::OnUpdateFromNet().Add([] {
        auto fresh = VelkorConfig::Instance<AnalyticConfig>();
        std::lock_guard l2(g_analyticMutex);
        g_analytic = fresh;
    });
}

void AnalyticConfigs::Reset() {
    std::lock_guard l(g_analyticMutex);
    g_analytic.reset();
    g_analyticHook = 0;
}

}  // namespace sdk
