// The paint surface: which columns a screen shows, what 100 % is, where a splat lands,
// what it may paint and how the percentage is counted.
#include <gtest/gtest.h>

#include "engine/scene_builder.h"
#include "framework/custom_event_manager.h"
#include "games/fight/paintfight/test_util.h"

namespace games {
namespace {

using engine::Color32;
using engine::Vector2;
using engine::Vector2Int;
using framework::SideEnum;
using framework::testing::GameTestApp;
using testing::Block;

const Color32 kPlain{40, 44, 60, 255};
const Color32 kRedPaint{232, 108, 89, 255};
const Color32 kBluePaint{93, 114, 218, 255};

// The manager and a surface over a plain W x H picture, with 200 x 100 block splats.
struct SurfaceApp : GameTestApp {
    SurfaceApp(int screenW, int screenH, int W, int H)
        : GameTestApp(testing::TwoPlayerGameApp::Options(1, screenW, screenH)) {
        engine::SceneManager::Register("PaintFightSurface", [W, H] {
            engine::SceneMaker s;
            s.Camera();
            s.Object("PaintFight_GameManager")->AddComponent<PaintFight_GameManager>();
            auto picture = std::make_shared<engine::Texture2D>(W, H);
            picture->SetPixels32(std::vector<Color32>(static_cast<size_t>(W * H), kPlain));
            picture->Apply();
            auto shape = std::make_shared<engine::Texture2D>(200, 100);
            shape->Apply();  // opaque white
            engine::GameObject* go =
                s.Sprite("Background",
                         engine::Sprite::Create(picture, engine::Rect(0, 0, float(W), float(H))));
            auto* bg = go->AddComponent<PaintFight_Background>();
            bg->SelfSpriteRenderer = go->GetComponent<engine::SpriteRenderer>();
            bg->RedPaintSprite = bg->BluePaintSprite =
                engine::Sprite::Create(shape, engine::Rect(0, 0, 200, 100));
        });
        OpenGame("PaintFightSurface");
    }
    PaintFight_Background* Bg() { return Find<PaintFight_Background>("Background"); }
    Color32 Pixel(int x, int y) { return Bg()->BackgroundTexture2D->GetPixel32(x, y); }
    void Paint(SideEnum side, Vector2 hit) {
        PaintFight_GameManager::Instance()->OnPaint.Raise(side, hit);
    }
};

struct ColumnsCase {
    const char* Name;
    int ScreenW, ScreenH, W, H;
    int Min, Max, Total;
};
void PrintTo(const ColumnsCase& c, std::ostream* os) {
    *os << c.Name;
}
class PaintColumns : public ::testing::TestWithParam<ColumnsCase> {};

TEST_P(PaintColumns, TheScreensColumnsAndTheirHundredPercent) {
    const ColumnsCase& c = GetParam();
    SurfaceApp app(c.ScreenW, c.ScreenH, c.W, c.H);
    PaintFight_Background* bg = app.Bg();
    EXPECT_EQ(bg->MinXPixel, c.Min);
    EXPECT_EQ(bg->MaxXPixel, c.Max);
    EXPECT_EQ(bg->TotalRedPixel, c.Total);
    EXPECT_EQ(bg->TotalBluePixel, c.Total);
    // The splat shapes were reduced to their opaque pixels, columns outer.
    ASSERT_EQ(bg->RedPaintPixelList.size(), 20000u);
    EXPECT_EQ(bg->RedPaintPixelList[1], Vector2Int(0, 1));
    EXPECT_EQ(bg->RedPaintPixelList[100], Vector2Int(1, 0));
    // The drawn picture is the source until the first splat.
    EXPECT_EQ(bg->BackgroundTexture2D->AppliedPixels()[0], kPlain);
}

INSTANTIATE_TEST_SUITE_P(
    PaintFight, PaintColumns,
    ::testing::Values(ColumnsCase{"TallPicture", 1080, 1920, 1200, 1920, 60, 1140, 1036800},
                      ColumnsCase{"ScenePicture", 1080, 1920, 800, 1000, 119, 681, 281000},
                      // Wider than the picture: the columns stop at its edges.
                      ColumnsCase{"WideScreen", 1920, 1080, 800, 1000, 0, 800, 400000},
                      ColumnsCase{"JustAsWide", 800, 1000, 800, 1000, 0, 800, 400000}),
    [](const auto& info) { return std::string(info.param.Name); });

// The first n pixels of a half, row by row across `width` columns.
std::vector<Vector2Int> FirstPixels(int n, int width) {
    std::vector<Vector2Int> list;
    for (int i = 0; i < n; ++i) list.push_back({i % width, i / width});
    return list;
}

TEST(PaintFightSurface, ThePercentageIsCutTowardZeroAndAHundredWinsAtOnce) {
    SurfaceApp app(1080, 1920, 1200, 1920);
    PaintFight_Background* bg = app.Bg();
    auto* gm = PaintFight_GameManager::Instance();
    struct Case {
        int Painted;  // the first pixels of the top half, in the visible columns
        int Score;
    };
    // Each case paints again over the pixels of the one before: only new ones count.
    for (Case c : {Case{10367, 0}, Case{10368, 1}, Case{10368, 1}, Case{518400, 50},
                   Case{1036799, 99}, Case{1036800, 100}}) {
        bg->RedPaintPixelList = FirstPixels(c.Painted, 1080);
        // Bottom-left pixel at (60, 960): the first visible column, the top half's first row.
        app.Paint(SideEnum::Red, {-5.4f, 0});
        EXPECT_EQ(bg->SumRedPixel, c.Painted);
        EXPECT_EQ(gm->RedScores, c.Score) << c.Painted;
        EXPECT_EQ(app.Hub().Count("OnGameOver"), c.Score == 100 ? 1 : 0) << c.Painted;
    }
    EXPECT_EQ(app.Hub().Last("OnGameOver")->Args, "Red");
    EXPECT_EQ(app.Hub().Last("OnSetScore")->Args, "100 0");
    // A splat that lands after the end still paints and reaches the score line, but no
    // second result comes.
    bg->BluePaintPixelList = FirstPixels(20736, 1080);
    app.Paint(SideEnum::Blue, {-3.4f, -8.6f});  // the block from pixel (60, 0)
    EXPECT_EQ(app.Hub().Last("OnSetScore")->Args, "100 2");
    EXPECT_EQ(app.Hub().Count("OnGameOver"), 1);
}

TEST(PaintFightSurface, WhereASplatLandsAndWhatItMayPaint) {
    // A 400 x 400 picture on a square screen: every column shows, the middle row is 200.
    SurfaceApp app(1000, 1000, 400, 400);
    PaintFight_Background* bg = app.Bg();
    bg->RedPaintPixelList = Block(10, 10);
    // Red at the centre: its bottom-left pixel on (200, 200), the top half's first row.
    app.Paint(SideEnum::Red, {0, 0});
    EXPECT_EQ(app.Pixel(200, 200), kRedPaint);
    EXPECT_EQ(app.Pixel(209, 209), kRedPaint);
    EXPECT_EQ(app.Pixel(199, 200), kPlain);
    EXPECT_EQ(app.Pixel(200, 199), kPlain);
    EXPECT_EQ(bg->SumRedPixel, 100);
    // Blue at the centre: its 200 x 100 shape's top-right pixel on (199, 199), the
    // bottom half's last row.
    app.Paint(SideEnum::Blue, {0, 0});
    EXPECT_EQ(app.Pixel(199, 199), kBluePaint);
    EXPECT_EQ(app.Pixel(0, 100), kBluePaint);
    EXPECT_EQ(app.Pixel(200, 199), kPlain);
    EXPECT_EQ(app.Pixel(199, 200), kPlain);
    EXPECT_EQ(app.Pixel(0, 99), kPlain);
    EXPECT_EQ(bg->SumBluePixel, 20000);
    // A splat over the middle line paints only its own side's part.
    app.Paint(SideEnum::Red, {1, -0.05f});  // rows 195..204 at columns 300..309
    EXPECT_EQ(app.Pixel(300, 204), kRedPaint);
    EXPECT_EQ(app.Pixel(300, 199), kPlain);
    EXPECT_EQ(bg->SumRedPixel, 150);
    // Beyond the picture's edge nothing is written; the rest of the splat paints.
    app.Paint(SideEnum::Red, {1.95f, 1});  // columns 395..404
    EXPECT_EQ(app.Pixel(399, 305), kRedPaint);
    EXPECT_EQ(bg->SumRedPixel, 200);
    // Over its own colour a splat adds nothing.
    app.Paint(SideEnum::Red, {0, 0});
    EXPECT_EQ(bg->SumRedPixel, 200);
    // What is drawn follows each splat.
    EXPECT_TRUE(bg->BackgroundTexture2D->AppliedPixels() == bg->BackgroundTexture2D->RawPixels());
    // A side that is neither paints nothing.
    app.Paint(SideEnum::None, {0, 0.5f});
    EXPECT_EQ(bg->SumRedPixel, 200);
    EXPECT_EQ(bg->SumBluePixel, 20000);
}

TEST(PaintFightSurface, OnAWideScreenEveryColumnCountsAndAHundredIsReachable) {
    SurfaceApp app(1920, 1080, 800, 1000);
    PaintFight_Background* bg = app.Bg();
    bg->BluePaintPixelList = Block(800, 500);
    // A hit at (-2, -4) with the 200 x 100 shape: the block starts at pixel (0, 0).
    app.Paint(SideEnum::Blue, {-2, -4});
    EXPECT_EQ(bg->SumBluePixel, 400000);
    EXPECT_EQ(PaintFight_GameManager::Instance()->BlueScores, 100);
    EXPECT_EQ(app.Hub().Last("OnGameOver")->Args, "Blue");
    EXPECT_EQ(app.Pixel(0, 0), kBluePaint);
    EXPECT_EQ(app.Pixel(799, 499), kBluePaint);
    EXPECT_EQ(app.Pixel(799, 500), kPlain);
}

}  // namespace
}  // namespace games
