// The remote configuration's file or answer, and every value read as the app reads it.
#include "services/remote_config.h"

#include <string>

#include "fuzz/fuzz_one.h"

void FuzzOne(std::string_view text) {
    std::string error;
    auto values = services::LocalRemoteConfig::ParseValues(text, error);
    if (!values) return;
    for (auto& [key, value] : values->items()) {
        services::ConfigValue v{value};
        (void)v.LongValue();
        (void)v.IntValue();
        (void)v.BooleanValue();
    }
}
