// duoplay: the party-game collection. Opens a portrait window (the mouse is finger 0,
// touch screens give more fingers), or runs headless for a number of frames and can
// write the last one as a PNG.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/catalogue.h"
#include "app/options.h"
#include "engine/app.h"
#if __has_include("engine/audio.h")
#include "engine/audio.h"
#endif
#include "engine/application.h"
#include "engine/folder_lock.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/render.h"
#include "engine/render_backend.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace {

// SDL touch fingers become pointer ids from here up, clear of the mouse's finger 0.
constexpr int kTouchIdBase = 1000;

// The window's sound: the audio layer's device, opened once the app exists.
void OpenAudioDevice() {
#if __has_include("engine/audio.h")
    engine::Audio::SetKeepsLog(false);
    engine::Audio::OpenDevice();
#endif
}
// Compiles to an empty body without the audio header, as OpenAudioDevice does, so main calls both
// without a check of its own. Only windowed runs reach either of them.
void CloseAudioDevice() {
#if __has_include("engine/audio.h")
    engine::Audio::CloseDevice();
#endif
}

// Translates an SDL key to the engine's code, or None, which PumpEvents drops. Letters, digits and
// function keys go by their distance from the first of their range: SDLK_c is 2 past SDLK_a, so it
// becomes KeyCode::A + 2. This needs the KeyCode values to run in the same unbroken order as
// SDL's.
engine::KeyCode KeyOf(SDL_Keycode k) {
    using engine::KeyCode;
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        default:
            return KeyCode::None;
    }
}

// What PumpEvents carries from one round to the next: the window's handles, which it does not own,
// and which fingers and mouse button are down. In a headless run it stays at its defaults.
struct Window {
    SDL_Window* Win = nullptr;
    SDL_Renderer* Renderer = nullptr;
    // The height asked for with --size, in logical units, not the window's real height; Screen
    // flips y against it.
    int Height = 0;
    // SDL's finger id to the pointer id given at touch-down; an entry lives from FINGERDOWN to
    // FINGERUP.
    std::map<SDL_FingerID, int> Fingers;
    int NextFinger = kTouchIdBase;
    bool MouseDown = false;

    // SDL's logical coordinates (top left) to screen pixels (bottom left).
    engine::Vector2 Screen(float lx, float ly) const {
        // With Height 1920, a point 100 below the top edge comes out at y = 1820.
        return {lx, static_cast<float>(Height) - ly};
    }
    // SDL gives fingers as fractions of the window, so they are scaled to window units, then to
    // the renderer's logical units, then flipped. In a 540x960 window with a logical size of
    // 1080x1920, (0.5, 0.25) becomes (270, 240), then (540, 480), then y = 1440. Without a
    // renderer the window units are used as they are.
    engine::Vector2 FromTouch(float nx, float ny) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(Win, &ww, &wh);
        float lx = nx * ww, ly = ny * wh;
        if (Renderer)
            SDL_RenderWindowToLogical(Renderer, static_cast<int>(nx * ww),
                                      static_cast<int>(ny * wh), &lx, &ly);
        return Screen(lx, ly);
    }
};

