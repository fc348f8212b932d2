// Lifecycle order: creation, first frame, hide, show, destroy, scene change.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/render.h"
#include "engine/render_backend.h"
#include "engine/scene_builder.h"
#include "engine/testing/test_app.h"

using namespace engine;
using engine::testing::TestApp;

namespace {

std::vector<std::string>* g_trace = nullptr;
void Rec(const std::string& s) {
    if (g_trace) g_trace->push_back(s);
}

class Hooks : public Component {
public:
    Hooks() = default;
    explicit Hooks(std::string tag) : Tag(std::move(tag)) {}
    std::string Tag = "?";
    int Updates = 0;
    void Awake() override { Rec(Tag + ".Awake"); }
    void OnEnable() override { Rec(Tag + ".OnEnable"); }
    void Start() override { Rec(Tag + ".Start"); }
    void Update() override {
        if (Updates++ == 0) Rec(Tag + ".Update");
    }
    void OnDisable() override { Rec(Tag + ".OnDisable"); }
    void OnDestroy() override { Rec(Tag + ".OnDestroy"); }
};

// A component that looks for the others in Awake: they must all exist by then.
class Finder : public Component {
public:
    int SeenInAwake = 0;
    void Awake() override { SeenInAwake = static_cast<int>(FindObjectsOfType<Hooks>(true).size()); }
};

// Starts a routine from the scene-loaded notice that waits one frame.
class LoadWatcher : public PersistentSingleton<LoadWatcher> {
public:
    bool SawStarted = false;
    std::string Loaded;
    void SingletonAwake() override { SceneManager::SceneLoaded().Add(this, &LoadWatcher::OnLoaded); }
    void OnLoaded(const std::string& name) {
        Loaded = name;
        Rec("notice " + name);
        StartCoroutine(AfterOneFrame());
    }
    Routine AfterOneFrame() {
        co_await NextFrame();
        auto* h = FindObjectOfType<Hooks>();
        SawStarted = h && h->Updates > 0;
        Rec("one frame after notice");
    }
};

void BuildA() {
    auto* a = GameObject::Create("A");
    a->AddComponent<Hooks>()->Tag = "a";
    auto* b = GameObject::Create("B", a->transform());
    b->AddComponent<Hooks>()->Tag = "b";
    auto* hidden = GameObject::Create("Hidden");
    hidden->AddComponent<Hooks>()->Tag = "h";
    hidden->SetActive(false);
    GameObject::Create("F")->AddComponent<Finder>();
}

void BuildB() { GameObject::Create("C")->AddComponent<Hooks>()->Tag = "c"; }

struct Registered {
    Registered() {
        SceneManager::Register("LifeA", BuildA);
        SceneManager::Register("LifeB", BuildB);
    }
} g_registered;

}  // namespace

TEST(Lifecycle, OrderThroughCreationHideShowDestroyAndSceneChange) {
    TestApp app;
    std::vector<std::string> trace;
    g_trace = &trace;
    GameObject::Create("Watcher")->AddComponent<LoadWatcher>();

    struct Step {
        std::string what;
        std::function<void()> act;
        std::vector<std::string> expect;
    };
    std::vector<Step> steps = {
        {"scene load: all Awakes and OnEnables, the notice, then Starts in creation order "
         "before the frame is drawn; hidden waits",
         [&] { app.LoadScene("LifeA"); },
         {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "notice LifeA", "a.Start", "b.Start"}},
        {"next frame: Updates, then the routine", [&] { app.Step(); },
         {"a.Update", "b.Update", "one frame after notice"}},
        {"hide a parent: OnDisable for the subtree", [&] { app.Find("A")->SetActive(false); },
         {"a.OnDisable", "b.OnDisable"}},
        {"show again: OnEnable, no second Start", [&] {
             app.Find("A")->SetActive(true);
             app.Step();
         },
         {"a.OnEnable", "b.OnEnable"}},
        {"first show of a hidden object: Awake then, Start next frame", [&] {
             app.Find("Hidden")->SetActive(true);
             app.Step();
         },
         {"h.Awake", "h.OnEnable", "h.Start", "h.Update"}},
        {"destroy is deferred to the end of the frame, children first", [&] {
             Destroy(app.Find("A"));
             Rec("asked");
             app.Step();
         },
         {"asked", "b.OnDisable", "a.OnDisable", "b.OnDestroy", "a.OnDestroy"}},
        {"scene change destroys the old scene, keeps the persistent one",
         [&] { app.LoadScene("LifeB"); },
         {"h.OnDisable", "h.OnDestroy", "c.Awake", "c.OnEnable", "notice LifeB", "c.Start"}},
    };
    for (auto& s : steps) {
        trace.clear();
        s.act();
        EXPECT_EQ(trace, s.expect) << s.what;
    }
    EXPECT_TRUE(LoadWatcher::Instance()->SawStarted);
    g_trace = nullptr;
}

