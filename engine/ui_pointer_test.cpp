// Pointer dispatch as a player meets it: taps, slides, several fingers, blockers and
// colliders; and the recycling list under a finger.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/scene_builder.h"
#include "engine/testing/alloc_counter.h"
#include "engine/testing/test_app.h"
#include "engine/ui.h"
#include "engine/ui_pointer.h"

using namespace engine;
using engine::testing::TestApp;

namespace {

// One shared log for the pointer hooks and the buttons' OnClick listeners, so a test can check the
// order between the two kinds. It outlives each test and scene, so a test clears it before the
// part it measures.
std::vector<std::string> g_trace;

// Writes every pointer hook it gets into the trace.
class Recorder : public Component {
public:
    Vector3 LastWorld;
    bool WantsPointer() const override { return true; }
    // An entry is the object's name, a dot and the hook, such as "A.Down". LastWorld is
    // overwritten by each hook, so after a gesture it holds the position of the last hook, which
    // the collider case reads.
    void Rec(const char* what, PointerEventData& e) {
        LastWorld = e.WorldPosition;
        g_trace.push_back(gameObject()->name() + "." + what);
    }
    void OnPointerDown(PointerEventData& e) override { Rec("Down", e); }
    void OnPointerUp(PointerEventData& e) override { Rec("Up", e); }
    void OnPointerClick(PointerEventData& e) override { Rec("Click", e); }
    void OnPointerEnter(PointerEventData& e) override { Rec("Enter", e); }
    void OnPointerExit(PointerEventData& e) override { Rec("Exit", e); }
    void OnBeginDrag(PointerEventData& e) override { Rec("BeginDrag", e); }
    void OnDrag(PointerEventData& e) override { Rec("Drag", e); }
    void OnEndDrag(PointerEventData& e) override { Rec("EndDrag", e); }
};

// Canvas units equal screen pixels here (1080x1920 both); the centre is (540, 960).
Vector2 At(float x, float y) { return {540 + x, 960 + y}; }

// Buttons are 200 by 200, placed by offset from the centre. "Under" spans x from -100 to 100 and
// "Top" from -50 to 150, so a tap at x = 20 lies on both and only the order decides. Moving a
// button here means checking the coordinates in the tests' tables.
void BuildPointerScene() {
    SceneMaker s;
    s.Camera();
    Ui canvas = s.Canvas("Canvas");
    // A click leaves two entries, "A.OnClick" from the button's listener and "A.Click" from the
    // Recorder. The name is captured by value because the listener runs long after this call has
    // returned.
    auto button = [&](const std::string& name, float x, float y, Transform* parent = nullptr) {
        Ui b = s.Button(parent ? parent : static_cast<Transform*>(canvas), name, name, {200, 200});
        b.Pos(x, y);
        b.Add<Recorder>();
        b.Get<Button>()->OnClick.Add(b.Go(), [name]() { g_trace.push_back(name + ".OnClick"); });
        return b;
    };
    button("A", -300, 600);
    button("B", 300, 600);
    button("Under", 0, 300);
    button("Top", 50, 300);
    button("Zero", 0, 0).Scale(0);
    button("Hidden", -300, 0).Active(false);
    button("Disabled", 300, 0).Get<Button>()->Interactable = false;
    // The group is switched off and its button left interactable, so a missing press can only come
    // from the group above.
    Ui group = s.Empty(canvas, "Group");
    group.Add<CanvasGroup>()->Interactable = false;
    button("Grouped", -300, -300, group);
    // It has no Recorder, so a press it swallows leaves no entry. It is made last, in front of the
    // buttons, and starts hidden so that only tests that show it are affected.
    s.Panel(canvas, "Blocker", Color(0, 0, 0, 0.5f)).Active(false);
    // World objects with colliders: one hidden under button A, one in the open.
    auto* ghost = s.Object("Ghost", nullptr, {-300.0f / 192, 600.0f / 192, 0});
    ghost->AddComponent<Recorder>();
    // With 192 pixels to a world unit, (2, -3) is 384 pixels right of the centre and 576 below it,
    // clear of every button.
    auto* crate = s.Object("Crate", nullptr, {2, -3, 0});
    crate->AddComponent<Recorder>();
}

// The constructor of the global object below registers the scene during static initialization, so
// any test can load it by name.
struct Registered {
    Registered() { SceneManager::Register("PointerRules", BuildPointerScene); }
} g_registered;

// The physics layer's point query, faked: circles of radius 0.5 around the two objects.
void FakeColliders() {
    // The objects are looked up on each query, so one that has moved is found at its new place.
    // The radius of 0.5 units is 96 pixels on screen. The query stays set after a TestApp is gone,
    // which is why the tests that set it put nullptr back.
    PointerTargets::SetColliderQuery([](Vector2 p) {
        std::vector<GameObject*> out;
        for (const char* n : {"Ghost", "Crate"})
            if (GameObject* g = GameObject::Find(n); g && Vector2::Distance(g->transform()->Position(), p) <= 0.5f)
                out.push_back(g);
        return out;
    });
}

// The crate's world place in screen pixels, (924, 384); it must change together with the crate's
// position in BuildPointerScene.
Vector2 CrateAt() { return {540 + 2 * 192.0f, 960 - 3 * 192.0f}; }

// Expected is the whole trace in exact order, so an extra or missing hook fails a case as much as
// a wrong one.
struct Case {
    const char* Name;
    std::function<void(TestApp&)> Play;
    std::vector<std::string> Expected;
};

// The down and the up each get a frame of their own. The finger id is a parameter so that two taps
// in one case can come from different fingers.
void Tap(TestApp& t, int finger, Vector2 p) {
    t.Touch(finger).Down(p.x, p.y);
    t.Step();
    t.Touch(finger).Up();
    t.Step();
}

TEST(PointerDispatch, RulesTable) {
    const std::vector<Case> cases = {
        {"a tap clicks the button under it, not the collider below it",
         [](TestApp& t) { Tap(t, 1, At(-300, 600)); },
         {"A.Enter", "A.Down", "A.Up", "A.OnClick", "A.Click", "A.Exit"}},
        {"a quick tap (down and up inside one frame) still presses, releases and clicks",
         [](TestApp& t) {
             // Both events are fed before any frame runs. The two steps leave room for the up to
             // be handled a frame after the down, since each raw event shows as its own phase.
             Vector2 a = At(-300, 600);
             t.Touch(1).Down(a.x, a.y);
             t.Touch(1).Up();
             t.Step(2);
         },
         {"A.Enter", "A.Down", "A.Up", "A.OnClick", "A.Click", "A.Exit"}},
        {"the topmost of two overlapping elements takes the tap",
         [](TestApp& t) { Tap(t, 1, At(20, 300)); },
         {"Top.Enter", "Top.Down", "Top.Up", "Top.OnClick", "Top.Click", "Top.Exit"}},
        {"a zero-scale element gets nothing", [](TestApp& t) { Tap(t, 1, At(0, 0)); }, {}},
        {"an inactive element gets nothing", [](TestApp& t) { Tap(t, 1, At(-300, 0)); }, {}},
        {"a non-interactable button gets nothing", [](TestApp& t) { Tap(t, 1, At(300, 0)); }, {}},
        {"a non-interactable canvas group gets nothing", [](TestApp& t) { Tap(t, 1, At(-300, -300)); }, {}},
        {"a full-screen blocker swallows taps",
         [](TestApp& t) {
             // The first tap is over button A and the second over the crate, so the empty trace
             // shows that the blocker stops colliders as well as the UI behind it.
             t.Find("Canvas/Blocker")->SetActive(true);
             Tap(t, 1, At(-300, 600));
             Tap(t, 2, CrateAt());
         },
         {}},
        {"the up goes to the down's element; sliding enters and exits; no click elsewhere",
         [](TestApp& t) {
             // The slide is 600 pixels, far past the drag threshold of 10. Hover follows the
             // finger to B while the drag hooks and the up stay with A, where the press began. B
             // only gets its exit when the finger lifts.
             Vector2 a = At(-300, 600), b = At(300, 600);
             t.Touch(1).Down(a.x, a.y);
             t.Step();
             t.Touch(1).MoveTo(b.x, b.y);
             t.Step();
             t.Touch(1).Up();
             t.Step();
         },
         {"A.Enter", "A.Down", "A.Exit", "B.Enter", "A.BeginDrag", "A.Drag", "A.Up", "A.EndDrag", "B.Exit"}},
        {"two fingers press two buttons at once",
         [](TestApp& t) {
             // Both fingers act within the same frames, yet the trace is not interleaved: all
             // hooks of finger 1 come before those of finger 2.
             Vector2 a = At(-300, 600), b = At(300, 600);
             t.Touch(1).Down(a.x, a.y);
             t.Touch(2).Down(b.x, b.y);
             t.Step();
             t.Touch(1).Up();
             t.Touch(2).Up();
             t.Step();
         },
         {"A.Enter", "A.Down", "B.Enter", "B.Down", "A.Up", "A.OnClick", "A.Click", "A.Exit", "B.Up", "B.OnClick",
          "B.Click", "B.Exit"}},
        {"fingers overlap on two buttons: each click goes out when its own finger lifts",
         [](TestApp& t) {
             // Finger 3 takes button A again while finger 2 still holds B. When both lift in one
             // frame, B's hooks come first because finger 2 landed first.
             Vector2 a = At(-300, 600), b = At(300, 600);
             t.Touch(1).Down(a.x, a.y);
             t.Step();
             t.Touch(2).Down(b.x, b.y);
             t.Step();
             t.Touch(1).Up();
             t.Step();
             t.Touch(3).Down(a.x, a.y);
             t.Step();
             t.Touch(2).Up();
             t.Touch(3).Up();
             t.Step();
         },
         {"A.Enter", "A.Down", "B.Enter", "B.Down", "A.Up", "A.OnClick", "A.Click", "A.Exit", "A.Enter", "A.Down",
          "B.Up", "B.OnClick", "B.Click", "B.Exit", "A.Up", "A.OnClick", "A.Click", "A.Exit"}},
        {"two fingers on one button: a click for each",
         [](TestApp& t) {
             // The second point is 50 pixels right and 50 up from the button's centre, within its
             // half size of 100. Enter and exit are sent for each finger, so A gets two of both.
             Vector2 a = At(-300, 600), a2 = At(-250, 650);
             t.Touch(1).Down(a.x, a.y);
             t.Touch(2).Down(a2.x, a2.y);
             t.Step();
             EXPECT_TRUE(t.Find<Button>("Canvas/A")->IsPressed());
             t.Touch(1).Up();
             t.Step();
             EXPECT_TRUE(t.Find<Button>("Canvas/A")->IsPressed()) << "the other finger still holds it";
             t.Touch(2).Up();
             t.Step();
             EXPECT_FALSE(t.Find<Button>("Canvas/A")->IsPressed());
         },
         {"A.Enter", "A.Down", "A.Enter", "A.Down", "A.Up", "A.OnClick", "A.Click", "A.Exit", "A.Up", "A.OnClick",
          "A.Click", "A.Exit"}},
        {"a collider object is pressed, dragged and released",
         [](TestApp& t) {
             // A move of 40 pixels passes the threshold of 10 and begins a drag, but the finger
             // stays within the crate's 96 pixel radius. The up is therefore on the object that
             // got the down, and the click still comes.
             Vector2 c = CrateAt();
             t.Touch(3).Down(c.x, c.y);
             t.Step();
             t.Touch(3).MoveTo(c.x + 40, c.y);
             t.Step();
             t.Touch(3).Up();
             t.Step();
             // The drag reports where the finger is in the world.
             auto* r = t.Find<Recorder>("Crate");
             // 40 pixels are 40 / 192, about 0.208 units, so x should read about 2.208. The value
             // comes from the last hook, the exit after the up.
             EXPECT_NEAR(r->LastWorld.x, 2 + 40 / 192.0f, 1e-3f);
             EXPECT_NEAR(r->LastWorld.y, -3, 1e-3f);
         },
         {"Crate.Enter", "Crate.Down", "Crate.BeginDrag", "Crate.Drag", "Crate.Up", "Crate.Click", "Crate.EndDrag",
          "Crate.Exit"}},
        {"a finger sliding onto a collider enters it",
         [](TestApp& t) {
             // The finger lands 300 pixels, about 1.56 units, left of the crate and so presses
             // nothing. Without a pressed object there is no down, drag or up to send, only the
             // enter and the exit.
             Vector2 c = CrateAt();
             t.Touch(4).Down(c.x - 300, c.y);
             t.Step();
             t.Touch(4).MoveTo(c.x, c.y);
             t.Step();
             t.Touch(4).Up();
             t.Step();
         },
         {"Crate.Enter", "Crate.Exit"}},
    };
    // Each case gets a new app and a freshly loaded scene, so what one case shows or presses
    // cannot reach the next. The trace is cleared after the first step to leave out anything from
    // loading.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestApp t;
        FakeColliders();
        t.LoadScene("PointerRules");
        t.Step();
        g_trace.clear();
        c.Play(t);
        EXPECT_EQ(g_trace, c.Expected);
        PointerTargets::SetColliderQuery(nullptr);
    }
}

