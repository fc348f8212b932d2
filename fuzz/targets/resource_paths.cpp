// Resource paths from scenes, level tools and data files: refused or kept inside their
// folder, never anything else.
#include <string>

#include "engine/resources.h"
#include "framework/save_and_load_data.h"
#include "fuzz/fuzz_one.h"

void FuzzOne(std::string_view text) {
    std::string path(text);
    engine::Resources::IsSafePath(path);
    engine::Resources::Resolve(path);
    framework::SaveAndLoadData::PersistentFilePath(path);
    framework::SaveAndLoadData::AuthoringFilePath(path);
}
