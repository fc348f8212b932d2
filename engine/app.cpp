/*
 * Sets up process-wide state, then owns one World and passes frames, pause, focus and quit on to
 * it. The constructor sets the folder, seed and settings before it makes the world, so systems
 * start with them in place. After Shutdown the world is gone, so Step and the notifications must
 * not be called.
 */
#include "engine/app.h"

#include "engine/application.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/render.h"
#include "engine/settings.h"
#include "engine/threads.h"
#include "engine/ui.h"
#include "engine/ui_pointer.h"

namespace engine {

App::App(const AppOptions& options) : options_(options) {
    MainThread::MarkMainThread();
    MainThread::NewGeneration();
    Screen::SetResolution(options.Width, options.Height);
    if (!options.DataDir.empty()) Application::SetPersistentDataPath(options.DataDir);
    Application::ResetQuit();
    Application::SetFocused(true);
    Random::InitState(options.Seed);
    Settings::Reload();
    world_ = std::make_unique<World>();
    // Every frame lays canvases out, dispatches pointers and renders (when a backend is set).
    world_->GetSystem<UiSystem>();
    world_->GetSystem<PointerSystem>();
    world_->GetSystem<RenderSystem>();
}

App::~App() { Shutdown(); }

void App::Step(double dt) { world_->Frame(dt); }

void App::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    world_->SendApplicationPause(paused);
    if (paused) Settings::Save();
}

void App::SetFocused(bool focused) {
    Application::SetFocused(focused);
    world_->SendApplicationFocus(focused);
}

// Quit handlers run while the objects still exist and before the save, so settings they change are
// saved too. The flag makes the destructor's call do nothing after an explicit Shutdown.
void App::Shutdown() {
    if (shutdown_) return;
    shutdown_ = true;
    world_->SendApplicationQuit();
    Settings::SaveAndWait();
    world_.reset();
    MainThread::NewGeneration();
    Files::FlushWrites();
}

}  // namespace engine