namespace {
// The phases of finger 1 that Update sees, frame after frame.
class PhaseLog : public Component {
public:
    // Phases are added in the order the frames show them, and nothing is merged, so a repeated
    // phase would show up as an extra entry.
    std::vector<TouchPhase> Seen;
    void Update() override {
        for (const Touch& t : Input::Touches())
            if (t.fingerId == 1) Seen.push_back(t.phase);
    }
};
}  // namespace

TEST(TouchInput, EveryRawEventOfAFingerShowsAsItsOwnPhaseEvenInsideOneFrame) {
    using P = TouchPhase;
    struct Quick {
        const char* Name;
        std::function<void(TestApp&)> Feed;  // all inside one frame
        std::vector<P> Expected;
    };
    const std::vector<Quick> cases = {
        {"down and up", [](TestApp& t) { t.Touch(1).Down(100, 100).Up(); }, {P::Began, P::Ended}},
        {"down, slide and up",
         [](TestApp& t) { t.Touch(1).Down(100, 100).MoveTo(150, 100).Up(); },
         {P::Began, P::Moved, P::Ended}},
        {"two taps", [](TestApp& t) { t.Touch(1).Down(100, 100).Up().Down(300, 300).Up(); },
         {P::Began, P::Ended, P::Began, P::Ended}},
        {"down and cancel", [](TestApp& t) { t.Touch(1).Down(100, 100).Cancel(); }, {P::Began, P::Canceled}},
    };
    for (const Quick& c : cases) {
        SCOPED_TRACE(c.Name);
        TestApp t;
        // The log is made and stepped once before any touch is fed, so it is already running when
        // the first phase arrives.
        auto* log = GameObject::Create("Log")->AddComponent<PhaseLog>();
        t.Step();
        c.Feed(t);
        // Six frames are more than the longest expected list of four phases needs, so a surplus
        // phase after the end would be caught too.
        t.Step(6);
        EXPECT_EQ(log->Seen, c.Expected);
    }
}

