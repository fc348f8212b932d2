/*
 * Gathers facts about the machine from system files, uname, the locale variables and the engine's
 * screen. The model, system, language and processor texts end in a fixed text when their sources
 * give nothing, so callers get a non-empty string. The advertising id works differently: it is
 * read from a file in the data folder, or made and written there, and then cached in globals that
 * all LocalDeviceInfo objects share under one mutex.
 */
#include "services/device_info.h"

#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <mutex>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/format.h"
#include "engine/input.h"
#include "engine/log.h"
#include "services/guid.h"

namespace services {

std::shared_ptr<IDeviceInfo> IDeviceInfo::MakeLocal() {
    return std::make_shared<LocalDeviceInfo>();
}

namespace {

// An unreadable file and a blank first line both give an empty string, so callers need just one
// test before they fall back.
std::string FirstLine(const std::string& path) {
    std::string text;
    if (!engine::Files::Read(path, text)) return {};
    auto nl = text.find('\n');
    return engine::Trim(nl == std::string::npos ? text : text.substr(0, nl));
}

// A value of a KEY=value file such as /etc/os-release, without its quotes.
std::string KeyValue(const std::string& path, const std::string& key) {
    std::string text;
    if (!engine::Files::Read(path, text)) return {};
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        std::string line =
            text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        pos = end == std::string::npos ? text.size() : end + 1;
        // The key must start the line and be followed by "=". Looking up NAME therefore passes
        // over a PRETTY_NAME line, and the first line that matches wins.
        if (line.rfind(key + "=", 0) != 0) continue;
        std::string v = engine::Trim(line.substr(key.size() + 1));
        // The size check keeps a value that is a single quote character from counting as its own
        // closing quote.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        return v;
    }
    return {};
}

// Checks the shape alone: 36 characters, dashes at 8, 13, 18 and 23, hex digits of either case
// elsewhere. The version digit is not looked at. The cast matters because isxdigit is undefined
// for negative char values.
bool LooksLikeGuid(const std::string& s) {
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

// Guards both strings below. The path is kept beside the id so that a change of data folder makes
// the cached id stop matching.
std::mutex g_adIdMutex;
std::string g_adIdPath, g_adId;

}  // namespace

std::string LocalDeviceInfo::DeviceModel() {
    std::string model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    return model.empty() ? "Linux PC" : model;
}

std::string LocalDeviceInfo::DeviceName() {
    return DeviceModel();
}

std::string LocalDeviceInfo::OperatingSystem() {
    std::string pretty = KeyValue("/etc/os-release", "PRETTY_NAME");
    if (!pretty.empty()) return pretty;
    struct utsname u;
    if (::uname(&u) == 0) return std::string(u.sysname) + " " + u.release;
    return "Linux";
}

std::string LocalDeviceInfo::SystemLanguage() {
    // The first variable that is set and not empty decides, even if its language is not known:
    // LC_ALL=C gives "Unknown" although LANG may say de_DE.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return LanguageFromLocale(v);
    }
    return "Unknown";
}

std::string LocalDeviceInfo::LanguageFromLocale(const std::string& locale) {
    static const std::map<std::string, std::string> names = {
        {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},
        {"be", "Belarusian"},    {"bg", "Bulgarian"},     {"ca", "Catalan"},
        {"cs", "Czech"},         {"da", "Danish"},        {"nl", "Dutch"},
        {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
        {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},
        {"el", "Greek"},         {"he", "Hebrew"},        {"hu", "Hungarian"},
        {"is", "Icelandic"},     {"id", "Indonesian"},    {"it", "Italian"},
        {"ja", "Japanese"},      {"ko", "Korean"},        {"lv", "Latvian"},
        {"lt", "Lithuanian"},    {"nb", "Norwegian"},     {"nn", "Norwegian"},
        {"no", "Norwegian"},     {"pl", "Polish"},        {"pt", "Portuguese"},
        {"ro", "Romanian"},      {"ru", "Russian"},       {"sh", "SerboCroatian"},
        {"hr", "SerboCroatian"}, {"sr", "SerboCroatian"}, {"sk", "Slovak"},
        {"sl", "Slovenian"},     {"es", "Spanish"},       {"sv", "Swedish"},
        {"th", "Thai"},          {"tr", "Turkish"},       {"uk", "Ukrainian"},
        {"vi", "Vietnamese"},
    };
    // The code is the run of letters at the start: "pt_BR.UTF-8" becomes "pt_br.utf-8", the loop
    // stops at "_", and "pt" finds Portuguese. "POSIX" gives "posix", which is not in the table.
    std::string lower = engine::ToLower(locale);
    std::string code;
    for (char c : lower) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += c;
    }
    // Chinese needs more than the language code, so it is settled before the table, which has no
    // entry for it. "zh_TW" contains "tw" and is traditional; "zh_CN" or a bare "zh" is
    // simplified.
    if (code == "zh") {
        bool traditional = lower.find("tw") != std::string::npos ||
                           lower.find("hk") != std::string::npos ||
                           lower.find("hant") != std::string::npos;
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    auto it = names.find(code);
    return it == names.end() ? "Unknown" : it->second;
}

std::string LocalDeviceInfo::ProcessorType() {
    std::string text;
    if (engine::Files::Read("/proc/cpuinfo", text)) {
        auto pos = text.find("model name");
        if (pos != std::string::npos) {
            auto colon = text.find(':', pos);
            auto nl = text.find('\n', pos);
            // Requires the colon to be on the same line, or a value from a later line would be
            // taken. Without a final newline nl is npos, the largest value, so the test still
            // holds and substr stops at the end of the text.
            if (colon != std::string::npos && colon < nl) {
                std::string v = engine::Trim(text.substr(colon + 1, nl - colon - 1));
                if (!v.empty()) return v;
            }
        }
    }
    // With no usable "model name" line, the machine architecture, such as "x86_64", stands in for
    // the processor's name.
    struct utsname u;
    if (::uname(&u) == 0) return u.machine;
    return "Unknown";
}

int LocalDeviceInfo::ScreenWidth() {
    return engine::Screen::Width();
}
int LocalDeviceInfo::ScreenHeight() {
    return engine::Screen::Height();
}
float LocalDeviceInfo::ScreenDpi() {
    return engine::Screen::Dpi();
}

std::string LocalDeviceInfo::AdvertisingIdPath() {
    return engine::Files::Join(
        engine::Files::Join(engine::Application::PersistentDataPath(), "services"),
        "advertising_id.txt");
}

std::optional<std::string> LocalDeviceInfo::AdvertisingId() {
    // Held through the read, the creation and the write, so two threads on a first run cannot each
    // make an id of their own.
    std::lock_guard lock(g_adIdMutex);
    std::string path = AdvertisingIdPath();
    if (path == g_adIdPath && !g_adId.empty()) return g_adId;
    std::string id = FirstLine(path);
    if (!LooksLikeGuid(id)) {
        // First run on this install (or a damaged file): a new id, kept for good.
        id = NewGuid();
        engine::Files::MakeDirs(
            engine::Files::Join(engine::Application::PersistentDataPath(), "services"));
        if (!engine::Files::WriteAtomic(path, id + "\n"))
            engine::Debug::LogWarning(
                "The advertising id could not be kept; it lasts this run only");
    }
    // Reached even when the write failed, so later calls for this path return the same id instead
    // of making another.
    g_adIdPath = path;
    g_adId = id;
    return id;
}

}  // namespace services
