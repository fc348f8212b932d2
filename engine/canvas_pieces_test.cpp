// Board pieces on a camera-space canvas: presses reach them through their own 2D
// colliders (not through UI raycasts), and a piece flips about its vertical axis with a
// sequence whose callback swaps its picture at the edge-on moment.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/pointer.h"
#include "engine/scene_builder.h"
#include "engine/testing/test_app.h"
#include "engine/tween.h"

using namespace engine;
using engine::testing::TestApp;

namespace {

std::vector<std::string> g_presses;

// Takes presses on its object's hit area and notes where they landed.
class PressTaker : public Component {
  public:
    Vector3 LastWorld;
    bool WantsPointer() const override { return true; }
    void OnPointerDown(PointerEventData& e) override {
        LastWorld = e.WorldPosition;
        g_presses.push_back(gameObject()->name());
    }
};

// A board on the canvas, scaled 0.8, with pieces in board units: a picture that is no
// raycast target and a box hit area of its size.
struct Board {
    Ui Canvas{nullptr}, Root{nullptr};
    GameObject* Piece(const std::string& name, Vector2 at, Vector3 scale = {1, 1, 1}) {
        SceneMaker s;
        Ui p = s.Image(Root, name, nullptr, {120, 120}, Color::white());
        p.Raycast(false).Pos(at.x, at.y);
        p.Go()->transform()->SetLocalScale(scale);
        p.Add<BoxCollider2D>()->SetSize({120, 120});
        p.Add<PressTaker>();
        return p.Go();
    }
};

Board MakeBoard() {
    SceneMaker s;
    s.Camera();
    Board b;
    b.Canvas = s.Canvas("Canvas");
    b.Root = s.Empty(b.Canvas, "Board");
    b.Root.Go()->transform()->SetLocalScale({0.8f, 0.8f, 1});
    return b;
}

// The screen point of a point of the board (board units).
Vector2 ScreenOf(Board& b, Vector2 local) {
    Vector3 w = b.Root.Go()->transform()->TransformPoint({local.x, local.y, 0});
    Vector3 p = Camera::Main()->WorldToScreenPoint(w);
    return {p.x, p.y};
}

void Tap(TestApp& app, Vector2 screen) {
    app.Touch(1).Down(screen.x, screen.y);
    app.Step();
    app.Touch(1).Up();
    app.Step();
}

TEST(CanvasPieces, PressesReachPiecesThroughTheirHitAreas) {
    struct Case {
        const char* Name;
        std::function<void(Board&)> Arrange;
        Vector2 At;  // board units
        std::vector<std::string> Expected;
    };
    const std::vector<Case> cases = {
        {"a press on a piece reaches it", [](Board&) {}, {300, -200}, {"Piece"}},
        {"a press beside it reaches nothing", [](Board&) {}, {300, -50}, {}},
        {"a disabled hit area takes no press",
         [](Board& b) {
             b.Root.Go()
                 ->transform()
                 ->Find("Piece")
                 ->gameObject()
                 ->GetComponent<Collider2D>()
                 ->SetEnabled(false);
         },
         {300, -200},
         {}},
        {"a hidden piece takes no press",
         [](Board& b) { b.Root.Go()->transform()->Find("Piece")->gameObject()->SetActive(false); },
         {300, -200},
         {}},
        {"of two pieces on one square the one made later takes it",
         [](Board& b) {
             b.Piece("Plate", {300, -200});
         },
         {300, -200},
         {"Plate"}},
        {"under a disabled later one the first takes it",
         [](Board& b) {
             b.Piece("Plate", {300, -200})->GetComponent<Collider2D>()->SetEnabled(false);
         },
         {300, -200},
         {"Piece"}},
        {"a piece at double scale with a flat depth takes presses across its doubled size",
         [](Board& b) {
             b.Piece("Big", {-300, 300}, {2, 2, 0});
         },
         {-300 + 110, 300 - 110},
         {"Big"}},
        {"a piece turned edge-on about its vertical axis takes no press",
         [](Board& b) {
             b.Root.Go()->transform()->Find("Piece")->SetLocalEulerAngles({0, 90, 0});
         },
         {300, -200},
         {}},
        {"a raycast-target picture above the board swallows the press",
         [](Board& b) {
             SceneMaker s;
             s.Panel(b.Canvas, "Cover", Color(0, 0, 0, 0.5f));
         },
         {300, -200},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestApp app;
        Board b = MakeBoard();
        b.Piece("Piece", {300, -200});
        c.Arrange(b);
        app.Step();
        g_presses.clear();
        Tap(app, ScreenOf(b, c.At));
        EXPECT_EQ(g_presses, c.Expected);
    }
}

TEST(CanvasPieces, APressReportsTheWorldPointOfTheCanvas) {
    TestApp app;
    Board b = MakeBoard();
    GameObject* piece = b.Piece("Piece", {300, -200});
    app.Step();
    Tap(app, ScreenOf(b, {320, -210}));
    ASSERT_EQ(g_presses.size(), 1u);
    // 1080 canvas units across ten world units of height on a 1080x1920 screen: 192 a unit.
    const Vector3 w = piece->GetComponent<PressTaker>()->LastWorld;
    EXPECT_NEAR(w.x, 320 * 0.8f / 192, 1e-3f);
    EXPECT_NEAR(w.y, -210 * 0.8f / 192, 1e-3f);
    g_presses.clear();
}

TEST(CanvasPieces, AFlipTurnsEdgeOnSwapsThePictureAndComesBackFlat) {
    TestApp app;
    Board b = MakeBoard();
    GameObject* piece = b.Piece("Piece", {0, 0});
    Transform* t = piece->transform();
    const float fullWidth = piece->rectTransform()->WorldRect().width;
    app.Step();
    int swaps = 0;
    double swappedAt = -1;
    const double start = Time::NowPrecise();
    Sequence flip = Sequence::Create();
    flip.Append(Tween::LocalRotate(t, {0, 90, 0}, 0.15f))
        .AppendCallback([&] {
            ++swaps;
            swappedAt = Time::NowPrecise() - start;
        })
        .Append(Tween::LocalRotate(t, {0, 0, 0}, 0.15f));
    float narrowest = fullWidth;
    while (Time::NowPrecise() - start < 0.35) {
        app.Step();
        narrowest = std::min(narrowest, piece->rectTransform()->WorldRect().width);
    }
    EXPECT_EQ(swaps, 1);
    EXPECT_NEAR(swappedAt, 0.15, 1.0 / 60 + 1e-6);
    // Edge-on in the middle: drawn a sliver wide at most.
    EXPECT_LT(narrowest, fullWidth * 0.1f);
    EXPECT_FALSE(flip.IsActive());
    EXPECT_NEAR(t->LocalEulerAngles().y, 0, 1e-3f);
    EXPECT_NEAR(piece->rectTransform()->WorldRect().width, fullWidth, 1e-4f);
    // Flat again: presses reach it.
    g_presses.clear();
    Tap(app, ScreenOf(b, {0, 0}));
    EXPECT_EQ(g_presses, std::vector<std::string>{"Piece"});
}

}  // namespace