// The primary pointer is the finger down longest: its landing counts as "went down this
// frame" for that one frame only, a second finger's landing never does, and when the first
// lifts the second becomes primary without going down again.
TEST(TouchInput, ThePrimaryPointerIsTheFingerDownLongest) {
    TestApp t;
    // One step of a single running app: Feed is applied, one frame runs, then both values are
    // compared. Each row builds on the fingers left down by the rows before it, so rows cannot be
    // reordered or removed alone.
    struct Frame {
        std::function<void(TestApp&)> Feed;
        bool WentDown;
        Vector2 Position;
    };
    const std::vector<Frame> frames = {
        {[](TestApp& a) { a.Touch(1).Down(100, 200); }, true, {100, 200}},
        {[](TestApp&) {}, false, {100, 200}},
        {[](TestApp& a) { a.Touch(2).Down(700, 900); }, false, {100, 200}},
        {[](TestApp& a) { a.Touch(1).MoveTo(150, 250); }, false, {150, 250}},
        {[](TestApp& a) { a.Touch(1).Up(); }, false, {150, 250}},  // ends: still listed
        {[](TestApp&) {}, false, {700, 900}},
        {[](TestApp& a) { a.Touch(2).Up(); }, false, {700, 900}},
        {[](TestApp& a) { a.Touch(3).Down(10, 20); }, true, {10, 20}},
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        frames[i].Feed(t);
        t.Step();
        EXPECT_EQ(Input::PrimaryPointerWentDown(), frames[i].WentDown) << "frame " << i;
        EXPECT_EQ(Input::PrimaryPointerPosition(), frames[i].Position) << "frame " << i;
    }
}

