// The floating kind of the shared joystick, driven by fingers through the split-screen
// dispatcher: where its picture shows, what it publishes, when it listens, what the
// game's end leaves; and the four-way snap of both kinds.
#include "games/common/joystick.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/custom_event_manager.h"
#include "framework/testing/game_test_app.h"

namespace games {
namespace {

using engine::Vector2;
using engine::Vector2Int;
using framework::testing::GameTestApp;

constexpr const char* kScene = "KitFloatingJoystick";

// A red floating joystick on the bottom half: a picture anchored at the canvas centre
// with its knob, hidden until a finger steers.
void BuildFloating() {
    engine::SceneMaker s;
    s.Camera();
    engine::Ui canvas = s.Canvas("Sticks");
    engine::Ui picture = s.Image(canvas, "Picture", nullptr, {150, 150});
    engine::Ui knob = s.Image(picture, "Knob", nullptr, {60, 60});
    picture.Active(false);
    auto* j = s.Object("RedStick")->AddComponent<FixedJoystick>();
    j->Kind = JoystickKind::Floating;
    j->SnapFourWays = false;
    j->ResetOnGameOver = false;
    j->StartRegion = j->DragRegion = framework::TouchRegionType::Red;
    j->JoyStickBG = picture;
    j->JoyStickBGRect = picture.Rect();
    j->JoyStickConsole = knob.Rect();
    j->Canvas = canvas.Get<engine::Canvas>();
}

engine::testing::TestOptions Screen(int w, int h) {
    engine::testing::TestOptions o;
    o.Width = w;
    o.Height = h;
    return o;
}

struct FloatingApp : GameTestApp {
    explicit FloatingApp(int w = 1080, int h = 1920, bool usable = true)
        : GameTestApp(Screen(w, h)) {
        engine::SceneManager::Register(kScene, BuildFloating);
        OpenGame(kScene);
        auto* hub = framework::CustomEventManager::Instance();
        hub->OnStartCountdown.Raise();
        hub->OnNewGame.Raise();
        if (usable) Stick()->OnJoyStick();
        Step();
    }
    FixedJoystick* Stick() { return Find<FixedJoystick>("RedStick"); }
    bool Shown() { return Find("Sticks/Picture")->ActiveSelf(); }
    Vector2 Picture() { return Find("Sticks/Picture")->rectTransform()->AnchoredPosition(); }
    Vector2 Knob() { return Find("Sticks/Picture/Knob")->rectTransform()->AnchoredPosition(); }
    // Canvas units per world unit.
    float Scale() { return Stick()->CanvasHeight / 10; }
};

void ExpectNear(Vector2 got, Vector2 want, float tol, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
}

struct ScreenCase {
    const char* Name;
    int Width, Height;
};
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.Name;
}
class FloatingJoystick : public ::testing::TestWithParam<ScreenCase> {};

// The picture stands where the finger landed and stays there; the knob follows the drag
// up to 18 canvas units; the output is the drag's unit direction, or zero at rest.
TEST_P(FloatingJoystick, ShowsWhereTheFingerLandsAndPublishesTheDragDirection) {
    const ScreenCase& sc = GetParam();
    FloatingApp app(sc.Width, sc.Height);
    FixedJoystick* j = app.Stick();
    // The canvas is as wide as its reference and as tall as the screen's shape makes it.
    EXPECT_FLOAT_EQ(j->CanvasWidth, 1080);
    EXPECT_FLOAT_EQ(j->CanvasRatio, 1080.0f / static_cast<float>(sc.Width));
    EXPECT_NEAR(j->CanvasHeight,
                1080.0f * static_cast<float>(sc.Height) / static_cast<float>(sc.Width), 1e-2);
    EXPECT_FALSE(app.Shown());

    struct Drag {
        Vector2 By;  // canvas units
        Vector2 Out, Knob;
    };
    const Drag drags[] = {
        {{0, 0}, {0, 0}, {0, 0}},  // resting on the landing point
        {{5, -3}, Vector2(5, -3).Normalized(), {5, -3}},
        {{30, 40}, {0.6f, 0.8f}, {10.8f, 14.4f}},  // 50 away: the knob stops at 18
        {{-100, 0}, {-1, 0}, {-18, 0}},
    };
    const Vector2 land{0.8f, -2.5f};  // world
    for (const Drag& d : drags) {
        const std::string what = "drag " + d.By.ToString();
        app.Touch(1).DownWorld(land);
        app.Step();
        ASSERT_TRUE(app.Shown()) << what;
        EXPECT_TRUE(j->IsTouching);
        ExpectNear(app.Picture(), land * app.Scale(), 0.05f, what);
        app.Touch(1).MoveToWorld(land + d.By / app.Scale());
        app.Step(2);  // a still finger keeps publishing the same
        ExpectNear(j->NormalizeJoyStickDragVector, d.Out, 2e-3f, what);
        ExpectNear(app.Knob(), d.Knob, 0.05f, what);
        ExpectNear(app.Picture(), land * app.Scale(), 0.05f, what + ": the picture stays");
        EXPECT_EQ(j->NormalizeJoystickDragVectorInt, Vector2Int(0, 0)) << "no snap asked for";
        app.Touch(1).Up();
        app.Step();
        EXPECT_FALSE(app.Shown()) << what;
        EXPECT_FALSE(j->IsTouching);
        EXPECT_EQ(j->NormalizeJoyStickDragVector, Vector2(0, 0)) << what;
        EXPECT_EQ(app.Knob(), Vector2(0, 0)) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(Kit, FloatingJoystick,
                         ::testing::Values(ScreenCase{"Portrait_9x16", 1080, 1920},
                                           ScreenCase{"Tall_9x20", 720, 1600}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The knob's limit and the direction's threshold, exactly at their edges.
TEST(KitFloatingJoystick, KnobLimitAndDirectionThreshold) {
    FloatingApp app;
    FixedJoystick* j = app.Stick();
    struct Case {
        Vector2 D, Out, Knob;
    };
    const Vector2 from{300, 400};
    for (Case c : {Case{{18, 0}, {1, 0}, {18, 0}}, Case{{0, -18}, {0, -1}, {0, -18}},
                   Case{{0, 18.01f}, {0, 1}, {0, 18}}, Case{{0.00002f, 0}, {1, 0}, {0.00002f, 0}},
                   Case{{0.000005f, 0}, {0, 0}, {0.000005f, 0}}}) {
        j->SetJoyStickState(from, from + c.D);
        EXPECT_EQ(j->NormalizeJoyStickDragVector, c.Out) << c.D.ToString();
        ExpectNear(app.Knob(), c.Knob, 1e-4f, c.D.ToString());
    }
    j->ResetJoyStickState();
    EXPECT_EQ(app.Knob(), Vector2(0, 0));
    EXPECT_EQ(j->NormalizeJoyStickDragVector, Vector2(0, 0));
}

// Until the game makes it usable a finger does nothing, and a finger that landed too early
// keeps doing nothing until it lifts and lands again.
TEST(KitFloatingJoystick, AFingerThatLandedBeforeItWasUsableNeverSteers) {
    FloatingApp app(1080, 1920, /*usable=*/false);
    FixedJoystick* j = app.Stick();
    app.Touch(1).DownWorld({0, -2});
    app.Step();
    EXPECT_FALSE(app.Shown());
    j->OnJoyStick();
    app.Touch(1).MoveToWorld({1, -2});
    app.Step(3);
    EXPECT_FALSE(app.Shown());
    EXPECT_FALSE(j->IsTouching);
    EXPECT_EQ(j->NormalizeJoyStickDragVector, Vector2(0, 0));
    app.Touch(1).Up();
    app.Step();
    app.Touch(1).DownWorld({0, -2});
    app.Step();
    app.Touch(1).MoveToWorld({1, -2});
    app.Step();
    EXPECT_TRUE(app.Shown());
    ExpectNear(j->NormalizeJoyStickDragVector, {1, 0}, 1e-4f, "after landing again");
}

// A finger sliding out of its half stops the joystick, and sliding back resumes nothing;
// a second finger on a half that has one is ignored, also after the first lifts.
TEST(KitFloatingJoystick, LeavingTheHalfStopsItAndASecondFingerIsIgnored) {
    FloatingApp app;
    FixedJoystick* j = app.Stick();
    app.Touch(1).DownWorld({0, -2});
    app.Step();
    app.Touch(1).MoveToWorld({0, -1});
    app.Step();
    ExpectNear(j->NormalizeJoyStickDragVector, {0, 1}, 1e-4f, "steering");
    app.Touch(1).MoveToWorld({0, 1});  // into blue's half
    app.Step();
    EXPECT_FALSE(app.Shown());
    EXPECT_EQ(j->NormalizeJoyStickDragVector, Vector2(0, 0));
    app.Touch(1).MoveToWorld({1, -1});  // back into red's
    app.Step(2);
    EXPECT_FALSE(app.Shown());
    EXPECT_EQ(j->NormalizeJoyStickDragVector, Vector2(0, 0));
    app.Touch(1).Up();
    app.Step();

    app.Touch(1).DownWorld({0, -2});
    app.Step();
    app.Touch(2).DownWorld({-1, -3});
    app.Step();
    ExpectNear(app.Picture(), Vector2(0, -2) * app.Scale(), 0.05f, "the first finger's place");
    app.Touch(1).Up();
    app.Step();
    app.Touch(2).MoveToWorld({-2, -3});
    app.Step(2);
    EXPECT_FALSE(app.Shown());
    EXPECT_EQ(j->NormalizeJoyStickDragVector, Vector2(0, 0));
    app.Touch(2).Up();
    app.Step();
}

// The game's end: no new touches, the picture hides, a finger still down keeps the last
// direction until it lifts; with EndDeactivatesObject the joystick's object goes too.
TEST(KitFloatingJoystick, TheEndKeepsTheLastDirectionUntilTheFingerLifts) {
    for (bool deactivate : {false, true}) {
        SCOPED_TRACE(deactivate ? "deactivating" : "hiding");
        FloatingApp app;
        FixedJoystick* j = app.Stick();
        j->EndDeactivatesObject = deactivate;
        app.Touch(1).DownWorld({0, -2});
        app.Step();
        app.Touch(1).MoveToWorld({-1, -2});
        app.Step();
        j->OnEndGame();
        EXPECT_FALSE(app.Shown());
        EXPECT_EQ(app.Find("RedStick")->ActiveSelf(), !deactivate);
        EXPECT_TRUE(j->IsTouching);
        app.Touch(1).MoveToWorld({0, -1});
        app.Step(2);
        ExpectNear(j->NormalizeJoyStickDragVector, {-1, 0}, 1e-4f, "kept");
        app.Touch(1).Up();
        app.Step();
        EXPECT_EQ(j->NormalizeJoyStickDragVector, Vector2(0, 0));
        EXPECT_FALSE(j->IsTouching);
        // A new finger shows nothing and changes nothing.
        app.Touch(1).DownWorld({0, -2});
        app.Step();
        app.Touch(1).MoveToWorld({1, -2});
        app.Step();
        EXPECT_FALSE(app.Shown());
        EXPECT_EQ(j->NormalizeJoyStickDragVector, Vector2(0, 0));
        app.Touch(1).Up();
        app.Step();
    }
}

TEST(KitJoystick, FourWaySnapTiesGoVerticalAndRestIsZero) {
    struct Case {
        Vector2 In;
        Vector2Int Out;
    };
    for (Case c :
         {Case{{0.6f, 0.6f}, {0, 1}}, Case{{0.8f, -0.6f}, {1, 0}}, Case{{-0.6f, -0.8f}, {0, -1}},
          Case{{-0.6f, 0.6f}, {0, 1}}, Case{{-1, 0}, {-1, 0}}, Case{{0, 0}, {0, 0}}})
        EXPECT_EQ(FixedJoystick::ConvetToVector2Int(c.In), c.Out) << c.In.ToString();
}

}  // namespace
}  // namespace games
