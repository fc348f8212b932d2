#pragma once
// Plain text files: level data shipped with the app (read by resource path and parsed
// as JSON by the caller), authoring output of the level tools, and files in the app's
// data folder. Writes go through the engine's serial background writer and replace
// each file atomically, so two writes of one path land in order and a crash never
// leaves half a file.
#include <functional>
#include <string>

namespace framework {

class SaveAndLoadData {
  public:
    // The whole text of the asset at a resource path without extension ("" when it
    // cannot be read: the path, " NOT EXIST: " and the reason are logged).
    static std::string LoadDataFromResource(const std::string& filePath);
    // Writes the level tools' output: the assets folder + filePath + ".txt".
    static void SaveDataToResource(const std::string& filePath, const std::string& jsonData);
    // The same, telling the tool how it went: `done` runs on the main thread once the
    // file is on disk (ok) or the write has failed (with the reason). A write replaced
    // by a later one of the same path while still queued reports nothing.
    using SaveDone = std::function<void(bool ok, const std::string& error)>;
    static void SaveDataToResource(const std::string& filePath, const std::string& jsonData,
                                   SaveDone done);
    // Files of the data folder: data folder + "/" + DataName + ".txt".
    static void SaveJson(const std::string& DataName, const std::string& DataContent);
    static std::string ReadJson(const std::string& DataName);
    static bool CheckFileExist(const std::string& DataName);

    // The file a name or resource path stands for ("" when the path is refused: it
    // must stay inside its folder).
    static std::string PersistentFilePath(const std::string& DataName);
    static std::string AuthoringFilePath(const std::string& filePath);
};

}  // namespace framework
