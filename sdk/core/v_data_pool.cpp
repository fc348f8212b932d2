#include "sdk/core/v_data_pool.h"

#include <mutex>

#include "engine/files.h"
#include "engine/log.h"

namespace sdk {

VDataPool::VDataPool() {
    // A missing file is a first launch; a damaged one starts an empty pool (and is
    // replaced at the next save), reported so it does not pass unnoticed.
    // A file far larger than the pool ever writes is damage: not even read.
    const engine::JsonLimits limits;
    if (auto size = engine::Files::Size(file.GetFilePath()); size && *size > limits.MaxBytes) {
        engine::Debug::LogError(engine::Format(
            "VDataPool > the data file {0} could not be read ({1} bytes, more than the limit of "
            "{2}); starting with an empty pool",
            file.GetFilePath(), *size, limits.MaxBytes));
        return;
    }
    auto text = file.Load();
    if (!text) return;
    std::string error;
    auto entries = ParseDataFile(*text, &error);
    if (!entries) {
        engine::Debug::LogError(engine::Format(
            "VDataPool > the data file {0} could not be read ({1}); starting with an empty pool",
            file.GetFilePath(), error));
        return;
    }
    for (auto& [key, value] : *entries) cache.Set(key, std::move(value));
}

std::optional<std::map<std::string, std::string>> VDataPool::ParseDataFile(std::string_view text,
                                                                           std::string* error) {
    auto j = engine::JsonUtil::TryParse(text, error);
    if (!j) return std::nullopt;
    if (!j->is_object()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    std::map<std::string, std::string> entries;
    for (auto& [key, value] : j->items()) {
        if (value.is_null()) continue;
        entries[key] = value.is_string() ? value.get<std::string>() : engine::JsonUtil::Dump(value);
    }
    return entries;
}

bool VDataPool::SaveData() {
    // Snapshot and write under one lock, so saves from two threads (the stop hook,
    // a flush that just sent parked records) land in the order they saw the pool.
    static std::mutex saving;
    std::lock_guard l(saving);
    Json j = Json::object();
    for (auto& [key, value] : cache.Snapshot()) j[key] = value;
    return file.Save(engine::JsonUtil::Dump(j));
}

}  // namespace sdk
