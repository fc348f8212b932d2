/*
 * Holds the process's folders, run flags and link opener in file-level globals behind static
 * methods. Both paths are worked out on first use and then kept, so later changes to the
 * environment have no effect unless the path is set to empty. The globals have no lock and outlive
 * any one App, so its constructor resets the quit and focus flags.
 */
#include "engine/application.h"

#include <unistd.h>
#include <sys/wait.h>

#include <cstdlib>

#include "engine/files.h"
#include "engine/log.h"

#ifndef DUOPLAY_ASSETS_DIR
#define DUOPLAY_ASSETS_DIR "assets"
#endif

namespace engine {

namespace {
std::string g_dataPath;
std::string g_assetsPath;
int g_targetFps = 60;
bool g_quit = false;
bool g_focused = true;
NetworkReachability g_reach = NetworkReachability::ReachableViaLocalAreaNetwork;
void (*g_opener)(const std::string&) = nullptr;

void DefaultOpen(const std::string& url) {
    // Runs the desktop's opener without a shell, so the address cannot become a command.
    if (::access("/usr/bin/xdg-open", X_OK) != 0) {
        Debug::Log(Format("Open URL: {0}", url));
        return;
    }
    // The middle child exits at once, so the wait below is short. Both children leave with _exit,
    // which skips the exit handlers and buffered output they inherited from this process.
    pid_t pid = ::fork();
    if (pid == 0) {
        // A grandchild runs the opener, so nothing is left for us to reap.
        if (::fork() == 0) {
            ::execl("/usr/bin/xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::_exit(0);
    }
    if (pid > 0) ::waitpid(pid, nullptr, 0);
    Debug::Log(Format("Open URL: {0}", url));
}
}  // namespace

const std::string& Application::PersistentDataPath() {
    // A variable that is set but empty counts as unset. With neither variable, the folder is
    // relative to the working directory.
    if (g_dataPath.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        if (xdg && *xdg)
            g_dataPath = Files::Join(xdg, "duoplay");
        else if (home && *home)
            g_dataPath = Files::Join(Files::Join(home, ".local/share"), "duoplay");
        else
            g_dataPath = "duoplay-data";
        Files::MakeDirs(g_dataPath);
    }
    return g_dataPath;
}

void Application::SetPersistentDataPath(const std::string& path) {
    // An empty path clears the kept one, so the next read works it out from the environment again.
    g_dataPath = path;
    if (!path.empty()) Files::MakeDirs(path);
}

std::string Application::AssetsPath() {
    if (g_assetsPath.empty()) {
        const char* env = std::getenv("DUOPLAY_ASSETS");
        g_assetsPath = env && *env ? env : DUOPLAY_ASSETS_DIR;
    }
    return g_assetsPath;
}
void Application::SetAssetsPath(const std::string& path) { g_assetsPath = path; }

int Application::TargetFrameRate() { return g_targetFps; }
void Application::SetTargetFrameRate(int fps) { g_targetFps = fps; }
void Application::Quit() { g_quit = true; }
bool Application::QuitRequested() { return g_quit; }
void Application::ResetQuit() { g_quit = false; }
bool Application::IsFocused() { return g_focused; }
void Application::SetFocused(bool f) { g_focused = f; }
NetworkReachability Application::InternetReachability() { return g_reach; }
void Application::SetInternetReachability(NetworkReachability r) { g_reach = r; }
void Application::OpenURL(const std::string& url) {
    if (g_opener)
        g_opener(url);
    else
        DefaultOpen(url);
}
// Passing null brings back DefaultOpen.
void Application::SetUrlOpener(void (*opener)(const std::string&)) { g_opener = opener; }

}  // namespace engine
