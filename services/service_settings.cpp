/*
 * Serves one set of settings for the whole process, chosen in Current: an override from Set comes
 * first, then the values loaded from the settings file. The loaded values are cached with the path
 * they came from, and one mutex guards the override and the cache. FromText builds the values by
 * starting from the defaults and replacing the fields it can read.
 */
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
// Kept apart from the path so that Reset can force a new read of the same file.
bool g_hasLoaded = false;

// A value of the wrong kind or range keeps its default, with a warning naming it.
template <class T>
void Take(const engine::Json& j, const char* key, T& field, const std::string& where) {
    // The field is written only when a value was obtained, so otherwise it keeps what it held.
    if (auto v = engine::JsonUtil::Member<T>(j, key, where)) field = std::move(*v);
}

ServiceSettings Load(const std::string& path) {
    std::string text;
    if (!engine::Files::Read(path, text)) return {};
    return ServiceSettings::FromText(text, path);
}
}  // namespace

ServiceSettings ServiceSettings::FromText(std::string_view text, const std::string& where) {
    ServiceSettings s;
    // Text that does not parse becomes an empty object, which passes the check below and leaves
    // the defaults in place. Valid JSON of another kind, such as [1], is caught by that check.
    engine::Json j = engine::JsonUtil::ParseOr(text, engine::Json::object(), where);
    if (!j.is_object()) {
        engine::Debug::LogWarning(engine::Format("{0}: not a JSON object; the defaults are used", where));
        return s;
    }
    // The generic lambda lets each field's own type decide what is accepted for its key.
    auto take = [&](const char* key, auto& field) { Take(j, key, field, where); };
    take("MediationAppKey", s.MediationAppKey);
    take("AdmobAppOpenId", s.AdmobAppOpenId);
    take("AdmobBannerId", s.AdmobBannerId);
    take("AdmobNativeId", s.AdmobNativeId);
    take("GoogleMobileAdsAppId", s.GoogleMobileAdsAppId);
    take("MediationName", s.MediationName);
    take("RewardedReadySeconds", s.RewardedReadySeconds);
    take("RewardedVideoSeconds", s.RewardedVideoSeconds);
    take("ImpressionRevenue", s.ImpressionRevenue);
    take("ProbeUrl", s.ProbeUrl);
    take("ProbeTimeoutSeconds", s.ProbeTimeoutSeconds);
    take("RemoteConfigUrl", s.RemoteConfigUrl);
    take("RemoteConfigTimeoutSeconds", s.RemoteConfigTimeoutSeconds);
    take("StoreUrl", s.StoreUrl);
    take("PrivacyPolicyUrl", s.PrivacyPolicyUrl);
    take("WebsiteUrl", s.WebsiteUrl);
    take("ProbeMaxAnswerBytes", s.ProbeMaxAnswerBytes);
    take("RemoteConfigMaxAnswerBytes", s.RemoteConfigMaxAnswerBytes);
    return s;
}

std::string ServiceSettings::FilePath() {
    return engine::Files::Join(
        engine::Files::Join(engine::Application::PersistentDataPath(), "services"), "settings.json");
}

const ServiceSettings& ServiceSettings::Current() {
    std::lock_guard lock(g_mutex);
    if (g_override) return *g_override;
    std::string path = FilePath();
    // An edit to the file goes unnoticed while the path stays the same. A missing file is cached
    // too, as plain defaults.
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
    // Dropping the override alone would bring back the cached values; this makes the next Current
    // read the file.
    g_hasLoaded = false;
}

}  // namespace services
