#include "engine/settings.h"

#include <chrono>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/log.h"

namespace engine {

namespace {
using Value = std::variant<int, float, std::string>;

struct Store {
    std::string path;  // data folder this state was read from
    bool loaded = false;
    bool dirty = false;
    std::string lastWritten;  // what the file holds (or is about to)
    std::map<std::string, Value> values;
};
Store g_store;

bool ParseInto(const std::string& text, std::map<std::string, Value>& out, std::string& err) {
    try {
        auto j = nlohmann::json::parse(text);
        if (!j.is_object()) {
            err = "not a JSON object";
            return false;
        }
        std::map<std::string, Value> vals;
        auto section = [&](const char* name, auto fn) {
            if (!j.contains(name)) return;
            const auto& s = j.at(name);
            if (!s.is_object()) throw std::runtime_error(std::string(name) + " is not an object");
            for (auto it = s.begin(); it != s.end(); ++it) fn(it.key(), it.value());
        };
        section("int", [&](const std::string& k, const nlohmann::json& v) {
            vals[k] = v.get<int>();
        });
        section("float", [&](const std::string& k, const nlohmann::json& v) {
            vals[k] = v.get<float>();
        });
        section("string", [&](const std::string& k, const nlohmann::json& v) {
            vals[k] = v.get<std::string>();
        });
        out = std::move(vals);
        return true;
    } catch (const std::exception& e) {
        err = e.what();
        return false;
    }
}

void Load() {
    std::string dir = Application::PersistentDataPath();
    if (g_store.loaded && g_store.path == dir) return;
    g_store = Store{};
    g_store.path = dir;
    g_store.loaded = true;
    std::string main = Settings::FilePath(), bak = Settings::BackupPath();
    std::string text, err;
    if (Files::Read(main, text)) {
        if (ParseInto(text, g_store.values, err)) {
            g_store.lastWritten = text;
            return;
        }
        auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
        std::string aside = main + ".corrupt-" + std::to_string(stamp);
        Files::Rename(main, aside);
        Debug::LogWarning(Format("Settings file {0} could not be read ({1}); moved to {2}", main,
                                 err, aside));
        if (Files::Read(bak, text) && ParseInto(text, g_store.values, err)) {
            Debug::LogWarning(Format("Settings restored from backup {0}", bak));
            g_store.dirty = true;  // write the restored state back as the main file
            return;
        }
        Debug::LogWarning("No usable settings backup; starting with empty settings");
        return;
    }
    if (Files::Read(bak, text) && ParseInto(text, g_store.values, err)) {
        Debug::LogWarning(Format("Settings restored from backup {0}", bak));
        g_store.dirty = true;
    }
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
    g_store.dirty = false;
    std::string text = Settings::Serialize();
    // Writing the same state again would only replace the backup with a copy of it.
    if (text == g_store.lastWritten) return;
    g_store.lastWritten = text;
    Files::WriteAtomicAsync(Settings::FilePath(), std::move(text), Settings::BackupPath());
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
void Settings::SetFloat(const std::string& key, float value) { Set(key, value); }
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
    nlohmann::json ints = nlohmann::json::object(), floats = nlohmann::json::object(),
                   strings = nlohmann::json::object();
    for (auto& [k, v] : g_store.values) {
        if (auto* i = std::get_if<int>(&v))
            ints[k] = *i;
        else if (auto* f = std::get_if<float>(&v))
            floats[k] = *f;
        else
            strings[k] = std::get<std::string>(v);
    }
    nlohmann::json j = {{"int", ints}, {"float", floats}, {"string", strings}};
    return j.dump(1);
}

void Settings::Save() { QueueWrite(); }
void Settings::SaveAndWait() {
    QueueWrite();
    Files::FlushWrites();
}
void Settings::Reload() { g_store = Store{}; }
void Settings::EndOfFrame() {
    if (g_store.loaded && g_store.dirty && g_store.path == Application::PersistentDataPath())
        QueueWrite();
}

}  // namespace engine