// A finger held still is not hit-tested again for nothing, but whatever changes under
// it (an element moved there or away, a target switch, a canvas group, a collider
// coming) still gives it enter and exit.
TEST(PointerDispatch, AFingerHeldStillFollowsWhatChangesUnderIt) {
    // Before may be null and runs on the loaded scene while no finger is down. Change runs while
    // the finger rests at At, which never moves, so a hook can only come from the change itself.
    struct Held {
        const char* Name;
        std::function<void(TestApp&)> Before;  // before the finger lands
        Vector2 At;
        std::function<void(TestApp&)> Change;  // while it is held
        std::vector<std::string> Expected;     // the hooks the change brings
    };
    auto image = [](TestApp& t, const char* path) { return t.Find<Image>(path); };
    const std::vector<Held> cases = {
        {"a button moved under it", nullptr, At(-300, -600),
         [](TestApp& t) { t.Find("Canvas/B")->rectTransform()->SetAnchoredPosition({-300, -600}); },
         {"B.Enter"}},
        {"the button under it moved away", nullptr, At(300, 600),
         [](TestApp& t) { t.Find("Canvas/B")->rectTransform()->SetAnchoredPosition({300, -600}); },
         {"B.Exit"}},
        {"the element under it stops being a target", nullptr, At(300, 600),
         [image](TestApp& t) { image(t, "Canvas/B")->RaycastTarget = false; },
         {"B.Exit"}},
        {"an element in front becomes a target",
         [image](TestApp& t) { image(t, "Canvas/Top")->RaycastTarget = false; }, At(20, 300),
         [image](TestApp& t) { image(t, "Canvas/Top")->RaycastTarget = true; },
         {"Under.Exit", "Top.Enter"}},
        {"a canvas group lets raycasts through again",
         [](TestApp& t) {
             // The group must be interactable here, or its button would get no enter even once it
             // blocks raycasts. With BlocksRaycasts off the finger first lands on nothing, and
             // switching it on brings the enter.
             auto* g = t.Find<CanvasGroup>("Canvas/Group");
             g->Interactable = true;
             g->BlocksRaycasts = false;
         },
         At(-300, -300), [](TestApp& t) { t.Find<CanvasGroup>("Canvas/Group")->BlocksRaycasts = true; },
         {"Grouped.Enter"}},
        {"a blocker shown over it", nullptr, At(-300, 600),
         [](TestApp& t) { t.Find("Canvas/Blocker")->SetActive(true); }, {"A.Exit"}},
        {"a collider object comes under it", nullptr, CrateAt() - Vector2(300, 0),
         [](TestApp& t) { t.Find("Crate")->transform()->SetPosition({2 - 300 / 192.0f, -3, 0}); },
         {"Crate.Enter"}},
    };
    for (const Held& c : cases) {
        SCOPED_TRACE(c.Name);
        TestApp t;
        FakeColliders();
        t.LoadScene("PointerRules");
        if (c.Before) c.Before(t);
        t.Touch(5).Down(c.At.x, c.At.y);
        // One frame takes the landing and two more pass with the finger still, so the change meets
        // a finger that has settled. The trace is then cleared of the landing's hooks.
        t.Step(3);
        g_trace.clear();
        c.Change(t);
        t.Step(2);
        // Only enter and exit are compared; other hooks that reach the trace are left out of the
        // check.
        std::vector<std::string> seen;
        for (const std::string& e : g_trace)
            if (e.find(".Enter") != std::string::npos || e.find(".Exit") != std::string::npos) seen.push_back(e);
        EXPECT_EQ(seen, c.Expected);
        PointerTargets::SetColliderQuery(nullptr);
    }
}

