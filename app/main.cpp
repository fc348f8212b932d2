// duoplay: the party-game collection. Opens a window, or runs headless for a fixed
// number of frames.
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "app/catalogue.h"
#include "app/options.h"
#include "engine/app.h"
#include "engine/log.h"
#include "engine/scene.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::RunOptions opt;
    std::string error;
    if (!app::ParseRunOptions(args, opt, error)) {
        if (!error.empty()) std::fprintf(stderr, "duoplay: %s\n", error.c_str());
        std::fprintf(stderr, "%s\n", app::RunUsage().c_str());
        return error.empty() ? 0 : 2;
    }
    if (!opt.Headless) {
        std::fprintf(stderr, "duoplay: the window is not available in this build; use --headless\n");
        return 1;
    }
    std::string first = app::RegisterScenes();
    engine::AppOptions ao;
    ao.Width = opt.Width;
    ao.Height = opt.Height;
    ao.DataDir = opt.DataDir;
    ao.Seed = opt.SeedSet ? opt.Seed : static_cast<uint64_t>(std::time(nullptr));
    ao.Headless = true;
    engine::App application(ao);
    std::string scene = opt.Scene.empty() ? first : opt.Scene;
    if (!engine::SceneManager::Has(scene)) {
        std::fprintf(stderr, "duoplay: no scene named '%s'\n", scene.c_str());
        return 2;
    }
    engine::SceneManager::LoadScene(scene);
    long long frames = opt.Frames < 0 ? 600 : opt.Frames;
    for (long long i = 0; i < frames; ++i) application.Step(1.0 / 60.0);
    application.Shutdown();
    return 0;
}
