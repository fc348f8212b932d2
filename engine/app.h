#pragma once
// The application around a world: clocks, folders, seed and the frame loop. The
// window runner and the test harness both drive one of these.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/world.h"

namespace engine {

struct AppOptions {
    int Width = 1080;
    int Height = 1920;
    std::string DataDir;  // empty: the XDG data folder
    uint64_t Seed = 0;
    bool Headless = true;
};

class App {
public:
    explicit App(const AppOptions& options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    World& world() { return *world_; }
    const AppOptions& Options() const { return options_; }
    // One frame of `dt` seconds.
    void Step(double dt);
    // The window's focus and minimise become pause and focus notifications.
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    // Quit notifications, settings saved and on disk, then every object destroyed.
    void Shutdown();

    // Called once after the world exists, before the first frame (the app's managers).
private:
    AppOptions options_;
    std::unique_ptr<World> world_;
    bool paused_ = false;
    bool shutdown_ = false;
};

}  // namespace engine
