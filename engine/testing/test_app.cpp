/*
 * Drives one App from a test: the test feeds touches, advances frames and then reads back objects,
 * text, logs, sounds or pixels. Frames advance through App::Step with the fixed kStep, so a fed
 * touch is normally followed by a step before its effect is checked. Set-up order matters: the
 * data folder and the log sink exist before the App is created, and the App goes before either is
 * taken down. Finger positions live in the TestApp rather than in the short-lived injectors, so
 * separate Touch calls can form one gesture.
 */
#include "engine/testing/test_app.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/camera.h"
#include "engine/files.h"
#include "engine/scene.h"
#include "engine/threads.h"
#include "engine/render.h"
#include "engine/ui.h"

namespace engine::testing {

// A fresh injector for a finger continues where that finger last was, so
// `Touch(1).Up()` lifts it where it is.
TouchInjector::TouchInjector(TestApp* app, int id) : app_(app), id_(id) {
    if (auto it = app->fingerPos_.find(id); it != app->fingerPos_.end()) pos_ = it->second;
}

TouchInjector& TouchInjector::Down(float x, float y) {
    pos_ = {x, y};
    app_->fingerPos_[id_] = pos_;
    Input::FeedTouch(id_, Input::RawPhase::Down, pos_);
    return *this;
}
TouchInjector& TouchInjector::MoveTo(float x, float y) {
    pos_ = {x, y};
    app_->fingerPos_[id_] = pos_;
    Input::FeedTouch(id_, Input::RawPhase::Move, pos_);
    return *this;
}
// Up and Cancel take no point: they use the last position, which stays in fingerPos_ for the next
// injector of this finger.
TouchInjector& TouchInjector::Up() {
    Input::FeedTouch(id_, Input::RawPhase::Up, pos_);
    return *this;
}
TouchInjector& TouchInjector::Cancel() {
    Input::FeedTouch(id_, Input::RawPhase::Cancel, pos_);
    return *this;
}
TouchInjector& TouchInjector::DownWorld(Vector2 w) {
    Camera* cam = Camera::Main();
    // Without a main camera the world coordinates are used directly as screen pixels.
    Vector3 s = cam ? cam->WorldToScreenPoint(w) : Vector3(w);
    return Down(s.x, s.y);
}
TouchInjector& TouchInjector::MoveToWorld(Vector2 w) {
    Camera* cam = Camera::Main();
    Vector3 s = cam ? cam->WorldToScreenPoint(w) : Vector3(w);
    return MoveTo(s.x, s.y);
}

TestApp::TestApp(const TestOptions& options) : options_(options) {
    logs_ = std::make_shared<std::vector<LogLine>>();
    if (options.DataDir.empty()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "duoplay-test-XXXXXX").string();
        // mkdtemp replaces the X characters inside tmpl and returns a pointer into it, so the name
        // is copied to dataDir_ before tmpl goes out of scope.
        char* d = ::mkdtemp(tmpl.data());
        dataDir_ = d ? d : "duoplay-test";
        ownDir_ = true;
    } else {
        dataDir_ = options.DataDir;
    }
    // The sink holds its own reference to the log vector, so it does not depend on this object to
    // keep the vector alive.
    auto logs = logs_;
    bool echo = options.EchoLog;
    previousSink_ = Debug::SetSink([logs, echo](const LogLine& l) {
        logs->push_back(l);
        if (echo) std::fprintf(stderr, "[log] %s\n", l.text.c_str());
    });
    // Created after the sink is set, so what the App logs while it is constructed is captured too.
    Create();
}

void TestApp::Create() {
    AppOptions o;
    o.Width = options_.Width;
    o.Height = options_.Height;
    // Uses dataDir_, not options_.DataDir, so a restart finds the same temporary folder again.
    o.DataDir = dataDir_;
    o.Seed = options_.Seed;
    o.Headless = true;
    app_ = std::make_unique<App>(o);
}

