// The entry point of every fuzz target, for libFuzzer and for the corpus driver alike:
// log lines go nowhere (a loader logs what it drops) and the data folder is a scratch
// folder, so no input touches a player's files.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/application.h"
#include "engine/log.h"
#include "fuzz/fuzz_one.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        engine::Debug::SetSink([](const engine::LogLine&) {});
        engine::Application::SetPersistentDataPath(
            (std::filesystem::temp_directory_path() / "duoplay-fuzz").string());
        return true;
    }();
    (void)ready;
    FuzzOne(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
