#include "services/service_settings.h"

#include <mutex>
#include <optional>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/json.h"
#include "engine/log.h"

namespace services {

namespace {
std::mutex g_mutex;
std::optional<ServiceSettings> g_override;
ServiceSettings g_loaded;
std::string g_loadedFor;
bool g_hasLoaded = false;

template <class T>
void Take(const engine::Json& j, const char* key, T& field) {
    field = engine::JsonUtil::Get<T>(j, key, field);
}

ServiceSettings Load(const std::string& path) {
    ServiceSettings s;
    std::string text;
    if (!engine::Files::Read(path, text)) return s;
    engine::Json j = engine::JsonUtil::ParseOr(text, engine::Json::object(), path);
    if (!j.is_object()) {
        engine::Debug::LogWarning(engine::Format("{0}: not a JSON object; the defaults are used", path));
        return s;
    }
    Take(j, "MediationAppKey", s.MediationAppKey);
    Take(j, "AdmobAppOpenId", s.AdmobAppOpenId);
    Take(j, "AdmobBannerId", s.AdmobBannerId);
    Take(j, "AdmobNativeId", s.AdmobNativeId);
    Take(j, "GoogleMobileAdsAppId", s.GoogleMobileAdsAppId);
    Take(j, "MediationName", s.MediationName);
    Take(j, "RewardedReadySeconds", s.RewardedReadySeconds);
    Take(j, "RewardedVideoSeconds", s.RewardedVideoSeconds);
    Take(j, "ImpressionRevenue", s.ImpressionRevenue);
    Take(j, "ProbeUrl", s.ProbeUrl);
    Take(j, "ProbeTimeoutSeconds", s.ProbeTimeoutSeconds);
    Take(j, "RemoteConfigUrl", s.RemoteConfigUrl);
    Take(j, "RemoteConfigTimeoutSeconds", s.RemoteConfigTimeoutSeconds);
    Take(j, "StoreUrl", s.StoreUrl);
    Take(j, "PrivacyPolicyUrl", s.PrivacyPolicyUrl);
    Take(j, "WebsiteUrl", s.WebsiteUrl);
    return s;
}
}  // namespace

std::string ServiceSettings::FilePath() {
    return engine::Files::Join(
        engine::Files::Join(engine::Application::PersistentDataPath(), "services"), "settings.json");
}

const ServiceSettings& ServiceSettings::Current() {
    std::lock_guard lock(g_mutex);
    if (g_override) return *g_override;
    std::string path = FilePath();
    if (!g_hasLoaded || g_loadedFor != path) {
        g_loaded = Load(path);
        g_loadedFor = path;
        g_hasLoaded = true;
    }
    return g_loaded;
}

void ServiceSettings::Set(const ServiceSettings& settings) {
    std::lock_guard lock(g_mutex);
    g_override = settings;
}

void ServiceSettings::Reset() {
    std::lock_guard lock(g_mutex);
    g_override.reset();
    g_hasLoaded = false;
}

}  // namespace services
