// The SDK's data file: the pool's entries, each value read as every kind the SDK
// stores (numbers, texts, dates, the parked send queue).
#include <optional>
#include <string>

#include "fuzz/fuzz_one.h"
#include "sdk/analytics/log_send_service.h"
#include "sdk/core/json_util.h"
#include "sdk/core/v_data_pool.h"

void FuzzOne(std::string_view text) {
    std::string error;
    auto entries = sdk::VDataPool::ParseDataFile(text, &error);
    if (!entries) return;
    using sdk::JsonUtil;
    for (auto& [key, value] : *entries) {
        (void)JsonUtil::FromJson<int>(value);
        (void)JsonUtil::FromJson<int64_t>(value);
        (void)JsonUtil::FromJson<double>(value);
        (void)JsonUtil::FromJson<bool>(value);
        (void)JsonUtil::FromJson<std::string>(value);
        (void)JsonUtil::FromJson<sdk::VDateTime>(value);
        (void)JsonUtil::FromJson<std::optional<double>>(value);
        if (auto list = JsonUtil::FromJson<sdk::Json>(value); list && list->is_array())
            for (auto& e : *list) (void)sdk::DataWrapper::FromJson(e);
    }
}
