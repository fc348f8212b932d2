// What a frame shows: sprites where they stand, sorting, the wipe mask, filled images,
// textures the right way up, texts with colour markup; the same pixels on every run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>
#include <string>

#include "engine/engine.h"
#include "engine/scene_builder.h"
#include "engine/testing/test_app.h"
#include "engine/ui.h"
#include "engine/ui_pointer.h"

using namespace engine;
using engine::testing::TestApp;
using engine::testing::TestOptions;

namespace {

// 540x960 pixels: 96 pixels per world unit, the world origin at (270, 480); the canvas
// is 1080x1920 units, half a pixel each.
TestOptions Small() {
    TestOptions o;
    o.Width = 540;
    o.Height = 960;
    return o;
}

const Color kBackground = Color::Hex("#102030");

void BuildFixture() {
    SceneMaker s;
    s.Camera(kBackground);
    s.Sprite("Red", Sprite::Placeholder("Red", {100, 100}, SpriteShape::Rect, Color::red()), {-2, 3, 0});
    s.Sprite("Green", Sprite::Placeholder("Green", {100, 100}, SpriteShape::Circle, Color::green()), {2, -3, 0});
    // Sorting order beats hierarchy order.
    s.Sprite("Front", Sprite::Placeholder("Front", {100, 100}, SpriteShape::Rect, Color::blue()), {0, 3, 0}, nullptr, 1);
    s.Sprite("Back", Sprite::Placeholder("Back", {200, 200}, SpriteShape::Rect, Color::white()), {0, 3, 0}, nullptr, 0);
    GameObject* wipe = s.Sprite("Wipe", Sprite::Placeholder("Wipe", {200, 200}, SpriteShape::Rect, Color::yellow()), {-2, -3, 0});
    wipe->GetComponent<SpriteRenderer>()->material().SetFloat("_ClipAngle", 90);

    Ui canvas = s.Canvas("Canvas");
    // A texture written in code: the bottom rows magenta, the top rows cyan.
    auto tex = std::make_shared<Texture2D>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, y < 2 ? Color(1, 0, 1, 1) : Color(0, 1, 1, 1));
    tex->Filter = FilterMode::Point;
    tex->Apply();
    s.Image(canvas, "Picture", Sprite::Create(tex, Rect(0, 0, 4, 4)), {400, 400}).Pos(300, 0);
    s.Text(canvas, "Hello", "Hi", 120, Color::yellow()).Pos(-300, 0).Size(400, 200);
}

void BuildRichText() {
    SceneMaker s;
    s.Camera(Color::black());
    Ui canvas = s.Canvas("Canvas");
    s.Text(canvas, "Score", "<color=#F0684B>3</color> \xE2\x80\xA2 <color=#6A70BD>1</color>", 200).Size(1000, 300).Pos(0, 300);
    s.Text(canvas, "Word", "Ti\xE1\xBA\xBFp", 200).Size(1000, 300).Pos(0, -300);
}

// Filled images (cooldown layers, bars): only the filled part of each is drawn.
void BuildFills() {
    SceneMaker s;
    s.Camera(kBackground);
    Ui canvas = s.Canvas("Canvas");
    auto filled = [&](const char* name, float x, float y, FillMethod method, int origin, float amount) {
        Ui u = s.Image(canvas, name, nullptr, {200, 200}, Color::yellow());
        u.Pos(x, y);
        auto* image = u.Get<Image>();
        image->Type = ImageType::Filled;
        image->Fill = method;
        image->FillOrigin = origin;
        image->FillAmount = amount;
    };
    filled("Across", -300, 500, FillMethod::Horizontal, 0, 0.5f);
    filled("Down", 300, 500, FillMethod::Vertical, 1, 0.25f);
    filled("Round", -300, -500, FillMethod::Radial360, 0, 0.5f);
    filled("Empty", 300, -500, FillMethod::Radial360, 0, 0);
}