namespace {
// A title card its Start takes down and a board its Start puts up, as a game's first
// screen does: a frame drawn before Start would show the card over an empty board.
class Opening : public Component {
public:
    GameObject* Card = nullptr;
    GameObject* Board = nullptr;
    Prefab Piece;
    void Start() override {
        Card->SetActive(false);
        Board->SetActive(true);
        Instantiate(Piece);  // made in Start: it starts before the frame is drawn too
    }
};
class PieceLook : public Component {
public:
    void Start() override { GetComponent<SpriteRenderer>()->SetColor(Color::green()); }
};

void BuildOpening() {
    SceneMaker s;
    s.Camera(Color::black());
    GameObject* board = s.Sprite("Board", Sprite::Placeholder("Board", {200, 200}, SpriteShape::Rect, Color::blue()), {-2, 0, 0});
    board->SetActive(false);
    GameObject* card = s.Sprite("Card", Sprite::Placeholder("Card", {200, 200}, SpriteShape::Rect, Color::red()), {-2, 0, 0}, nullptr, 5);
    auto* opening = GameObject::Create("Opening")->AddComponent<Opening>();
    opening->Card = card;
    opening->Board = board;
    opening->Piece = Prefab{"Piece", [](Transform*) {
                                SceneMaker m;
                                GameObject* go = m.Sprite("Piece", Sprite::Placeholder("Piece", {200, 200}, SpriteShape::Rect, Color::white()), {2, 0, 0});
                                go->AddComponent<PieceLook>();
                                return go;
                            }};
}
struct RegisteredOpening {
    RegisteredOpening() { SceneManager::Register("Opening", BuildOpening); }
} g_registeredOpening;
}  // namespace

TEST(Lifecycle, TheFirstFrameDrawnAfterALoadShowsTheStartedScene) {
    TestApp app;
    // The frame is drawn by the frame loop itself, as the window and --screenshot do.
    auto backend = CreateSoftwareBackend(Screen::Width(), Screen::Height());
    Graphics::SetBackend(backend.get());
    app.LoadScene("Opening");
    RenderedFrame frame = Graphics::ReadFrame();
    Graphics::SetBackend(nullptr);
    ASSERT_FALSE(frame.Empty());
    Camera* cam = Camera::Main();
    Vector3 left = cam->WorldToScreenPoint({-2, 0, 0}), right = cam->WorldToScreenPoint({2, 0, 0});
    auto pixel = [&](Vector3 p) { return frame.At(static_cast<int>(p.x), static_cast<int>(p.y)); };
    EXPECT_EQ(pixel(left), Color32::From(Color::blue())) << "the board, not the title card";
    EXPECT_EQ(pixel(right), Color32::From(Color::green())) << "an object made in Start has started too";
}

TEST(Lifecycle, AwakeOfALoadedSceneSeesEveryObject) {
    TestApp app;
    app.LoadScene("LifeA");
    EXPECT_EQ(app.Find<Finder>("F")->SeenInAwake, 3);
}

#include "engine/testing/alloc_counter.h"

