#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it
// when the object goes (write permission is given back first, so a test may take it).
#include <unistd.h>

#include <filesystem>
#include <string>

namespace engine::testing {

struct TempDir {
    std::filesystem::path Path;
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "duoplay-tmp-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) Path = tmpl;
    }
    TempDir(const TempDir&) = delete;
    ~TempDir() {
        std::error_code ec;
        for (const auto& e : std::filesystem::recursive_directory_iterator(Path, ec))
            if (e.is_directory(ec)) std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(Path, ec);
    }
    // A path inside it.
    std::string operator/(const std::string& name) const { return (Path / name).string(); }
};

}  // namespace engine::testing