// Two nested canvases over one spot, each drawn as its own item by its sorting order
// (the first one on top although it comes first), a nested canvas that keeps its
// parent's order, and a picture whose material scrolls its texture.
void BuildCanvasOrder() {
    SceneMaker s;
    s.Camera(Color::black());
    Ui canvas = s.Canvas("Canvas");
    s.Panel(canvas, "Backdrop", Color::black());
    const Color colours[2] = {Color::red(), Color::blue()};
    for (int i = 0; i < 2; ++i) {
        Ui holder = s.Empty(canvas, i == 0 ? "HandA" : "HandB").Size(400, 400).Pos(-200, 400);
        auto* c = holder.Add<Canvas>();
        c->OverrideSorting = true;
        c->SortingOrder = i == 0 ? 2 : 0;
        s.Image(holder, "Picture", nullptr, {400, 400}, colours[i]);
    }
    // Not sorting on its own: drawn where it stands in its parent's order, under HandA.
    Ui plain = s.Empty(canvas, "Plain").Size(400, 400).Pos(-200, 400);
    plain.Add<Canvas>();
    s.Image(plain, "Picture", nullptr, {400, 400}, Color::green()).Pos(100, 0);
    // Sorting on its own at its root's order: still in its root's plane, over the backdrop.
    Ui low = s.Empty(canvas, "Low").Size(200, 200).Pos(300, 400);
    auto* lowCanvas = low.Add<Canvas>();
    lowCanvas->OverrideSorting = true;
    s.Image(low, "Picture", nullptr, {200, 200}, Color::yellow());

    auto tex = std::make_shared<Texture2D>(16, 1);
    for (int x = 0; x < 16; ++x) tex->SetPixel(x, 0, x < 8 ? Color::red() : Color::green());
    tex->Filter = FilterMode::Point;
    tex->Wrap = TextureWrapMode::Repeat;
    tex->Apply();
    s.Image(canvas, "Scrolled", Sprite::Create(tex, Rect(0, 0, 16, 1)), {800, 200}).Pos(0, -400);
}

struct Registered {
    Registered() {
        SceneManager::Register("RenderFixture", BuildFixture);
        SceneManager::Register("Fills", BuildFills);
        SceneManager::Register("RichText", BuildRichText);
        SceneManager::Register("CanvasOrder", BuildCanvasOrder);
    }
} g_registered;

bool Near(Color32 a, Color b, int tol = 6) {
    Color32 c = Color32::From(b);
    return std::abs(a.r - c.r) <= tol && std::abs(a.g - c.g) <= tol && std::abs(a.b - c.b) <= tol;
}

struct Count {
    int N = 0;
    double SumX = 0;
    double MeanX() const { return N ? SumX / N : 0; }
};
Count CountColor(const RenderedFrame& f, Color c, Rect region) {
    Count n;
    for (int y = static_cast<int>(region.yMin()); y < static_cast<int>(region.yMax()); ++y)
        for (int x = static_cast<int>(region.xMin()); x < static_cast<int>(region.xMax()); ++x)
            if (Near(f.At(x, y), c)) {
                ++n.N;
                n.SumX += x;
            }
    return n;
}

TEST(Render, TheFrameShowsWhatTheSceneHolds) {
    TestApp t(Small());
    t.LoadScene("RenderFixture");
    t.Step();
    RenderedFrame f = t.RenderFrame();
    ASSERT_EQ(f.Width, 540);
    ASSERT_EQ(f.Height, 960);
    struct Probe {
        const char* What;
        int X, Y;
        Color Expect;
    };
    const Probe probes[] = {
        {"background", 5, 5, kBackground},
        {"red sprite at (-2, 3)", 78, 768, Color::red()},
        {"green circle at (2, -3)", 462, 192, Color::green()},
        {"green circle's corner is background", 462 - 46, 192 - 46, kBackground},
        {"front sprite over the back one", 270, 768, Color::blue()},
        {"back sprite around it", 270 + 70, 768, Color::white()},
        {"wipe of 90 degrees shows the top right", 126, 240, Color::yellow()},
        {"and hides the bottom left", 60, 130, kBackground},
        {"texture bottom rows", 420, 420, Color(1, 0, 1, 1)},
        {"texture top rows", 420, 540, Color(0, 1, 1, 1)},
    };
    for (const Probe& p : probes) {
        Color32 got = f.At(p.X, p.Y);
        EXPECT_TRUE(Near(got, p.Expect)) << p.What << ": got " << int(got.r) << "," << int(got.g) << "," << int(got.b);
    }
    EXPECT_GT(CountColor(f, Color::yellow(), Rect(20, 430, 200, 100)).N, 200) << "the text";
}

