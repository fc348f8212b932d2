/*
 * Builds paths in the services folder and appends records there as text lines, creating the parent
 * folder on demand and logging a warning when the file cannot be opened or fully written.
 */
#include "services/json_lines.h"

#include <cstdio>
#include <filesystem>
#include <mutex>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/log.h"

namespace services {

namespace {
std::mutex g_appendMutex;
}

std::string ServiceFilePath(const std::string& name) {
    return engine::Files::Join(
        engine::Files::Join(engine::Application::PersistentDataPath(), "services"), name);
}

void AppendJsonLine(const std::string& path, const engine::Json& record) {
    std::string line = engine::JsonUtil::Dump(record);
    line += '\n';
    // Covers opening, writing and closing, so lines from two threads cannot mix. The record is
    // turned into text before the lock is taken.
    std::lock_guard lock(g_appendMutex);
    std::string dir = std::filesystem::path(path).parent_path().string();
    if (!dir.empty()) engine::Files::MakeDirs(dir);
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) {
        engine::Debug::LogWarning(engine::Format("Could not append to {0}", path));
        return;
    }
    if (std::fwrite(line.data(), 1, line.size(), f) != line.size())
        engine::Debug::LogWarning(engine::Format("Could not append to {0}", path));
    std::fclose(f);
}

}  // namespace services
