#include "sdk/core/v_data_pool.h"

#include "engine/log.h"

namespace sdk {

VDataPool::VDataPool() {
    // A missing file is a first launch; a damaged one starts an empty pool (and is
    // replaced at the next save), reported so it does not pass unnoticed.
    auto text = file.Load();
    if (!text) return;
    std::string error;
    auto j = engine::JsonUtil::TryParse(*text, &error);
    if (!j || !j->is_object()) {
        engine::Debug::LogError(engine::Format(
            "VDataPool > the data file {0} could not be read ({1}); starting with an empty pool",
            file.GetFilePath(), j ? "not a JSON object" : error));
        return;
    }
    for (auto& [key, value] : j->items()) {
        if (value.is_null()) continue;
        cache.Set(key,
                  value.is_string() ? value.get<std::string>() : engine::JsonUtil::Dump(value));
    }
}

void VDataPool::SaveData() {
    Json j = Json::object();
    for (auto& [key, value] : cache.Snapshot()) j[key] = value;
    file.Save(engine::JsonUtil::Dump(j));
}

}  // namespace sdk