TEST(Render, TheSameSceneGivesTheSamePixelsAndPngKeepsThem) {
    RenderedFrame first, second;
    {
        TestApp t(Small());
        t.LoadScene("RenderFixture");
        t.Step();
        first = t.RenderFrame();
        second = t.RenderFrame();
        std::string file = t.DataDir() + "/shot.png";
        ASSERT_TRUE(t.SaveScreenshot(file));
        auto back = Texture2D::LoadPng(file);
        ASSERT_TRUE(back);
        ASSERT_EQ(back->Width(), first.Width);
        EXPECT_TRUE(back->GetPixels32() == first.Pixels);
    }
    EXPECT_TRUE(first.Pixels == second.Pixels);
    TestApp again(Small());
    again.LoadScene("RenderFixture");
    again.Step();
    EXPECT_TRUE(again.RenderFrame().Pixels == first.Pixels);
}

TEST(Render, FilledImagesDrawOnlyTheirFilledPart) {
    TestApp t(Small());
    t.LoadScene("Fills");
    t.Step();
    RenderedFrame f = t.RenderFrame();
    // Each image is 100 pixels square; the canvas's centre is at (270, 480).
    struct Probe {
        const char* What;
        int X, Y;
        bool Filled;
    };
    const Probe probes[] = {
        {"half across from the left: the left half", 95, 730, true},
        {"and not the right half", 145, 730, false},
        {"a quarter down from the top: the top rows", 420, 770, true},
        {"and not below them", 420, 740, false},
        {"half round clockwise from the bottom: the left half", 95, 230, true},
        {"and not the right half", 145, 230, false},
        {"nothing filled: nothing drawn", 420, 230, false},
    };
    for (const Probe& p : probes) {
        Color32 got = f.At(p.X, p.Y);
        EXPECT_TRUE(Near(got, p.Filled ? Color::yellow() : kBackground))
            << p.What << ": got " << int(got.r) << "," << int(got.g) << "," << int(got.b);
    }
}

TEST(Render, RichTextDrawsEachColourAndVietnameseLetters) {
    TestApp t(Small());
    t.LoadScene("RichText");
    t.Step();
    RenderedFrame f = t.RenderFrame();
    Rect scoreBand(0, 480 + 150 - 75, 540, 150);
    Count red = CountColor(f, Color::Hex("#F0684B"), scoreBand);
    Count blue = CountColor(f, Color::Hex("#6A70BD"), scoreBand);
    Count white = CountColor(f, Color::white(), scoreBand);
    EXPECT_GT(red.N, 150);
    EXPECT_GT(blue.N, 150);
    EXPECT_GT(white.N, 20) << "the bullet in the text's own colour";
    EXPECT_LT(red.MeanX(), white.MeanX());
    EXPECT_LT(white.MeanX(), blue.MeanX());
    EXPECT_GT(CountColor(f, Color::white(), Rect(0, 480 - 150 - 75, 540, 150)).N, 400) << "Ti\xE1\xBA\xBFp";
    EXPECT_EQ(StripRichText(t.ReadText("Canvas/Score")), "3 \xE2\x80\xA2 1");
}

}  // namespace

namespace {
// 800x1000 pixels at 100 per unit, in squares of 50 pixels: wider than the screen, so
// its two triangles reach past the target's sides.
void BuildChequer() {
    SceneMaker s;
    s.Camera(Color::black());
    auto tex = std::make_shared<Texture2D>(800, 1000);
    for (int y = 0; y < 1000; ++y)
        for (int x = 0; x < 800; ++x)
            tex->SetPixel32(x, y, (x / 50 + y / 50) % 2 ? Color32(255, 0, 0, 255) : Color32(0, 0, 255, 255));
    tex->Apply();
    s.Sprite("Chequer", Sprite::Create(tex, Rect(0, 0, 800, 1000)));
}
}  // namespace

TEST(Render, APictureLargerThanTheScreenIsDrawnTrueOverBothItsTriangles) {
    TestApp t(Small());
    SceneManager::Register("Chequer", BuildChequer);
    t.LoadScene("Chequer");
    t.Step();
    RenderedFrame f = t.RenderFrame();
    // Every square's centre, seen through the 96 pixels per unit of the screen.
    int wrong = 0, seen = 0;
    for (int row = 0; row < 20; ++row)
        for (int col = 0; col < 16; ++col) {
            const float wx = (col * 50 + 25 - 400) / 100.0f, wy = (row * 50 + 25 - 500) / 100.0f;
            const int sx = static_cast<int>(270 + wx * 96), sy = static_cast<int>(480 + wy * 96);
            if (sx < 0 || sx >= 540 || sy < 0 || sy >= 960) continue;
            ++seen;
            const bool red = (col + row) % 2 != 0;
            if (!Near(f.At(sx, sy), red ? Color::red() : Color::blue(), 40)) ++wrong;
        }
    EXPECT_GT(seen, 150);
    EXPECT_EQ(wrong, 0);
}