// A press that shows a panel is seen by a second finger landing in the same frame.
TEST(PointerDispatch, WhatAPressShowsIsThereForTheNextFingerInTheSameFrame) {
    TestApp t;
    t.LoadScene("PointerRules");
    // This listener joins the one that writes "A.OnClick", so the click both shows in the trace
    // and shows the blocker.
    t.Find<Button>("Canvas/A")->OnClick.Add(t.Find("Canvas/A"), [&t] { t.Find("Canvas/Blocker")->SetActive(true); });
    Vector2 a = At(-300, 600), b = At(300, 600);
    t.Touch(1).Down(a.x, a.y);
    t.Step();
    g_trace.clear();
    // Finger 1 is handled first, and its click changes the UI in the middle of the frame. The
    // targets gathered before that are out of date by the time finger 2 is hit-tested, so they
    // must be gathered again within the frame, or B would get an enter and a down.
    t.Touch(1).Up();  // the click shows the blocker
    t.Touch(2).Down(b.x, b.y);
    t.Step(2);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"A.Up", "A.OnClick", "A.Click", "A.Exit"}))
        << "the second finger lands on the blocker, not on B";
}

TEST(PointerDispatch, ClickButtonByPathTapsLikeAPlayer) {
    TestApp t;
    t.LoadScene("PointerRules");
    g_trace.clear();
    // No step follows the call, so ClickButton has to run the frames of the tap itself; the whole
    // sequence is in the trace when it returns. A hidden button and an unknown path both give
    // false.
    EXPECT_TRUE(t.ClickButton("Canvas/B"));
    EXPECT_EQ(g_trace, (std::vector<std::string>{"B.Enter", "B.Down", "B.Up", "B.OnClick", "B.Click", "B.Exit"}));
    EXPECT_FALSE(t.ClickButton("Canvas/Hidden"));
    EXPECT_FALSE(t.ClickButton("Canvas/Nothing"));
    EXPECT_EQ(t.ReadText("Canvas/A"), "A");
}

