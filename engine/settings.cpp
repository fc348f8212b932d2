#include "engine/settings.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <variant>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/json.h"
#include "engine/log.h"

namespace engine {

namespace {
using Value = std::variant<int, float, std::string>;
using Clock = std::chrono::steady_clock;

// A real settings file is a few kilobytes; one far larger is damage (or a hostile
// file) and is set aside rather than read into memory.
constexpr size_t kMaxFileBytes = 4u << 20;
// A write that failed (a full disk) is tried again at the next save, or at the end of
// a frame once this long has passed, so a lasting failure does not retry every frame.
constexpr auto kRetryAfter = std::chrono::seconds(1);

// How a queued write ended, set by the writer thread.
enum WriteState : int { Pending, Written, Failed };

struct Store {
    std::string path;  // data folder this state was read from
    bool loaded = false;
    bool dirty = false;
    // settings.json is not a file (a folder in its place): nothing can replace it, so
    // nothing is tried; the values live in memory for this run.
    bool refused = false;
    std::string onDisk;  // what the file is known to hold
    // The newest write handed to the writer and not yet seen to end.
    std::string inFlight;
    std::shared_ptr<std::atomic<int>> inFlightState;
    bool lastFailed = false;
    Clock::time_point retryAt{};
    std::map<std::string, Value> values;
};
Store g_store;

JsonLimits FileLimits() {
    JsonLimits l;
    l.MaxBytes = kMaxFileBytes;
    return l;
}

// Reads a settings file. False (with `err`) only when the text is no settings file at
// all; a value of the wrong kind or range is dropped alone with a warning naming its
// key, so one bad value never costs the others.
bool ParseInto(std::string_view text, std::map<std::string, Value>& out, std::string& err) {
    auto j = JsonUtil::TryParse(text, &err, FileLimits());
    if (!j) return false;
    if (!j->is_object()) {
        err = "not a JSON object";
        return false;
    }
    std::map<std::string, Value> vals;
    auto section = [&](const char* name, auto convert) {
        auto s = j->find(name);
        if (s == j->end()) return;
        if (!s->is_object()) {
            Debug::LogWarning(Format("Settings: the section \"{0}\" is not an object; its values "
                                     "are ignored",
                                     name));
            return;
        }
        for (auto it = s->begin(); it != s->end(); ++it) {
            auto v = convert(it.value());
            if (v)
                vals[it.key()] = std::move(*v);
            else
                JsonUtil::WarnDropped("Settings", it.key(), it.value());
        }
    };
    section("int", [](const Json& v) { return JsonUtil::Convert<int>(v); });
    section("float", [](const Json& v) { return JsonUtil::Convert<float>(v); });
    section("string", [](const Json& v) { return JsonUtil::Convert<std::string>(v); });
    out = std::move(vals);
    return true;
}

// Reads one candidate file (main or backup) if it is a usable settings file.
bool ReadFile(const std::string& path, std::map<std::string, Value>& out, std::string& text,
              std::string& err) {
    auto size = Files::Size(path);
    if (!size) {
        err = "missing";
        return false;
    }
    if (*size > kMaxFileBytes) {
        err = Format("{0} bytes, more than the limit of {1}", *size, kMaxFileBytes);
        return false;
    }
    if (!Files::Read(path, text)) {
        err = "unreadable";
        return false;
    }
    return ParseInto(text, out, err);
}

// Moves a damaged file aside under a name no earlier quarantine holds (a hard link
// never replaces an existing name), so two in one second keep both.
std::string MoveAside(const std::string& file) {
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    std::string base = file + ".corrupt-" + std::to_string(stamp);
    for (int n = 1; n < 1000; ++n) {
        std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        if (::link(file.c_str(), aside.c_str()) == 0) {
            ::unlink(file.c_str());
            return aside;
        }
        if (errno == EEXIST) continue;
        // No hard links on this file system: a plain rename onto a free name.
        if (!Files::Exists(aside) && Files::Rename(file, aside)) return aside;
        break;
    }
    return {};
}

void Load() {
    std::string dir = Application::PersistentDataPath();
    if (g_store.loaded && g_store.path == dir) return;
    g_store = Store{};
    g_store.path = dir;
    g_store.loaded = true;
    std::string main = Settings::FilePath(), bak = Settings::BackupPath();
    std::string text, err;
    if (Files::IsDirectory(main)) {
        g_store.refused = true;
        Debug::LogError(Format("Settings: {0} is a folder, not a file; settings are kept in "
                               "memory only until it is moved away",
                               main));
    } else if (Files::Exists(main)) {
        if (ReadFile(main, g_store.values, text, err)) {
            g_store.onDisk = text;
            return;
        }
        std::string aside = MoveAside(main);
        Debug::LogWarning(Format("Settings file {0} could not be read ({1}); moved to {2}", main,
                                 err, aside.empty() ? "nowhere (it could not be moved)" : aside));
        g_store.values.clear();
        if (ReadFile(bak, g_store.values, text, err)) {
            Debug::LogWarning(Format("Settings restored from backup {0}", bak));
            g_store.dirty = true;  // write the restored state back as the main file
            return;
        }
        g_store.values.clear();
        Debug::LogWarning("No usable settings backup; starting with empty settings");
        return;
    }
    if (ReadFile(bak, g_store.values, text, err)) {
        Debug::LogWarning(Format("Settings restored from backup {0}", bak));
        g_store.dirty = !g_store.refused;
    } else {
        g_store.values.clear();
    }
}

// Folds in the end of the newest queued write: its text is on disk, or it failed and
// the state is due again.
void Collect() {
    if (!g_store.inFlightState) return;
    int state = g_store.inFlightState->load();
    if (state == Pending) return;
    if (state == Written) {
        g_store.onDisk = std::move(g_store.inFlight);
        if (g_store.lastFailed) Debug::Log("Settings saved again after an earlier failure");
        g_store.lastFailed = false;
    } else {
        if (!g_store.lastFailed)
            Debug::LogWarning(Format("Settings could not be saved to {0}; they stay in memory and "
                                     "saving is tried again",
                                     Settings::FilePath()));
        g_store.lastFailed = true;
        g_store.dirty = true;
        g_store.retryAt = Clock::now() + kRetryAfter;
    }
    g_store.inFlight.clear();
    g_store.inFlightState.reset();
}

template <class T>
const T* Find(const std::string& key) {
    Load();
    auto it = g_store.values.find(key);
    if (it == g_store.values.end()) return nullptr;
    return std::get_if<T>(&it->second);
}

void Set(const std::string& key, Value v) {
    Load();
    auto it = g_store.values.find(key);
    if (it != g_store.values.end() && it->second == v) return;
    g_store.values[key] = std::move(v);
    g_store.dirty = true;
}

void QueueWrite() {
    Load();
    Collect();
    g_store.dirty = false;
    if (g_store.refused) return;
    std::string text = Settings::Serialize();
    if (g_store.inFlightState) {
        if (text == g_store.inFlight) return;  // already on its way
    } else if (text == g_store.onDisk) {
        // Writing the same state again would only replace the backup with a copy of it.
        g_store.lastFailed = false;
        return;
    }
    // Recorded as written only when the writer says so (Collect).
    auto state = std::make_shared<std::atomic<int>>(Pending);
    g_store.inFlight = text;
    g_store.inFlightState = state;
    Files::WriteAtomicAsync(Settings::FilePath(), std::move(text), Settings::BackupPath(),
                            [state](bool ok) { state->store(ok ? Written : Failed); });
}
}  // namespace

std::string Settings::FilePath() {
    return Files::Join(Application::PersistentDataPath(), "settings.json");
}
std::string Settings::BackupPath() {
    return Files::Join(Application::PersistentDataPath(), "settings.json.bak");
}

int Settings::GetInt(const std::string& key, int def) {
    const int* v = Find<int>(key);
    return v ? *v : def;
}
float Settings::GetFloat(const std::string& key, float def) {
    const float* v = Find<float>(key);
    return v ? *v : def;
}
std::string Settings::GetString(const std::string& key, const std::string& def) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : def;
}
void Settings::SetInt(const std::string& key, int value) { Set(key, value); }
void Settings::SetFloat(const std::string& key, float value) {
    // JSON has no NaN or infinity: stored, it would come back as null and cost the
    // whole file at the next start. The old value stays.
    if (!std::isfinite(value)) {
        Debug::LogWarning(Format("Settings: \"{0}\" was not set: {1} is not a finite number", key,
                                 value));
        return;
    }
    Set(key, value);
}
void Settings::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool Settings::HasKey(const std::string& key) {
    Load();
    return g_store.values.count(key) > 0;
}
void Settings::DeleteKey(const std::string& key) {
    Load();
    if (g_store.values.erase(key)) g_store.dirty = true;
}
void Settings::DeleteAll() {
    Load();
    if (!g_store.values.empty()) g_store.dirty = true;
    g_store.values.clear();
}
std::vector<std::string> Settings::Keys() {
    Load();
    std::vector<std::string> r;
    for (auto& [k, v] : g_store.values) r.push_back(k);
    return r;
}

