#pragma once
// The application's identity, folders and run state.
#include <string>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
public:
    // Set by --data-dir; else $XDG_DATA_HOME/duoplay or ~/.local/share/duoplay.
    // A reference to the kept path: read every frame, so it is never copied.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(const std::string& path);
    // Shipped text assets, sprites and sounds.
    static std::string AssetsPath();
    static void SetAssetsPath(const std::string& path);

    static std::string Identifier() { return "com.duoplay.app"; }
    static std::string ProductName() { return "duoplay"; }
    static std::string Version() { return "1.0.60"; }
    static std::string CompanyName() { return "duoplay"; }
    static std::string Platform() { return "Linux"; }
    static bool IsEditor() { return false; }

    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static void Quit();
    static bool QuitRequested();
    static void ResetQuit();
    static bool IsFocused();
    static void SetFocused(bool f);
    // What the system reports about the network (the reachability service can override).
    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability r);
    static void OpenURL(const std::string& url);
    // Where OpenURL goes; the default runs xdg-open when present, else logs.
    static void SetUrlOpener(void (*opener)(const std::string&));
};

}  // namespace engine
