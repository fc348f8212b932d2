/*
 * Keeps the SDK's hosts, timeouts, answer limits and check pages in one State under g_mutex, and
 * joins host and path into request addresses. The first access through Loaded reads the hosts from
 * the environment, and later setter calls override them. Hosts are stored unchecked; the address
 * rule is applied when Url builds an address.
 */
#include "sdk/core/velkor_endpoints.h"

#include <cstdlib>
#include <mutex>
#include <set>

#include "engine/format.h"
#include "engine/log.h"
#include "engine/url.h"

namespace sdk {

namespace {
struct State {
    bool loaded = false;
    std::string record, config;
    double postTimeout = 60, configTimeout = 100;
    size_t postMaxAnswer = 1u << 20, configMaxAnswer = 4u << 20;
    std::string fa, zh, other;
    // Hosts already reported as refused, so Url logs each one once until Reset.
    std::set<std::string> refused;
};
std::mutex g_mutex;
State g_state;

// The caller must hold g_mutex for as long as it uses the reference. Setters come through here
// too; otherwise a later first load could overwrite a host the app had already set.
State& Loaded() {
    if (!g_state.loaded) {
        g_state.loaded = true;
        // getenv gives null for a variable that is not set, which leaves the host empty and so
        // unset.
        if (const char* v = std::getenv("DUOPLAY_SDK_RECORD_HOST")) g_state.record = v;
        if (const char* v = std::getenv("DUOPLAY_SDK_CONFIG_HOST")) g_state.config = v;
    }
    return g_state;
}

}  // namespace

std::string VelkorEndpoints::RecordHost() {
    std::lock_guard l(g_mutex);
    // Returns a copy made under the lock, so the caller's string is unaffected by a later setter.
    return Loaded().record;
}
void VelkorEndpoints::SetRecordHost(std::string host) {
    std::lock_guard l(g_mutex);
    Loaded().record = std::move(host);
}
std::string VelkorEndpoints::ConfigHost() {
    std::lock_guard l(g_mutex);
    return Loaded().config;
}
void VelkorEndpoints::SetConfigHost(std::string host) {
    std::lock_guard l(g_mutex);
    Loaded().config = std::move(host);
}
double VelkorEndpoints::PostTimeoutSeconds() {
    std::lock_guard l(g_mutex);
    return Loaded().postTimeout;
}
void VelkorEndpoints::SetPostTimeoutSeconds(double s) {
    std::lock_guard l(g_mutex);
    Loaded().postTimeout = s;
}
double VelkorEndpoints::ConfigTimeoutSeconds() {
    std::lock_guard l(g_mutex);
    return Loaded().configTimeout;
}
void VelkorEndpoints::SetConfigTimeoutSeconds(double s) {
    std::lock_guard l(g_mutex);
    Loaded().configTimeout = s;
}

size_t VelkorEndpoints::PostMaxAnswerBytes() {
    std::lock_guard l(g_mutex);
    return Loaded().postMaxAnswer;
}
void VelkorEndpoints::SetPostMaxAnswerBytes(size_t bytes) {
    std::lock_guard l(g_mutex);
    Loaded().postMaxAnswer = bytes;
}
size_t VelkorEndpoints::ConfigMaxAnswerBytes() {
    std::lock_guard l(g_mutex);
    return Loaded().configMaxAnswer;
}
void VelkorEndpoints::SetConfigMaxAnswerBytes(size_t bytes) {
    std::lock_guard l(g_mutex);
    Loaded().configMaxAnswer = bytes;
}

std::string VelkorEndpoints::NetCheckPage(const std::string& language) {
    std::lock_guard l(g_mutex);
    State& s = Loaded();
    // Matches by prefix, so "zh", "zh-CN" and "zh_TW" share a page. An empty or different language
    // gets the third one.
    if (engine::StartsWith(language, "fa")) return s.fa;
    if (engine::StartsWith(language, "zh")) return s.zh;
    return s.other;
}
void VelkorEndpoints::SetNetCheckPages(std::string fa, std::string zh, std::string other) {
    // One lock for all three pages, so a reader can't meet a mix of old and new.
    std::lock_guard l(g_mutex);
    State& s = Loaded();
    s.fa = std::move(fa);
    s.zh = std::move(zh);
    s.other = std::move(other);
}

bool VelkorEndpoints::IsAcceptableHost(const std::string& host) {
    return engine::Url::IsAllowed(host);
}

std::string VelkorEndpoints::Url(const std::string& host, const std::string& path) {
    if (host.empty()) return {};
    std::string why;
    // Checked without the lock, which is needed only for the set of refused hosts.
    if (!engine::Url::IsAllowed(host, &why)) {
        std::lock_guard l(g_mutex);
        // insert reports true only for a host that was not yet in the set, which limits the log to
        // the first refusal.
        if (Loaded().refused.insert(host).second)
            engine::Debug::LogError(engine::Format(
                "Velkor > the host {0} is refused: only https:// (or http:// on this machine); "
                "here: {1}",
                host, why));
        return {};
    }
    // Trailing slashes are dropped, so a host ending in "//" and the path "/log" join with one
    // slash. None is added: the path must bring its own.
    std::string base = host;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + path;
}

void VelkorEndpoints::Reset() {
    std::lock_guard l(g_mutex);
    // The new State has loaded false, so the next access reads the environment again.
    g_state = State{};
}

}  // namespace sdk
