// Two cameras splitting the screen, each half its own view of the world: both halves are
// drawn in one frame through their own camera, an overlay canvas lies over both, a tinted
// sprite shows its tint, and a finger on a half is put into the world through that half's
// camera.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene_builder.h"
#include "engine/testing/test_app.h"
#include "engine/ui.h"
#include "engine/ui_pointer.h"

using namespace engine;
using engine::testing::TestApp;
using engine::testing::TestOptions;

namespace {

// 540x960 pixels: each half is 540x480; a half camera of orthographic size 2.5 shows 96
// pixels a world unit, its centre at (270, 240) below and (270, 720) above.
TestOptions Small() {
    TestOptions o;
    o.Width = 540;
    o.Height = 960;
    return o;
}

const Color kMainBack = Color::Hex("#101010");
const Color kLowBack = Color::Hex("#203040");
const Color kHighBack = Color::Hex("#403020");

// Remembers where the last press landed in the world.
class Pressed : public Component {
public:
    Vector3 World;
    int Presses = 0;
    bool WantsPointer() const override { return true; }
    void OnPointerDown(PointerEventData& e) override {
        World = e.WorldPosition;
        ++Presses;
    }
};

Camera* HalfCamera(const std::string& name, Vector2 at, bool top, Color back) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition({at.x, at.y, -10});
    auto* cam = go->AddComponent<Camera>();
    cam->OrthographicSize = 2.5f;
    cam->ViewportRect = Rect(0, top ? 0.5f : 0, 1, 0.5f);
    cam->Depth = top ? 2 : 1;
    cam->BackgroundColor = back;
    return cam;
}

GameObject* Square(SceneMaker& s, const std::string& name, Vector2 at, Color colour, float size = 1) {
    GameObject* go = s.Sprite(name, Sprite::Placeholder(name, {100 * size, 100 * size}, SpriteShape::Rect, colour),
                              {at.x, at.y, 0});
    go->AddComponent<BoxCollider2D>()->SetSize({size, size});
    go->AddComponent<Pressed>();
    return go;
}

void BuildSplit() {
    SceneMaker s;
    s.Camera(kMainBack);
    // Far apart, so each half camera sees only its own square.
    HalfCamera("LowCamera", {10, 0}, false, kLowBack);
    HalfCamera("HighCamera", {-10, 0}, true, kHighBack);
    Square(s, "Low", {10, 0}, Color::red());
    Square(s, "High", {-10, 0}, Color::green());
    // A white picture tinted blue, beside the low camera's centre.
    GameObject* tinted = Square(s, "Tinted", {11, 1}, Color::white(), 0.5f);
    tinted->GetComponent<SpriteRenderer>()->SetColor(Color::blue());
    // Over both halves: a bar across the middle of the screen.
    Ui overlay = s.Canvas("Overlay");
    overlay.Get<Canvas>()->Mode = RenderMode::ScreenSpaceOverlay;
    s.Image(overlay, "Bar", nullptr, {1080, 40}, Color::yellow()).Raycast(false);
}

struct Registered {
    Registered() { SceneManager::Register("SplitScreen", BuildSplit); }
} g_registered;

bool Near(Color32 a, Color b, int tol = 6) {
    Color32 c = Color32::From(b);
    return std::abs(a.r - c.r) <= tol && std::abs(a.g - c.g) <= tol && std::abs(a.b - c.b) <= tol;
}

}  // namespace

TEST(SplitScreen, EachHalfIsDrawnThroughItsOwnCameraInOneFrame) {
    TestApp t(Small());
    t.LoadScene("SplitScreen");
    t.Step();
    RenderedFrame f = t.RenderFrame();
    struct Probe {
        const char* What;
        int X, Y;  // pixels from the bottom left
        Color Expect;
    };
    const Probe probes[] = {
        {"the low camera's square at its centre", 270, 240, Color::red()},
        {"the low camera's own background", 30, 30, kLowBack},
        {"the high camera's square at its centre", 270, 720, Color::green()},
        {"the high camera's own background", 30, 930, kHighBack},
        {"the tinted white picture one unit up and right of the low centre", 366, 336, Color::blue()},
        {"the overlay over the split", 270, 480, Color::yellow()},
    };
    for (const Probe& p : probes) {
        Color32 got = f.At(p.X, p.Y);
        EXPECT_TRUE(Near(got, p.Expect)) << p.What << ": got " << int(got.r) << "," << int(got.g) << "," << int(got.b);
    }
    // Hiding a half camera shows what the main camera sees there.
    t.Find("HighCamera")->SetActive(false);
    f = t.RenderFrame();
    EXPECT_TRUE(Near(f.At(30, 930), kMainBack));
    EXPECT_TRUE(Near(f.At(270, 240), Color::red()));
}

TEST(SplitScreen, AFingerMeetsTheWorldThroughTheHalfItLandsOn) {
    TestApp t(Small());
    t.LoadScene("SplitScreen");
    t.Step(2);
    Camera* low = t.Find<Camera>("LowCamera");
    Camera* high = t.Find<Camera>("HighCamera");
    EXPECT_EQ(Camera::FrontAt({270, 100}), low);
    EXPECT_EQ(Camera::FrontAt({270, 900}), high);
    EXPECT_EQ(Camera::FrontAt({600, 100}), nullptr) << "off the screen";
    const Vector3 w = high->ScreenToWorldPoint({270 + 48, 720 - 96, 0});
    EXPECT_NEAR(w.x, -9.5f, 1e-4f);
    EXPECT_NEAR(w.y, -1, 1e-4f);

    struct Case {
        const char* Name;
        Vector2 Screen;
        const char* Hit;
        Vector2 World;
    };
    const Case cases[] = {
        {"the low half's centre", {270, 240}, "Low", {10, 0}},
        {"a little off the high half's centre", {270 + 24, 720 - 24}, "High", {-9.75f, -0.25f}},
    };
    int finger = 1;
    for (const Case& c : cases) {
        t.Touch(finger).Down(c.Screen.x, c.Screen.y);
        t.Step();
        t.Touch(finger).Up();
        t.Step();
        ++finger;
        auto* hit = t.Find<Pressed>(c.Hit);
        ASSERT_EQ(hit->Presses, 1) << c.Name;
        EXPECT_NEAR(hit->World.x, c.World.x, 1e-3f) << c.Name;
        EXPECT_NEAR(hit->World.y, c.World.y, 1e-3f) << c.Name;
    }
    // With the high camera gone, the main camera shows the top half, where nothing lies.
    t.Find("HighCamera")->SetActive(false);
    t.Touch(5).Down(270, 720);
    t.Step();
    t.Touch(5).Up();
    t.Step();
    EXPECT_EQ(t.Find<Pressed>("High")->Presses, 1);
}
