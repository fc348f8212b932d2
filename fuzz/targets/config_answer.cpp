// The configuration service's answer: parsed, and every entry applied to the
// configuration records as a pull applies it (versions compared as the popup does).
#include <string>

#include "engine/json.h"
#include "fuzz/fuzz_one.h"
#include "sdk/config/force_update.h"
#include "sdk/config/velkor_config.h"

void FuzzOne(std::string_view text) {
    auto parsed = engine::JsonUtil::TryParse(text);
    if (!parsed) return;
    auto answer = sdk::ReceiveConfig::Parse(*parsed);
    if (!answer) return;
    sdk::AnalyticConfig analytic;
    sdk::ForceUpdateConfig update;
    for (auto& entry : answer->configs) {
        analytic.Apply(entry.name, entry.Value);
        update.Apply(entry.name, entry.Value);
        (void)sdk::ConfigValueText(entry.Value);
    }
    (void)sdk::CompareVersions(update.v_core_popupUpdate_minVersion_android, "1.0.60");
    (void)sdk::CompareVersions(update.v_core_popupUpdate_targetVersion_android, "1.0.60");
    (void)answer->ToJson();
}