// ---- recycling list ----------------------------------------------------------------------

class RowCell : public ListCellView {
public:
    // The count belongs to the cell and not to the row: nothing resets it when the cell is reused
    // for another row.
    int Clicks = 0;
    // Subscribing here happens once for each cell made. Doing it whenever a cell is filled would
    // add a listener on every reuse and count one tap several times.
    void Awake() override {
        if (auto* b = GetComponent<Button>()) b->OnClick.Add(this, [this]() { ++Clicks; });
    }
};

class Rows : public Component, public ListDataSource {
public:
    // 50 rows of 200 units make 10000 units of content. In a view 1000 high the largest scroll
    // position is 9000, the limit the scrolling test relies on.
    int Count = 50;
    Prefab Template;
    int GetNumberOfCells(RecyclingListView&) override { return Count; }
    float GetCellViewSize(RecyclingListView&, int) override { return 200; }
    // The view hands out a cell that may have shown another row before, so the label is written on
    // every call. A null cell is passed on without touching the label.
    ListCellView* GetCellView(RecyclingListView& view, int i, int) override {
        ListCellView* cell = view.GetCellView(Template);
        if (cell) cell->GetComponentInChildren<Text>(true)->SetText("Row " + std::to_string(i));
        return cell;
    }
    // The data source is set before the reload, because the reload needs it to ask for the row
    // count, sizes and cells.
    void Start() override {
        auto* view = GetComponent<RecyclingListView>();
        view->SetDataSource(this, this);
        view->ReloadData();
    }
};