// A particle system that plays on awake plays once it starts, and again from the start
// each time its object is shown (a pooled effect); one that does not waits for Play.
TEST(Render, ParticleSystemsPlayOnAwakeAtEveryShowing) {
    TestApp app;
    GameObject* go = GameObject::Create("Burst");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->Burst = 6;
    ps->EmissionRate = 0;
    ps->StartLifetime = 0.3f;
    GameObject* quiet = GameObject::Create("Quiet");
    auto* qs = quiet->AddComponent<ParticleSystem>();
    qs->PlayOnAwake = false;
    app.Step();
    EXPECT_EQ(ps->ParticleCount(), 6);
    EXPECT_EQ(qs->ParticleCount(), 0);
    app.StepSeconds(1.5);
    EXPECT_FALSE(ps->IsPlaying());
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(ps->ParticleCount(), 6);
    EXPECT_TRUE(ps->IsEmitting());
    quiet->SetActive(false);
    quiet->SetActive(true);
    EXPECT_EQ(qs->ParticleCount(), 0);
}

// A picture cut at run time: a working copy of a texture, its raw bytes rewritten (here a
// transparent column) and shown from the next Apply on, pixel for pixel when the picture
// is drawn at its own size; the source picture is untouched and bytes too few for the
// texture change nothing.
TEST(Render, AWorkingCopyOfAPictureShowsItsRewrittenBytesAfterApply) {
    TestApp t(Small());
    const int w = 40, h = 4;
    auto source = std::make_shared<Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) source->SetPixel(x, y, Color::green());
    source->Apply();
    auto copy = std::make_shared<Texture2D>(w, h);
    copy->Filter = FilterMode::Point;
    ASSERT_TRUE(Texture2D::CopyTexture(*source, *copy));
    SceneMaker s;
    s.Camera(kBackground);
    Ui canvas = s.Canvas("Canvas");
    // Two canvas units a screen pixel: one texture pixel a screen pixel, the picture's
    // left edge at x = 250 and its rows from y = 478.
    s.Image(canvas, "Picture", Sprite::Create(copy, Rect(0, 0, w, h)), {2.0f * w, 2.0f * h});
    t.Step();
    const int left = 270 - w / 2, y = 480;
    EXPECT_TRUE(Near(t.PixelAt(left + 10, y), Color::green()));

    std::vector<uint8_t> bytes(copy->RawPixels().size() * 4);
    std::memcpy(bytes.data(), copy->RawPixels().data(), bytes.size());
    for (int row = 0; row < h; ++row) bytes[static_cast<size_t>((10 + row * w) * 4 + 3)] = 0;
    copy->LoadRawTextureData(bytes.data(), bytes.size());
    t.Step();
    EXPECT_TRUE(Near(t.PixelAt(left + 10, y), Color::green())) << "not applied yet";
    copy->Apply();
    t.Step();
    EXPECT_TRUE(Near(t.PixelAt(left + 10, y), kBackground));
    EXPECT_TRUE(Near(t.PixelAt(left + 9, y), Color::green()));
    EXPECT_TRUE(Near(t.PixelAt(left + 11, y), Color::green()));
    EXPECT_EQ(source->GetPixel(10, 0), Color::green());

    t.ClearLogs();
    copy->LoadRawTextureData(bytes.data(), bytes.size() - 1);
    copy->Apply();
    EXPECT_TRUE(t.HasError());
    EXPECT_EQ(copy->AppliedPixels()[10].a, 0);
}

namespace {
// A number on a world object, left of the centre, and a second one turned upside down
// above the right: text in world units, drawn where its object is.
void BuildWorldText() {
    SceneMaker s;
    s.Camera(Color::black());
    auto* a = s.Object("Number", nullptr, {-1.5f, 0, 0})->AddComponent<TextRenderer>();
    a->SetText("40");
    a->CharacterSize = 1;
    auto* b = s.Object("Turned", nullptr, {1.5f, 2, 0})->AddComponent<TextRenderer>();
    b->SetText("40");
    b->CharacterSize = 0.5f;
    b->SetColor(Color::yellow());
    b->transform()->SetEulerAngles({0, 0, 180});
}
struct RegisteredWorldText {
    RegisteredWorldText() { SceneManager::Register("WorldText", BuildWorldText); }
} g_registeredWorldText;
}  // namespace

