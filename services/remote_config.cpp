/*
 * Keeps three layers of values: the registered defaults, the last fetched object and the active
 * object. A fetch fills only the fetched layer, from an HTTP answer or a local file, and
 * ActivateAsync moves that layer into the active one, which GetValue reads before the defaults.
 * Fetched values therefore reach callers only after a fetch has finished and an activation has
 * followed it. Every fetch path ends in FinishFetch, which records the outcome before it calls
 * back.
 */
#include "services/remote_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/files.h"
#include "engine/format.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/threads.h"
#include "engine/url.h"
#include "services/json_lines.h"
#include "services/service_settings.h"

namespace services {

const char* DependencyStatusName(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::Missing:
            return "Missing";
        case DependencyStatus::Disabled:
            return "Disabled";
        case DependencyStatus::UpdateRequired:
            return "UpdateRequired";
        case DependencyStatus::Other:
            return "Other";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Other";
}

namespace {
// A whole number of type T from a number or decimal text; nullopt for anything else
// (a flag, a fraction, a number that does not fit T).
template <class T>
std::optional<T> WholeNumber(const engine::Json& value) {
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        T v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // The parse must also reach the end of the text: "61" gives 61, while "61.5" stops at the
        // point and gives nullopt. Empty text, a leading space or a plus sign fails as well, since
        // from_chars accepts none of them.
        if (ec == std::errc() && end == s.data() + s.size()) return v;
        return std::nullopt;
    }
    return engine::JsonUtil::ToNumber<T>(value);
}

template <class T>
T WholeNumberOrZero(const engine::Json& value) {
    // Null is what GetValue returns for an unknown key, so it reads as 0 without a warning.
    if (value.is_null()) return 0;
    auto v = WholeNumber<T>(value);
    if (!v)
        engine::Debug::LogWarning(engine::Format(
            "Remote configuration: {0} is not a whole number that fits; read as 0",
            engine::JsonUtil::Dump(value).substr(0, 40)));
    return v.value_or(0);
}
}  // namespace

int64_t ConfigValue::LongValue() const {
    return WholeNumberOrZero<int64_t>(Value);
}

int ConfigValue::IntValue() const {
    return WholeNumberOrZero<int>(Value);
}

bool ConfigValue::BooleanValue() const {
    if (Value.is_boolean()) return Value.get<bool>();
    // Compared as a double so that a fraction counts too: 0.5 is true, and 0 and 0.0 are false.
    if (Value.is_number()) return Value.get<double>() != 0;
    if (Value.is_string()) {
        std::string s = Value.get<std::string>();
        // The lambda takes unsigned char because std::tolower is undefined for negative char
        // values. Spaces are not trimmed, so " true" reads as false.
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s == "true" || s == "1" || s == "yes" || s == "on";
    }
    return false;
}

std::shared_ptr<IRemoteConfig> IRemoteConfig::MakeLocal() {
    return std::make_shared<LocalRemoteConfig>();
}

std::string LocalRemoteConfig::FilePath() {
    return ServiceFilePath("remote_config.json");
}

void LocalRemoteConfig::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    engine::MainThread::Post([done] { done(DependencyStatus::Available); });
}

void LocalRemoteConfig::SetDefaults(const std::map<std::string, engine::Json>& defaults) {
    // Replaces the whole map: a key from an earlier call that is absent here loses its default.
    defaults_ = defaults;
}

