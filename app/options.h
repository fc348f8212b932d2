#pragma once
// Command-line options shared by the runner and the simulator.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct RunOptions {
    bool Headless = false;
    long long Frames = -1;  // < 0: until quit
    std::string Scene;
    std::string Screenshot;
    uint64_t Seed = 0;
    bool SeedSet = false;
    std::string DataDir;
    int Width = 1080;
    int Height = 1920;
};

// Parses argv; on a bad option writes the reason to `error` and returns false (false with
// no error: the usage was asked for).
bool ParseRunOptions(const std::vector<std::string>& args, RunOptions& out, std::string& error);
// The usage text, with the names --scene takes.
std::string RunUsage(const std::vector<std::string>& scenes);
// "A, B, C".
std::string JoinNames(const std::vector<std::string>& names);

}  // namespace app