// Beyond the pointer frame cost's steady scene: a hidden object whose Start waits every
// frame for it to be shown, and the settings store in use, which looks for changes at the
// end of every frame.
TEST(Lifecycle, AHiddenObjectsPendingStartAndTheSettingsStoreAllocateNothingPerFrame) {
    if (!engine::testing::AllocCounter::Available()) GTEST_SKIP() << "allocations are not counted here";
    TestApp app;
    SceneManager::Register("SteadyFrames", [] {
        GameObject* hidden = GameObject::Create("Hidden");
        hidden->AddComponent<Hooks>();
        hidden->SetActive(false);
    });
    app.LoadScene("SteadyFrames");
    Settings::SetInt("SteadyFrames", 1);
    app.StepSeconds(1);
    engine::testing::AllocCounter::Start();
    app.Step(60);
    EXPECT_EQ(engine::testing::AllocCounter::Stop(), 0u);
    EXPECT_EQ(app.Find<Hooks>("Hidden")->Updates, 0);
}

// A component added to a live object during play (a bot given to a character when its
// match is armed): Awake and OnEnable inside the call, Start before its first Update in
// the next frame. Added to a hidden object it waits until the object is shown; removed
// with its object like any other.
TEST(Lifecycle, AComponentAddedAtRunTimeStartsInTheNextFrame) {
    TestApp app;
    std::vector<std::string> trace;
    g_trace = &trace;
    app.LoadScene("LifeB");
    app.Step();
    GameObject* live = app.Find("C");
    GameObject* hidden = GameObject::Create("Shut");
    hidden->SetActive(false);
    app.Step();
    struct Step {
        std::string what;
        std::function<void()> act;
        std::vector<std::string> expect;
    };
    std::vector<Step> steps = {
        {"added to a live object: Awake and OnEnable at once",
         [&] { live->AddComponent<Hooks>("r"); },
         {"r.Awake", "r.OnEnable"}},
        {"the next frame: its Start, then its first Update", [&] { app.Step(); },
         {"r.Start", "r.Update"}},
        {"added to a hidden object: nothing yet", [&] {
             hidden->AddComponent<Hooks>("s");
             app.Step(3);
         },
         {}},
        {"shown: Awake and OnEnable, Start and Update the frame after", [&] {
             hidden->SetActive(true);
             app.Step();
         },
         {"s.Awake", "s.OnEnable", "s.Start", "s.Update"}},
        {"destroyed with its object", [&] {
             Destroy(live);
             app.Step();
         },
         {"c.OnDisable", "r.OnDisable", "c.OnDestroy", "r.OnDestroy"}},
    };
    for (auto& s : steps) {
        trace.clear();
        s.act();
        EXPECT_EQ(trace, s.expect) << s.what;
    }
    g_trace = nullptr;
}

namespace {
// Adds a Hooks component to another object in its Update of one chosen frame, as a game
// adds its bot to a pad when play starts.
class Adder : public Component {
public:
    GameObject* Target = nullptr;
    long long AtFrame = -1;
    Hooks* Added = nullptr;
    void Update() override {
        if (Time::FrameCount() != AtFrame) return;
        Rec("adding");
        Added = Target->AddComponent<Hooks>("p");
        Rec("added");
    }
};
}  // namespace

TEST(Lifecycle, AComponentAddedDuringPlayWakesAtOnceAndStartsTheNextFrame) {
    TestApp app;
    std::vector<std::string> trace;
    g_trace = &trace;
    auto* adder = GameObject::Create("Adder")->AddComponent<Adder>();
    adder->Target = GameObject::Create("Pad");
    app.Step();
    trace.clear();
    adder->AtFrame = Time::FrameCount() + 1;
    app.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"adding", "p.Awake", "p.OnEnable", "added"}));
    ASSERT_NE(adder->Added, nullptr);
    EXPECT_EQ(adder->Added->Updates, 0);
    trace.clear();
    app.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"p.Start", "p.Update"}));
    g_trace = nullptr;
}