void BuildListScene() {
    SceneMaker s;
    s.Camera();
    Ui canvas = s.Canvas("Canvas");
    Ui list = s.Image(canvas, "List", nullptr, {800, 1000}, Color(1, 1, 1, 0.1f));
    auto* view = list.Add<RecyclingListView>();
    // Without inertia the list stops where the finger leaves it, so the drag test can expect a
    // definite scroll position.
    view->Inertia = false;
    auto* rows = list.Add<Rows>();
    // The builder runs later, when a cell is needed, so it makes its own SceneMaker and captures
    // nothing from this function. The label stays empty until GetCellView fills it.
    rows->Template = Prefab{"Row", [](Transform* parent) {
                                SceneMaker m;
                                Ui b = m.Button(parent, "Row", "", {800, 200});
                                b.Add<RowCell>();
                                m.Text(b, "Label", "", 60);
                                return b.Go();
                            }};
}

struct RegisteredList {
    RegisteredList() { SceneManager::Register("ListScene", BuildListScene); }
} g_registeredList;

// Indices come in the order of ActiveCells, and the tests compare them with ascending lists, so
// they also check that the cells are kept in row order.
std::vector<int> Shown(RecyclingListView* v) {
    std::vector<int> r;
    for (ListCellView* c : v->ActiveCells()) r.push_back(c->DataIndex);
    return r;
}

TEST(RecyclingList, ReusesCellsReloadsToTheTopAndScrolls) {
    TestApp t;
    t.LoadScene("ListScene");
    t.Step();
    auto* view = t.Find<RecyclingListView>("Canvas/List");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Shown(view), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(t.ReadText("Canvas/List/Content/Row"), "Row 0");

    // Scrolling through everything never makes more than the visible count plus one.
    for (float p = 0; p <= 9000; p += 37) {
        // Steps of 37 do not line up with the row height of 200, so many stops show a part row at
        // both ends. That is the case that needs six cells instead of five.
        view->SetScrollPosition(p);
        ASSERT_LE(view->CellsMade(), 6) << "at " << p;
    }
    struct Pos {
        float Set, Read;
        std::vector<int> Rows;
    };
    // At 2500 the view covers 2500 to 3500, from the middle of row 12 to the middle of row 17,
    // hence six rows. Positions out of range are clamped: -50 reads back as 0 and 1e6 as 9000,
    // which shows rows 45 to 49.
    for (const Pos& c : std::vector<Pos>{{2500, 2500, {12, 13, 14, 15, 16, 17}},
                                         {-50, 0, {0, 1, 2, 3, 4}},
                                         {1e6f, 9000, {45, 46, 47, 48, 49}}}) {
        view->SetScrollPosition(c.Set);
        EXPECT_FLOAT_EQ(view->ScrollPosition(), c.Read);
        EXPECT_EQ(Shown(view), c.Rows) << "at " << c.Set;
        for (ListCellView* cell : view->ActiveCells())
            EXPECT_EQ(cell->GetComponentInChildren<Text>()->GetText(), "Row " + std::to_string(cell->DataIndex));
    }

    // Reloading from the middle checks that the position returns to the top and that the cells
    // already made are used again: the total made still stays within six.
    view->SetScrollPosition(2500);
    view->ReloadData();
    EXPECT_FLOAT_EQ(view->ScrollPosition(), 0);
    EXPECT_EQ(Shown(view), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_LE(view->CellsMade(), 6);
}

TEST(RecyclingList, AFingerDragScrollsWithoutClickingAndATapClicksACell) {
    TestApp t;
    t.LoadScene("ListScene");
    t.Step();
    auto* view = t.Find<RecyclingListView>("Canvas/List");
    Vector2 p = At(0, 0);
    t.Touch(1).Down(p.x, p.y);
    t.Step();
    for (int i = 1; i <= 10; ++i) {
        // Ten moves of 30 pixels push the finger up by 300, and the content follows it. The
        // expected scroll is the full 300, so the distance spent on passing the drag threshold is
        // not lost.
        t.Touch(1).MoveTo(p.x, p.y + 30.0f * i);
        t.Step();
    }
    t.Touch(1).Up();
    t.Step();
    EXPECT_NEAR(view->ScrollPosition(), 300, 0.5f);
    int clicks = 0;
    // The cast is valid because the template puts a RowCell on every cell this list makes.
    for (ListCellView* c : view->ActiveCells()) clicks += static_cast<RowCell*>(c)->Clicks;
    EXPECT_EQ(clicks, 0);

    // Scroll 300: the view's top shows row 1 from 100 units down; the centre (500 from
    // the top) is row 4.
    Tap(t, 2, p);
    // The counts were all zero after the drag, so whatever is counted here comes from this one
    // tap.
    for (ListCellView* c : view->ActiveCells())
        EXPECT_EQ(static_cast<RowCell*>(c)->Clicks, c->DataIndex == 4 ? 1 : 0) << "row " << c->DataIndex;
}

}  // namespace

