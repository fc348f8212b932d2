/*
 * Maps a short name to a text file in the persistent data folder and reads, replaces or removes it
 * whole. Each operation takes its path from GetFilePath, so even a Load or Exists may create the
 * folder.
 */
#include "sdk/core/v_file.h"

#include <filesystem>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/format.h"

namespace sdk {

std::string VFile::GetFilePath() const {
    // "Sdk/Data" becomes "Sdk/Data.txt"; a name may hold subfolders, hence the folder check on the
    // joined path's parent.
    std::string name = engine::EndsWith(fileName, ".txt") ? fileName : fileName + ".txt";
    std::string path = engine::Files::Join(
        engine::Files::Join(engine::Application::PersistentDataPath(), "data"), name);
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (!folder.empty() && !engine::Files::IsDirectory(folder)) engine::Files::MakeDirs(folder);
    return path;
}

bool VFile::Save(std::string_view text) const {
    return engine::Files::WriteAtomic(GetFilePath(), text);
}

bool VFile::Append(std::string_view text) const {
    std::string all = Load().value_or("");
    all.append(text);
    return Save(all);
}

std::optional<std::string> VFile::Load() const {
    std::string text;
    if (!engine::Files::Read(GetFilePath(), text)) return std::nullopt;
    return text;
}

bool VFile::Delete() const {
    return engine::Files::Remove(GetFilePath());
}

bool VFile::Exists() const {
    return engine::Files::Exists(GetFilePath());
}

}  // namespace sdk
