// Writable textures: what is written is drawn only after Apply, an Apply copies what was
// written since the last one, and a renderer that already holds a texture takes only the
// part whose drawn pixels changed, so painting a little of a big picture stays cheap.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene_builder.h"
#include "engine/testing/test_app.h"

using namespace engine;
using engine::testing::TestApp;

namespace {

const Color32 kPaper{240, 236, 220, 255};
const Color32 kPaint{232, 108, 89, 255};

std::shared_ptr<Texture2D> Paper(int w, int h) {
    auto t = std::make_shared<Texture2D>(w, h);
    t->SetPixels32(std::vector<Color32>(static_cast<size_t>(w * h), kPaper));
    t->Apply();
    return t;
}

TEST(Texture, WrittenPixelsAreDrawnAfterApply) {
    struct Case {
        const char* What;
        std::function<void(Texture2D&)> Write;
        PixelBlock Written;  // the block the next Apply copies
    };
    auto other = Paper(8, 6);
    other->SetPixel32(1, 1, kPaint);  // written, not applied
    const std::vector<Case> cases = {
        {"one pixel", [](Texture2D& t) { t.SetPixel32(3, 2, kPaint); }, {3, 2, 4, 3}},
        {"pixels far apart widen one block",
         [](Texture2D& t) {
             t.SetPixel32(6, 0, kPaint);
             t.SetPixel(1, 4, Color32{1, 2, 3, 255}.ToColor());
         },
         {1, 0, 7, 5}},
        {"outside the texture: nothing",
         [](Texture2D& t) {
             t.SetPixel32(-1, 2, kPaint);
             t.SetPixel32(8, 0, kPaint);
             t.SetPixel32(0, 6, kPaint);
         },
         {}},
        {"a block of colours",
         [](Texture2D& t) {
             t.SetPixels(2, 1, 2, 3, std::vector<Color>(6, kPaint.ToColor()));
         },
         {2, 1, 4, 4}},
        {"all of them", [](Texture2D& t) { t.SetPixels32(std::vector<Color32>(48, kPaint)); },
         {0, 0, 8, 6}},
        {"raw bytes",
         [](Texture2D& t) {
             std::vector<uint8_t> bytes(48 * 4, 7);
             t.LoadRawTextureData(bytes.data(), bytes.size());
         },
         {0, 0, 8, 6}},
        {"a painter: what it set, once it goes; outside nothing",
         [](Texture2D& t) {
             Texture2D::PixelPainter p = t.Paint();
             EXPECT_EQ(p.Get(2, 3), kPaper);
             EXPECT_EQ(p.Get(8, 0), Color32{});
             p.Set(2, 3, kPaint);
             p.Set(5, 1, kPaint);
             p.Set(-1, 1, kPaint);
             p.Set(4, 6, kPaint);
             EXPECT_EQ(p.Get(2, 3), kPaint);
             EXPECT_TRUE(t.WrittenBlock().Empty()) << "counted when the painter goes";
         },
         {2, 1, 6, 4}},
        {"a copy keeps the source's unapplied writes pending",
         [other](Texture2D& t) { Texture2D::CopyTexture(*other, t); }, {1, 1, 2, 2}},
        {"a block copied from a texture with pending writes",
         [other](Texture2D& t) { Texture2D::CopyTexture(*other, 0, 0, 3, 3, t, 4, 2); },
         {4, 2, 7, 5}},
    };
    // The same on a picture made from its pixels (loaded art, its drawn and written pixels
    // one copy): a write takes the drawn copy back first, so it still shows only after Apply.
    for (const bool shared : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(shared ? "shared" : "own copy");
            auto t = Paper(8, 6);
            if (shared) t = Texture2D::FromPixels(8, 6, t->RawPixels());
            const std::vector<Color32> drawn = t->AppliedPixels();
            c.Write(*t);
            EXPECT_EQ(t->WrittenBlock(), c.Written) << c.What;
            EXPECT_TRUE(t->AppliedPixels() == drawn) << c.What << ": drawn before its Apply";
            const unsigned before = t->Version();
            t->Apply();
            EXPECT_TRUE(t->AppliedPixels() == t->RawPixels()) << c.What;
            EXPECT_TRUE(t->WrittenBlock().Empty()) << c.What;
            EXPECT_GT(t->Version(), before) << c.What;
        }
    EXPECT_EQ(Texture2D::FromPixels(8, 6, std::vector<Color32>(47, kPaper)), nullptr) << "too few pixels";

    // Until Apply the drawn picture is the old one.
    auto t = Paper(8, 6);
    t->SetPixel32(7, 5, kPaint);
    EXPECT_EQ(t->GetPixel32(7, 5), kPaint);
    EXPECT_EQ(t->AppliedPixels()[5 * 8 + 7], kPaper);
    // Reads outside are clamped, as GetPixel's are.
    EXPECT_EQ(t->GetPixel32(99, 99), kPaint);
    EXPECT_EQ(t->GetPixel32(-3, 0), kPaper);
}

TEST(Texture, ARendererLearnsWhatChangedSinceItsCopy) {
    auto t = Paper(10, 10);
    PixelBlock changed;
    // A renderer that took the texture at this version.
    t->TookDrawnPixels();
    const unsigned held = t->Version();
    ASSERT_TRUE(t->DrawnChangesSince(held, &changed));
    EXPECT_TRUE(changed.Empty());
    // Two paints applied between two frames: one block holding both.
    t->SetPixel32(1, 1, kPaint);
    t->Apply();
    t->SetPixel32(4, 7, kPaint);
    t->Apply();
    ASSERT_TRUE(t->DrawnChangesSince(held, &changed));
    EXPECT_EQ(changed, (PixelBlock{1, 1, 5, 8}));
    // Written but not applied is not drawn, so not changed.
    t->SetPixel32(9, 9, kPaint);
    ASSERT_TRUE(t->DrawnChangesSince(held, &changed));
    EXPECT_EQ(changed, (PixelBlock{1, 1, 5, 8}));
    // Another renderer's copy of an older state cannot be brought up to date in part.
    EXPECT_FALSE(t->DrawnChangesSince(held - 1, &changed));
    t->TookDrawnPixels();
    EXPECT_FALSE(t->DrawnChangesSince(held, &changed));
    ASSERT_TRUE(t->DrawnChangesSince(t->Version(), &changed));
    EXPECT_TRUE(changed.Empty());
}

// 100x100 screen pixels over a 10x10 world: a 100x100 picture at 10 pixels per unit
// covers the screen one texture pixel per screen pixel.
void BuildPicture(std::shared_ptr<Texture2D> tex) {
    SceneMaker s;
    s.Camera(Color::black());
    auto sprite = Sprite::Create(tex, Rect(0, 0, 100, 100), {0.5f, 0.5f}, 10);
    s.Sprite("Picture", sprite);
}

TEST(Texture, PaintedPartsReachTheScreenOfARendererThatHoldsThePicture) {
    engine::testing::TestOptions o;
    o.Width = 100;
    o.Height = 100;
    TestApp app(o);
    auto tex = Paper(100, 100);
    tex->Filter = FilterMode::Point;
    SceneManager::Register("TexturePicture", [tex] { BuildPicture(tex); });
    app.LoadScene("TexturePicture");
    app.Step();
    auto backend = CreateSoftwareBackend(100, 100);
    Painter* painter = backend->GetPainter();
    ASSERT_NE(painter, nullptr);
    auto frame = [&] {
        backend->BeginFrame();
        RenderSystem::RenderScene(*painter);
        backend->Present();
        return ReadFrame(*backend);
    };
    auto near = [](Color32 a, Color32 b) {
        return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
    };
    RenderedFrame f = frame();
    ASSERT_FALSE(f.Empty());
    EXPECT_TRUE(near(f.At(50, 50), kPaper));
    // Two splats applied in one frame, far apart: both show, the rest stays paper.
    for (int y = 10; y < 20; ++y)
        for (int x = 5; x < 15; ++x) tex->SetPixel32(x, y, kPaint);
    tex->Apply();
    for (int y = 80; y < 90; ++y)
        for (int x = 70; x < 75; ++x) tex->SetPixel32(x, y, Color32{93, 114, 218, 255});
    tex->Apply();
    f = frame();
    EXPECT_TRUE(near(f.At(10, 15), kPaint));
    EXPECT_TRUE(near(f.At(72, 85), (Color32{93, 114, 218, 255})));
    EXPECT_TRUE(near(f.At(40, 50), kPaper));
    EXPECT_TRUE(near(f.At(72, 15), kPaper)) << "inside the changed block, not painted";
    // Painted but not applied: not on screen.
    for (int y = 48; y < 52; ++y)
        for (int x = 48; x < 52; ++x) tex->SetPixel32(x, y, kPaint);
    f = frame();
    EXPECT_TRUE(near(f.At(50, 50), kPaper));
    tex->Apply();
    f = frame();
    EXPECT_TRUE(near(f.At(50, 50), kPaint));
    // A whole new picture.
    tex->SetPixels32(std::vector<Color32>(100 * 100, Color32{20, 20, 20, 255}));
    tex->Apply();
    f = frame();
    EXPECT_TRUE(near(f.At(10, 15), (Color32{20, 20, 20, 255})));
    EXPECT_TRUE(near(f.At(99, 0), (Color32{20, 20, 20, 255})));
}

}  // namespace
