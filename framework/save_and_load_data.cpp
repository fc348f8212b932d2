/*
 * Maps names to .txt files in the data or assets folder and reads or writes their whole text.
 * Saves pass through WriteQueued, which refuses bad paths, makes the folder and then hands the
 * text to the background writer. An empty path is the sign of a refusal, so it is tested before
 * the disk is touched. Reads run within the call and give an empty string on failure.
 */
#include "framework/save_and_load_data.h"

#include <filesystem>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/threads.h"

namespace framework {

namespace {
// Names come from scenes and tools: keep them inside their folder.
std::string Inside(const std::string& folder, std::string relative, const std::string& ext) {
    while (!relative.empty() && relative.front() == '/') relative.erase(relative.begin());
    // Leading slashes are gone by now, so "/levels/7" is judged as "levels/7" and ends up as
    // levels/7.txt under the folder. A refused name returns before the extension is added, or the
    // result would be ".txt" and no longer count as empty.
    if (!engine::Resources::IsSafePath(relative)) return {};
    return engine::Files::Join(folder, relative) + ext;
}

void WriteQueued(const std::string& path, const std::string& what, std::string content,
                 SaveAndLoadData::SaveDone done = {}) {
    // The tool hears of every outcome on the main thread, a refusal too.
    auto report = [done](bool ok, const std::string& error) {
        // The posted call holds its own copies of ok and error, since it may run after the
        // caller's string is gone.
        if (done) engine::MainThread::Post([done, ok, error] { done(ok, error); });
    };
    if (path.empty()) {
        const std::string why = "Refused to write outside the data folders: " + what;
        engine::Debug::LogError(why);
        report(false, why);
        return;
    }
    // The folder has to exist before the writer gets to the file: for "data/levels/7.txt" this
    // makes "data/levels".
    std::string dir = std::filesystem::path(path).parent_path().string();
    if (!dir.empty() && !engine::Files::MakeDirs(dir)) {
        const std::string why = "Could not make the folder " + dir;
        engine::Debug::LogError(why);
        report(false, why);
        return;
    }
    // Without a callback the plain write is used, and the caller does not hear of its outcome.
    if (!done) {
        engine::Files::WriteAtomicAsync(path, std::move(content));
        return;
    }
    engine::Files::WriteAtomicAsyncReport(path, std::move(content), report);
}
}  // namespace

std::string SaveAndLoadData::PersistentFilePath(const std::string& DataName) {
    return Inside(engine::Application::PersistentDataPath(), DataName, ".txt");
}

std::string SaveAndLoadData::AuthoringFilePath(const std::string& filePath) {
    return Inside(engine::Application::AssetsPath(), filePath, ".txt");
}

std::string SaveAndLoadData::LoadDataFromResource(const std::string& filePath) {
    std::string error;
    std::string file = engine::Resources::Resolve(filePath, &error);
    std::string text;
    if (file.empty() || !engine::Files::Read(file, text)) {
        // A reason given by Resolve is kept; this general one stands in only when there is none.
        if (error.empty()) error = "Could not read file '" + file + "'";
        engine::Debug::Log(filePath + " NOT EXIST: " + error);
        return "";
    }
    return text;
}

void SaveAndLoadData::SaveDataToResource(const std::string& filePath, const std::string& jsonData) {
    WriteQueued(AuthoringFilePath(filePath), filePath, jsonData);
}

void SaveAndLoadData::SaveDataToResource(const std::string& filePath, const std::string& jsonData,
                                         SaveDone done) {
    WriteQueued(AuthoringFilePath(filePath), filePath, jsonData, std::move(done));
}

void SaveAndLoadData::SaveJson(const std::string& DataName, const std::string& DataContent) {
    WriteQueued(PersistentFilePath(DataName), DataName, DataContent);
}

std::string SaveAndLoadData::ReadJson(const std::string& DataName) {
    std::string path = PersistentFilePath(DataName);
    std::string text;
    // An empty file gives "" as well, without the log line; CheckFileExist tells it from a missing
    // one.
    if (path.empty() || !engine::Files::Exists(path) || !engine::Files::Read(path, text)) {
        engine::Debug::LogError("File not exist");
        return "";
    }
    return text;
}

bool SaveAndLoadData::CheckFileExist(const std::string& DataName) {
    std::string path = PersistentFilePath(DataName);
    return !path.empty() && engine::Files::Exists(path);
}

}  // namespace framework