// One round of window events; false when the player closed the window.
bool PumpEvents(Window& w, engine::App& app) {
    using engine::Input;
    SDL_Event e;
    bool open = true;
    // The queue is drained even after a close event; only the return value tells main to stop.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        app.SetFocused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        app.SetFocused(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        app.SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        app.SetPaused(false);
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        open = false;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Mouse events that SDL makes up from a touch are skipped, since the finger events
                // below already report that touch.
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                engine::Vector2 p =
                    w.Screen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                // Left is 0, right is 1, and the middle and extra buttons all share 2.
                int button = e.button.button == SDL_BUTTON_LEFT
                                 ? 0
                                 : (e.button.button == SDL_BUTTON_RIGHT ? 1 : 2);
                Input::FeedMouseButton(button, down, p);
                // Only the left button acts as finger 0. Comparing with MouseDown keeps Down and
                // Up strictly paired, so a repeated press or a release without a press feeds no
                // touch.
                if (button == 0 && down != w.MouseDown) {
                    w.MouseDown = down;
                    Input::FeedTouch(0, down ? Input::RawPhase::Down : Input::RawPhase::Up, p);
                }
                break;
            }
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                engine::Vector2 p =
                    w.Screen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                Input::FeedMouseMove(p);
                // Finger 0 exists only while the left button is held; a hovering mouse moves the
                // pointer but touches nothing.
                if (w.MouseDown) Input::FeedTouch(0, Input::RawPhase::Move, p);
                break;
            }
            case SDL_FINGERDOWN: {
                // SDL may use a finger id again for a later touch, so each touch-down gets a fresh
                // number. The numbers run from 1000 to 101000 and then start over, never reaching
                // the mouse's 0.
                int id = w.NextFinger++;
                if (w.NextFinger > kTouchIdBase + 100000) w.NextFinger = kTouchIdBase;
                w.Fingers[e.tfinger.fingerId] = id;
                Input::FeedTouch(id, Input::RawPhase::Down, w.FromTouch(e.tfinger.x, e.tfinger.y));
                break;
            }
            case SDL_FINGERMOTION: {
                auto it = w.Fingers.find(e.tfinger.fingerId);
                // A finger whose touch-down was not seen has no pointer id and is ignored, here
                // and on release.
                if (it != w.Fingers.end())
                    Input::FeedTouch(it->second, Input::RawPhase::Move,
                                     w.FromTouch(e.tfinger.x, e.tfinger.y));
                break;
            }
            case SDL_FINGERUP: {
                auto it = w.Fingers.find(e.tfinger.fingerId);
                if (it != w.Fingers.end()) {
                    Input::FeedTouch(it->second, Input::RawPhase::Up,
                                     w.FromTouch(e.tfinger.x, e.tfinger.y));
                    // Erased only after the Up is fed, because the pointer id is read from this
                    // entry.
                    w.Fingers.erase(it);
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                bool down = e.type == SDL_KEYDOWN;
                if (down && !e.key.repeat) {
                    // Escape closes the window unless a text field has the focus; either way the
                    // key still goes to Input below.
                    if (e.key.keysym.sym == SDLK_ESCAPE && !engine::InputField::Focused())
                        open = false;
                    if (e.key.keysym.sym == SDLK_RETURN) engine::InputField::FeedSubmit();
                }
                // Outside the repeat check on purpose of effect: a held Backspace goes on
                // deleting, while Return and the keys fed to Input count once per press.
                if (down && e.key.keysym.sym == SDLK_BACKSPACE) engine::InputField::FeedBackspace();
                if (!e.key.repeat) {
                    engine::KeyCode k = KeyOf(e.key.keysym.sym);
                    if (k != engine::KeyCode::None) Input::FeedKey(k, down);
                }
                break;
            }
            case SDL_TEXTINPUT:
                engine::InputField::FeedTextInput(e.text.text);
                break;
            default:
                break;
        }
    }
    return open;
}

// The current scene drawn once in software.
engine::RenderedFrame RenderOnce(int width, int height) {
    // The backend lives only for this call, so the frame is read before it goes. Without a painter
    // the result is an empty frame.
    auto soft = engine::CreateSoftwareBackend(width, height);
    engine::Painter* p = soft->GetPainter();
    if (!p) return {};
    soft->BeginFrame();
    engine::RenderSystem::RenderScene(*p);
    soft->Present();
    return engine::ReadFrame(*soft);
}

