#pragma once
// Text assets shipped under assets/ and prefabs by path.
#include <string>

#include "engine/scene.h"

namespace engine {

class Resources {
public:
    // Text of assets/<path>.<ext> for the first of .json, .txt, .bytes (or the exact
    // name). A path that is absolute or leaves assets/ is refused; a missing file logs
    // and gives empty text. `error` receives the reason when given.
    static std::string LoadText(const std::string& path, std::string* error = nullptr);
    static bool Exists(const std::string& path);
    // The file a path names, or empty when refused or missing.
    static std::string Resolve(const std::string& path, std::string* error = nullptr);
    // A path is acceptable: relative, no "..", no backslash, no NUL.
    static bool IsSafePath(const std::string& path);

    // Object templates by path: registered once by the scene catalogue, loaded when they
    // are needed. A missing path logs an error and gives null; HasPrefab asks quietly.
    static void RegisterPrefab(const std::string& path, Prefab prefab);
    static const Prefab* LoadPrefab(const std::string& path);
    static bool HasPrefab(const std::string& path);
};

}  // namespace engine