TestApp::~TestApp() {
    // The App goes first, then pool work and pending file writes finish, so they no longer need
    // the folder removed below. The sink is restored after them, which keeps shutdown messages in
    // this log.
    app_.reset();
    ThreadPool::WaitIdle();
    Files::FlushWrites();
    Debug::SetSink(std::move(previousSink_));
    if (ownDir_) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

void TestApp::Restart() {
    // The old App is destroyed and its writes are flushed before the new one is created, so the
    // new one finds them on disk. Captured logs and finger positions carry over.
    app_.reset();
    Files::FlushWrites();
    Create();
}

void TestApp::LoadScene(const std::string& name) {
    SceneManager::LoadScene(name);
    Step();
}

void TestApp::Step(int frames) {
    for (int i = 0; i < frames; ++i) app_->Step(kStep);
}

void TestApp::StepSeconds(double seconds) {
    // Rounds to the nearest frame: 0.02 s is 1.2 frames and steps 1, while less than half a frame
    // steps none.
    int frames = static_cast<int>(seconds / kStep + 0.5);
    Step(frames);
}

bool TestApp::StepUntil(const std::function<bool()>& pred, double maxSeconds) {
    int frames = static_cast<int>(maxSeconds / kStep + 0.5);
    // The condition is tested before each frame and once more after the last, so 10 s allows 600
    // frames and an already true condition steps none.
    for (int i = 0; i < frames; ++i) {
        if (pred()) return true;
        Step();
    }
    return pred();
}

GameObject* TestApp::Find(const std::string& path) const {
    return app_->world().FindByPath(path, true);
}

bool TestApp::ScreenPointOf(const std::string& path, Vector2& out) const {
    GameObject* go = Find(path);
    if (!go) return false;
    Vector3 world = go->transform()->Position();
    Camera* cam = Camera::Main();
    if (RectTransform* rt = go->rectTransform()) {
        Vector3 c[4];
        rt->GetWorldCorners(c);
        // The midpoint of two opposite corners is the centre whatever the pivot is; Position()
        // alone would give the pivot point.
        world = (c[0] + c[2]) * 0.5f;
        if (Canvas* canvas = go->GetComponentInParent<Canvas>())
            if (Camera* cc = canvas->RootCanvas()->GetCamera()) cam = cc;
    }
    if (!cam) return false;
    Vector3 s = cam->WorldToScreenPoint(world);
    out = {s.x, s.y};
    return true;
}

bool TestApp::ClickButton(const std::string& path) {
    GameObject* go = Find(path);
    Vector2 p;
    if (!go || !go->ActiveInHierarchy() || !ScreenPointOf(path, p)) return false;
    // The frame between down and up lets the press be handled before the release. The second Touch
    // builds a new injector, which finds the pressed point in fingerPos_.
    Touch(kClickFinger).Down(p.x, p.y);
    Step();
    Touch(kClickFinger).Up();
    Step();
    return true;
}

std::string TestApp::ReadText(const std::string& path) const {
    GameObject* go = Find(path);
    if (!go) return "";
    if (auto* t = go->GetComponent<Text>()) return t->GetText();
    // Falls back to a Text below the object, so the path of a button can be given instead of the
    // path of its label.
    if (auto* t = go->GetComponentInChildren<Text>(true)) return t->GetText();
    return "";
}

// Each call builds a new backend and draws the scene again. To test many pixels, keep one
// RenderedFrame instead of calling PixelAt repeatedly.
RenderedFrame TestApp::RenderFrame() {
    auto backend = CreateSoftwareBackend(Screen::Width(), Screen::Height());
    Painter* p = backend->GetPainter();
    if (!p) return {};
    backend->BeginFrame();
    RenderSystem::RenderScene(*p);
    backend->Present();
    return ReadFrame(*backend);
}

Color32 TestApp::PixelAt(int x, int y) { return RenderFrame().At(x, y); }

bool TestApp::SaveScreenshot(const std::string& file) {
    std::string err;
    bool ok = RenderFrame().SavePng(file, &err);
    if (!ok) Debug::LogError(err);
    return ok;
}

bool TestApp::HasLog(const std::string& part) const { return CountLog(part) > 0; }

// Counts lines, not occurrences: a line holding `part` twice counts once, and an empty `part`
// matches every line.
int TestApp::CountLog(const std::string& part) const {
    int n = 0;
    for (auto& l : *logs_)
        if (l.text.find(part) != std::string::npos) ++n;
    return n;
}

// Looks at everything logged since the start or the last ClearLogs, including lines from before a
// Restart.
bool TestApp::HasError() const {
    for (auto& l : *logs_)
        if (l.level == LogLevel::Error) return true;
    return false;
}

std::string TestApp::LogText() const {
    std::string s;
    for (auto& l : *logs_) {
        s += l.level == LogLevel::Error ? "E " : (l.level == LogLevel::Warning ? "W " : "I ");
        s += l.text;
        s += '\n';
    }
    return s;
}

const std::vector<AudioPlay>& TestApp::Sounds() const { return Audio::Log(); }

int TestApp::CountSound(const std::string& clip) const { return Audio::CountPlays(clip); }

std::vector<AudioVoiceInfo> TestApp::SoundsPlaying() const { return Audio::Playing(); }

const std::vector<Haptics::Event>& TestApp::HapticsPlayed() const { return Haptics::Log(); }

}  // namespace engine::testing