// A driver named in SDL_VIDEODRIVER counts as a display even with no display server, so SDL gets
// to try it. Otherwise a non-empty DISPLAY or WAYLAND_DISPLAY is needed.
bool HasDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver) return true;
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Registration comes before parsing, because the usage text and the check of --scene both need
    // the scene names.
    const std::string first = app::RegisterScenes();
    const std::vector<std::string> scenes = engine::SceneManager::Names();
    app::RunOptions opt;
    std::string error;
    if (!app::ParseRunOptions(args, opt, error)) {
        // False with no error means help was asked for: usage on stdout and status 0. Refused
        // options, scenes and data folders end with status 2, a window or screenshot that fails
        // with 1.
        if (error.empty()) {
            std::printf("%s\n", app::RunUsage(scenes).c_str());
            return 0;
        }
        std::fprintf(stderr, "duoplay: %s\n%s\n", error.c_str(), app::RunUsage(scenes).c_str());
        return 2;
    }
    std::string scene = opt.Scene.empty() ? first : opt.Scene;
    if (!engine::SceneManager::Has(scene)) {
        std::fprintf(stderr, "duoplay: no scene named '%s'; the scenes are: %s\n", scene.c_str(),
                     app::JoinNames(scenes).c_str());
        return 2;
    }

    // One running copy per data folder: two would overwrite each other's settings and
    // records. A folder that cannot take files is refused here, once, with its reason.
    const std::string dataDir =
        opt.DataDir.empty() ? engine::Application::PersistentDataPath() : opt.DataDir;
    // Declared at main's own level, so it outlives the App below and its Shutdown.
    engine::FolderLock dataLock;
    std::string why;
    switch (dataLock.Take(dataDir, &why)) {
        case engine::FolderLock::Status::Held:
            break;
        case engine::FolderLock::Status::InUse:
            std::fprintf(
                stderr,
                "duoplay: the data folder %s is in use by another running copy of duoplay\n",
                dataDir.c_str());
            return 2;
        case engine::FolderLock::Status::Unusable:
            std::fprintf(stderr, "duoplay: cannot use the data folder %s: %s\n", dataDir.c_str(),
                         why.c_str());
            return 2;
    }

    bool windowed = !opt.Headless;
    if (windowed) {
        // Keeps touch and mouse apart in SDL, so that one press does not arrive as both.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (!HasDisplay() || SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::fprintf(stderr,
                         "duoplay: no display to open a window on (%s); run with --headless\n",
                         HasDisplay() ? SDL_GetError() : "DISPLAY is not set");
            return 1;
        }
    }

    engine::AppOptions ao;
    ao.Width = opt.Width;
    ao.Height = opt.Height;
    ao.DataDir = dataDir;
    // SeedSet tells --seed 0 from no seed at all; without one, the clock's whole seconds are used.
    ao.Seed = opt.SeedSet ? opt.Seed : static_cast<uint64_t>(std::time(nullptr));
    ao.Headless = !windowed;

    // Declared outside the App's block so that it outlives the App, which is handed only a raw
    // pointer through Graphics.
    std::unique_ptr<engine::RenderBackend> backend;
    Window w;
    if (windowed) {
        backend = engine::CreateWindowBackend("duoplay", opt.Width, opt.Height, &error);
        if (!backend) {
            std::fprintf(stderr, "duoplay: cannot open the window (%s); run with --headless\n",
                         error.c_str());
            SDL_Quit();
            return 1;
        }
        w.Win = static_cast<SDL_Window*>(engine::WindowHandle(*backend));
        w.Renderer = SDL_GetRenderer(w.Win);
        w.Height = opt.Height;
        // SDL_TEXTINPUT events, which feed the text fields, arrive only while text input is on.
        SDL_StartTextInput();
    }

    int status = 0;
    {
        engine::App application(ao);
        // Only the window plays sound; a headless run never opens an audio device.
        if (windowed) {
            engine::Graphics::SetBackend(backend.get());
            OpenAudioDevice();
        }
        // The first scene is loaded directly; for any other, StartScene builds the shell's
        // managers before opening it.
        app::StartScene(first, scene);
        if (windowed) {
            const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
            Uint64 last = SDL_GetPerformanceCounter();
            for (long long frame = 0; opt.Frames < 0 || frame < opt.Frames; ++frame) {
                // Events go in before the step, so a frame sees its own input; a close or quit
                // ends the loop without another step.
                if (!PumpEvents(w, application) || engine::Application::QuitRequested()) break;
                Uint64 now = SDL_GetPerformanceCounter();
                double dt = static_cast<double>(now - last) / freq;
                last = now;
                // The first frame has no earlier one to measure from, so it takes a nominal 1/60
                // s. Later steps cover the whole time since the last one, the delay included.
                application.Step(frame == 0 ? 1.0 / 60.0 : dt);
                // Hold the frame rate on the wall clock.
                int fps = engine::Application::TargetFrameRate() > 0
                              ? engine::Application::TargetFrameRate()
                              : 60;
                double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
                // At 60 frames a second with 5 ms spent, 11.67 ms are left and SDL_Delay gets 11.
                // Waits of a millisecond or less are skipped.
                double wait = 1.0 / fps - spent;
                if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
            }
        } else {
            // Without --frames a headless run stops after 600 steps, 10 s of game time, as there
            // is no window to close.
            long long frames = opt.Frames < 0 ? 600 : opt.Frames;
            for (long long i = 0; i < frames && !engine::Application::QuitRequested(); ++i) {
                // Only the last frame is drawn, and only when it is to be kept.
                if (i + 1 == frames && !opt.Screenshot.empty()) {
                    backend = engine::CreateSoftwareBackend(opt.Width, opt.Height);
                    engine::Graphics::SetBackend(backend.get());
                }
                // A fixed step, not the clock, so game time does not depend on the machine's
                // speed.
                application.Step(1.0 / 60.0);
            }
        }
        if (!opt.Screenshot.empty()) {
            // Read while the backend is still set and the scene still loaded, since RenderOnce may
            // have to draw that scene again.
            engine::RenderedFrame frame = engine::Graphics::ReadFrame();
            if (frame.Empty()) frame = RenderOnce(opt.Width, opt.Height);  // the window's frame
            std::string err;
            if (!frame.SavePng(opt.Screenshot, &err)) {
                std::fprintf(stderr, "duoplay: %s\n", err.c_str());
                // A failed save only changes the exit status; the clean-up below still runs.
                status = 1;
            }
        }
        // Graphics lets go of the backend before it is freed below. SDL_Quit comes last, after the
        // window's backend is gone.
        engine::Graphics::SetBackend(nullptr);
        if (windowed) CloseAudioDevice();
        application.Shutdown();
    }
    backend.reset();
    if (windowed) SDL_Quit();
    return status;
}