std::optional<engine::Json> LocalRemoteConfig::ParseValues(std::string_view text,
                                                           std::string& error) {
    auto j = engine::JsonUtil::TryParse(text, &error);
    if (!j) return std::nullopt;
    if (!j->is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    return j;
}

void LocalRemoteConfig::FetchAsync(double, std::function<void(TaskStatus)> done) {
    // Info() reads Pending from here until FinishFetch runs. The cache age is ignored, so each
    // call goes to its source again.
    info_.LastFetch = LastFetchStatus::Pending;
    const ServiceSettings& settings = ServiceSettings::Current();
    // The callbacks hold the service weakly, so a pending fetch does not keep it alive. If it is
    // gone when the answer comes, nothing is recorded and `done` is not called. This needs an
    // object owned by a shared_ptr, as MakeLocal makes it; otherwise the weak pointer is empty
    // from the start.
    std::weak_ptr<LocalRemoteConfig> weak = weak_from_this();
    if (!settings.RemoteConfigUrl.empty()) {
        const std::string url = settings.RemoteConfigUrl;
        std::string why;
        if (!engine::Url::IsAllowed(url, &why)) {
            std::string error = "refused address (https only, or http on this machine): " + url +
                                " (" + why + ")";
            engine::MainThread::Post([weak, error, done] {
                if (auto self = weak.lock()) self->FinishFetch(std::nullopt, error, done);
            });
            return;
        }
        engine::HttpOptions options;
        options.TimeoutSeconds = settings.RemoteConfigTimeoutSeconds;
        options.MaxBodyBytes = settings.RemoteConfigMaxAnswerBytes;
        engine::Http::Get(url, options, [weak, done](const engine::HttpResponse& r) {
            auto self = weak.lock();
            if (!self) return;
            if (r.Result != engine::HttpResult::Success) {
                self->FinishFetch(std::nullopt, r.Error.empty() ? "request failed" : r.Error, done);
                return;
            }
            std::string error;
            auto values = ParseValues(r.Body, error);
            self->FinishFetch(values, error, done);
        });
        return;
    }
    std::string text;
    // Starts as an empty object, not nullopt, so that a file that cannot be read ends as a
    // successful fetch without values.
    std::optional<engine::Json> values = engine::Json::object();
    std::string error;
    // Only what a configuration file can be is read at all.
    const size_t limit = engine::JsonLimits{}.MaxBytes;
    if (auto size = engine::Files::Size(FilePath()); size && *size > limit) {
        // Without a value FinishFetch reports a failure; the empty object left in place would
        // count as success.
        values.reset();
        error = engine::Format("{0}: {1} bytes, more than the limit of {2}", FilePath(), *size, limit);
    } else if (engine::Files::Read(FilePath(), text)) {
        values = ParseValues(text, error);
        if (!values) error = FilePath() + ": " + error;
    }
    engine::MainThread::Post([weak, values, error, done] {
        if (auto self = weak.lock()) self->FinishFetch(values, error, done);
    });
}

void LocalRemoteConfig::FinishFetch(std::optional<engine::Json> values, std::string error,
                                    std::function<void(TaskStatus)> done) {
    if (values) {
        // Moving from an optional leaves it engaged, so the test of `values` at the end still
        // tells success from failure. On failure `fetched_` is left alone, and an earlier fetch
        // that was not yet activated can still be activated.
        fetched_ = std::move(values);
        info_.LastFetch = LastFetchStatus::Success;
        info_.LastFetchError.clear();
    } else {
        info_.LastFetch = LastFetchStatus::Failure;
        info_.LastFetchFailureReason = FetchFailureReason::Error;
        info_.LastFetchError = error;
        engine::Debug::LogWarning("Remote configuration: " + error);
    }
    if (done) done(values ? TaskStatus::Completed : TaskStatus::Faulted);
}

void LocalRemoteConfig::ActivateAsync(std::function<void(bool)> done) {
    bool changed = false;
    if (fetched_) {
        // Compared before the move empties `fetched_`. With {"a": 1} active, fetching the same
        // object gives false, while fetching {} gives true and clears the active values. Without a
        // new fetch, a second activation changes nothing and reports false.
        changed = *fetched_ != active_;
        active_ = std::move(*fetched_);
        fetched_.reset();
    }
    engine::MainThread::Post([done, changed] {
        if (done) done(changed);
    });
}

ConfigValue LocalRemoteConfig::GetValue(const std::string& key) {
    auto it = active_.find(key);
    // An active entry wins even when its value is null; it then hides the default and looks like a
    // missing key.
    if (it != active_.end()) return {*it};
    auto d = defaults_.find(key);
    if (d != defaults_.end()) return {d->second};
    return {};
}

}  // namespace services