TEST(Render, WorldTextIsDrawnAtItsObjectInWorldUnits) {
    TestApp t(Small());
    t.LoadScene("WorldText");
    t.Step();
    RenderedFrame f = t.RenderFrame();
    const float W = static_cast<float>(f.Width), H = static_cast<float>(f.Height);
    // 96 pixels a unit: the number spans about a unit around (-1.5, 0).
    const float unit = H / 10;
    const float cx = W / 2 - 1.5f * unit, cy = H / 2;
    Count white = CountColor(f, Color::white(), Rect(cx - unit, cy - unit, 2 * unit, 2 * unit));
    EXPECT_GT(white.N, 300);
    EXPECT_NEAR(white.MeanX(), cx, unit * 0.2f);
    EXPECT_EQ(CountColor(f, Color::white(), Rect(0, 0, W, cy - unit)).N, 0);
    const float yx = W / 2 + 1.5f * unit, yy = cy + 2 * unit;
    Count yellow = CountColor(f, Color::yellow(), Rect(yx - unit, yy - unit, 2 * unit, 2 * unit));
    EXPECT_GT(yellow.N, 60) << "half the size, turned";
    EXPECT_LT(yellow.N, white.N);

    t.Find("Number")->GetComponent<TextRenderer>()->SetText("");
    EXPECT_EQ(CountColor(t.RenderFrame(), Color::white(), Rect(0, 0, W, H)).N, 0);
}

TEST(Render, NestedCanvasesDrawAndTakePressesByTheirOwnOrder) {
    TestApp t(Small());
    t.LoadScene("CanvasOrder");
    t.Step();
    // Screen pixels (from the bottom left) of the two hands' spot (canvas (-200, 400)) and
    // of the plain canvas's picture beside it (canvas (-100, 400)): half a pixel per unit.
    const int handX = 270 - 100, handY = 480 + 200, plainX = 270 - 25;
    auto top = [&](int x, int y) {
        PointerHit hit = PointerSystem::RaycastAt({static_cast<float>(x), static_cast<float>(y)});
        return hit.Object ? hit.Object->transform()->Parent()->gameObject()->name() : std::string("none");
    };
    RenderedFrame f = t.RenderFrame();
    EXPECT_TRUE(Near(f.At(handX, handY), Color::red())) << "order 2 over order 0";
    EXPECT_TRUE(Near(f.At(plainX, handY), Color::red())) << "the plain canvas is in its parent's order";
    EXPECT_TRUE(Near(f.At(plainX + 60, handY), Color::green()));
    EXPECT_EQ(top(handX, handY), "HandA");
    EXPECT_TRUE(Near(f.At(270 + 150, handY), Color::yellow())) << "an order-0 canvas over its root's backdrop";
    EXPECT_EQ(top(270 + 150, handY), "Low");

    // The order changed at run time: the other hand comes on top, for the eye and the finger.
    t.Find<Canvas>("Canvas/HandA")->SortingOrder = 0;
    t.Find<Canvas>("Canvas/HandB")->SortingOrder = 2;
    t.Step();
    f = t.RenderFrame();
    EXPECT_TRUE(Near(f.At(handX, handY), Color::blue()));
    EXPECT_TRUE(Near(f.At(plainX, handY), Color::blue()));
    EXPECT_EQ(top(handX, handY), "HandB");
}

TEST(Render, AMaterialTextureOffsetScrollsTheTextureAndWraps) {
    TestApp t(Small());
    t.LoadScene("CanvasOrder");
    auto* image = t.Find<Image>("Canvas/Scrolled");
    // The picture spans x 70..470 at y 280 (canvas (0, -400), 800 units wide).
    struct Case {
        float Offset;
        Color Left, Right;
    };
    for (const Case& c : {Case{0, Color::red(), Color::green()}, Case{0.5f, Color::green(), Color::red()},
                          Case{-0.5f, Color::green(), Color::red()}, Case{1.0f, Color::red(), Color::green()}}) {
        image->material().MainTextureOffset = {c.Offset, 0};
        t.Step();
        RenderedFrame f = t.RenderFrame();
        EXPECT_TRUE(Near(f.At(120, 280), c.Left)) << "offset " << c.Offset << ", left quarter";
        EXPECT_TRUE(Near(f.At(420, 280), c.Right)) << "offset " << c.Offset << ", right quarter";
    }
}
