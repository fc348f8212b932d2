#pragma once
// TestApp: the headless, deterministic harness every test uses. A fixed 1/60 s
// step, a seeded generator, a temporary data folder and a captured log.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app.h"
#include "engine/audio.h"
#include "engine/haptics.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/render_backend.h"

namespace engine::testing {

struct TestOptions {
    uint64_t Seed = 1;
    int Width = 1080;
    int Height = 1920;
    std::string DataDir;   // empty: a fresh temporary folder, removed afterwards
    bool EchoLog = false;  // also print log lines (for debugging a test)
};

class TestApp;

// One finger of injected touch, in screen pixels (origin bottom left).
class TouchInjector {
public:
    TouchInjector& Down(float x, float y);
    TouchInjector& MoveTo(float x, float y);
    TouchInjector& Up();
    TouchInjector& Cancel();
    // At a world point through the main camera.
    TouchInjector& DownWorld(Vector2 world);
    TouchInjector& MoveToWorld(Vector2 world);
    Vector2 Position() const { return pos_; }

private:
    friend class TestApp;
    TouchInjector(TestApp* app, int id);
    TestApp* app_;
    int id_;
    Vector2 pos_;
};

class TestApp {
public:
    static constexpr double kStep = 1.0 / 60.0;

    TestApp() : TestApp(TestOptions{}) {}
    explicit TestApp(const TestOptions& options);
    ~TestApp();
    TestApp(const TestApp&) = delete;

    App& app() { return *app_; }
    World& world() { return app_->world(); }
    const std::string& DataDir() const { return dataDir_; }

    // Loads a scene by name and steps the frame in which the load completes.
    void LoadScene(const std::string& name);
    void Step(int frames = 1);
    void StepSeconds(double seconds);
    // Steps until `pred` holds; false when `maxSeconds` pass first.
    bool StepUntil(const std::function<bool()>& pred, double maxSeconds = 10.0);

    // Objects by "Root/Child/Grandchild" path, inactive ones too.
    GameObject* Find(const std::string& path) const;
    template <class T>
    T* Find(const std::string& path) const {
        GameObject* go = Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }

    TouchInjector Touch(int fingerId) { return TouchInjector(this, fingerId); }

    // Taps the object at `path` as a player would: a touch down at its centre, a frame,
    // the touch up, a frame (all through pointer dispatch). False when the object is
    // missing or hidden.
    bool ClickButton(const std::string& path);
    // The screen point at the centre of an object (its rectangle, or its position).
    bool ScreenPointOf(const std::string& path, Vector2& out) const;
    // The text of the Text component at `path` ("" when there is none).
    std::string ReadText(const std::string& path) const;

    // Sounds started in this run (clip, source, time, volume, pitch), oldest first;
    // what is sounding now; vibrations.
    const std::vector<AudioPlay>& Sounds() const;
    int CountSound(const std::string& clip) const;
    std::vector<AudioVoiceInfo> SoundsPlaying() const;
    const std::vector<Haptics::Event>& HapticsPlayed() const;

    // What the current frame shows, drawn with the software backend.
    RenderedFrame RenderFrame();
    Color32 PixelAt(int x, int y);
    bool SaveScreenshot(const std::string& file);
    static constexpr int kClickFinger = 90;

    const std::vector<LogLine>& Logs() const { return *logs_; }
    bool HasLog(const std::string& part) const;
    int CountLog(const std::string& part) const;
    bool HasError() const;
    std::string LogText() const;  // every line, for failure messages
    void ClearLogs() { logs_->clear(); }

    // Restarts the app over the same data folder (as a player reopening it).
    void Restart();

private:
    void Create();
    TestOptions options_;
    std::string dataDir_;
    bool ownDir_ = false;
    std::shared_ptr<std::vector<LogLine>> logs_;
    Debug::Sink previousSink_;
    std::unique_ptr<App> app_;
    friend class TouchInjector;
    std::map<int, Vector2> fingerPos_;  // where each injected finger last was
};

}  // namespace engine::testing
