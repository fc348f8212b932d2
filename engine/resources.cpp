/*
 * Turns relative asset names into files under the assets directory and keeps a process-wide table
 * of prefabs by path. Text takes one route: the path check, the search over extensions, then the
 * read, with the reason for a failure handed back as a string. Prefabs never touch the disk, so a
 * lookup finds only what was registered before it.
 */
#include "engine/resources.h"

#include <map>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/log.h"

namespace engine {

namespace {
// Built on first use, so registering from another file's static initializer does not depend on
// initialization order.
std::map<std::string, Prefab>& Prefabs() {
    static std::map<std::string, Prefab> p;
    return p;
}
}  // namespace

bool Resources::IsSafePath(const std::string& path) {
    if (path.empty() || path[0] == '/' || path[0] == '~') return false;
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
    size_t start = 0;
    // Whole parts are compared, so "a/../b" is refused while "a..b" passes. The <= lets a trailing
    // slash end on an empty last part.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

std::string Resources::Resolve(const std::string& path, std::string* error) {
    if (!IsSafePath(path)) {
        if (error) *error = "path refused: " + path;
        return {};
    }
    std::string base = Files::Join(Application::AssetsPath(), path);
    // The bare name comes last: "Level_1.json" is first tried as "Level_1.json.json".
    for (const char* ext : {".json", ".txt", ".bytes", ""}) {
        std::string f = base + ext;
        if (Files::Exists(f) && !Files::IsDirectory(f)) return f;
    }
    if (error) *error = "Could not find file '" + base + "'";
    return {};
}

bool Resources::Exists(const std::string& path) { return !Resolve(path).empty(); }

std::string Resources::LoadText(const std::string& path, std::string* error) {
    std::string err;
    std::string file = Resolve(path, &err);
    std::string text;
    if (file.empty() || !Files::Read(file, text)) {
        // An empty err here means the file was found but reading it failed.
        if (err.empty()) err = "Could not read file '" + file + "'";
        Debug::LogError(Format("Resources: {0}", err));
        if (error) *error = err;
        return {};
    }
    if (error) error->clear();
    return text;
}

void Resources::RegisterPrefab(const std::string& path, Prefab prefab) {
    // Registering a path again replaces the prefab in place, so pointers from LoadPrefab then see
    // the new one.
    Prefabs()[path] = std::move(prefab);
}

const Prefab* Resources::LoadPrefab(const std::string& path) {
    auto it = Prefabs().find(path);
    if (it == Prefabs().end()) {
        Debug::LogError(Format("Resources: no prefab at '{0}'", path));
        return nullptr;
    }
    return &it->second;
}

bool Resources::HasPrefab(const std::string& path) {
    return Prefabs().count(path) > 0;
}

}  // namespace engine