namespace {
// Per-frame work of the kinds games give the engine: an Update, a routine that waits a
// frame and one that waits a time.
class Busy : public Component {
public:
    int Frames = 0;
    void Start() override {
        StartCoroutine(EveryFrame());
        StartCoroutine(EveryTenth());
    }
    void Update() override { ++Frames; }
    // Neither routine ever ends, so both are started during the warm-up and the measured frames
    // only resume them.
    Routine EveryFrame() {
        for (;;) co_await NextFrame();
    }
    Routine EveryTenth() {
        for (;;) co_await Wait(0.1f);
    }
};
}  // namespace

TEST(FrameCost, ASteadyFrameAllocatesNothing) {
    // Without a working counter a total of zero would prove nothing, so the test is skipped
    // instead of passing.
    if (!engine::testing::AllocCounter::Available()) GTEST_SKIP() << "allocations are not counted here";
    struct Steady {
        const char* Name;
        bool Scene;
        bool Shown = false;  // circle colliders hidden and shown again, as moles are
    };
    for (const Steady& c : {Steady{"an empty frame", false}, Steady{"a scene with fingers, updates and routines", true},
                            Steady{"with colliders hidden and shown", false, true}}) {
        SCOPED_TRACE(c.Name);
        TestApp t;
        GameObject* mole = nullptr;
        GameObject* trigger = nullptr;
        if (c.Shown) {
            mole = GameObject::Create("Mole");
            mole->AddComponent<CircleCollider2D>();
            trigger = GameObject::Create("Hammer");
            trigger->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
            trigger->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
        }
        // Every fourth frame the collider object goes, the next it comes back; the trigger's
        // collider is switched off and on alike.
        auto toggle = [&](int frame) {
            // Only the collider case makes the two objects; in the others this does nothing. Over
            // four frames the mole is gone in frame 0, the trigger's collider is off in frame 2,
            // and both are present in frames 1 and 3.
            if (!mole) return;
            mole->SetActive(frame % 4 != 0);
            trigger->GetComponent<Collider2D>()->SetEnabled(frame % 4 != 2);
        };
        const Vector2 held = At(-300, 600), slid = At(300, 600);
        if (c.Scene) {
            t.LoadScene("PointerRules");
            GameObject::Create("Busy")->AddComponent<Busy>();
            t.Touch(1).Down(held.x, held.y);
            t.Touch(2).Down(slid.x, slid.y);
        }
        // Thirty uncounted frames let the scene start, the fingers land and buffers grow to their
        // working size. They also run the toggle through its full cycle several times, so the
        // counted frames repeat known work.
        for (int i = 0; i < 30; ++i) {
            toggle(i);
            t.Step();
        }
        g_trace.clear();
        g_trace.reserve(1000);  // the recorders' own notes are not the engine's
        size_t allocations = 0;
        for (int i = 0; i < 60; ++i) {
            // The move is fed before counting starts, so the cost of feeding it is left out. The
            // offset runs from 0 to 19 pixels and jumps back, which passes the drag threshold of
            // 10 yet keeps the finger on B.
            if (c.Scene) t.Touch(2).MoveTo(slid.x + static_cast<float>(i % 20), slid.y);  // dragging B
            engine::testing::AllocCounter::Start();
            // Hiding and showing is inside the counted span on purpose of the case: its cost must
            // be zero as well as that of the frame that follows.
            toggle(i);
            t.Step();
            allocations += engine::testing::AllocCounter::Stop();
        }
        EXPECT_EQ(allocations, 0u);
    }
}