std::string Settings::Serialize() {
    Load();
    Json ints = Json::object(), floats = Json::object(), strings = Json::object();
    for (auto& [k, v] : g_store.values) {
        if (auto* i = std::get_if<int>(&v))
            ints[k] = *i;
        else if (auto* f = std::get_if<float>(&v))
            floats[k] = *f;
        else
            strings[k] = std::get<std::string>(v);
    }
    Json j = {{"int", ints}, {"float", floats}, {"string", strings}};
    return JsonUtil::Dump(j, 1);
}

std::optional<size_t> Settings::ParseText(std::string_view text, std::string* error) {
    if (text.size() > kMaxFileBytes) {
        if (error) *error = Format("{0} bytes, more than the limit of {1}", text.size(), kMaxFileBytes);
        return std::nullopt;
    }
    std::map<std::string, Value> values;
    std::string err;
    if (!ParseInto(text, values, err)) {
        if (error) *error = err;
        return std::nullopt;
    }
    return values.size();
}

void Settings::Save() { QueueWrite(); }
bool Settings::SaveAndWait() {
    QueueWrite();
    Files::FlushWrites();
    Collect();
    return !g_store.refused && !g_store.lastFailed && !g_store.inFlightState;
}
void Settings::Reload() { g_store = Store{}; }
void Settings::EndOfFrame() {
    if (!g_store.loaded || g_store.path != Application::PersistentDataPath()) return;
    Collect();
    if (!g_store.dirty) return;
    if (g_store.lastFailed && Clock::now() < g_store.retryAt) return;
    QueueWrite();
}

}  // namespace engine
