// Slicing (TickTock level 1) played through the series scene: the set-up of each copy, taps
// that cut the picture at the blade and count, the knife's travel and chop, the clock, a win
// in the last second, and cuts that would fall beside the picture.
#include "challenges/ticktock/level_1.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <set>

#include "challenges/testing/series_app.h"
#include "challenges/ticktock/scene.h"
#include "engine/camera.h"
#include "engine/time.h"

namespace {

using namespace challenges;
using challenges::testing::kLoader;
using challenges::testing::kPlayButton;
using challenges::testing::SeriesApp;

constexpr engine::Vector2 kTap{0, -2};  // on the play area, below the picture

// A picture as wide as the cucumber, opaque in every pixel, each column told apart by its
// colour: every cut and slide can be read off it exactly.
engine::SpritePtr TestPicture() {
    static engine::SpritePtr sprite = [] {
        auto tex = std::make_shared<engine::Texture2D>(840, 6);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 840; ++x)
                tex->SetPixel(
                    x, y,
                    engine::Color32(static_cast<uint8_t>(x % 256), static_cast<uint8_t>(x / 256),
                                    static_cast<uint8_t>(40 * y), 255)
                        .ToColor());
        tex->Apply();
        return engine::Sprite::Create(tex, engine::Rect(0, 0, 840, 6));
    }();
    return sprite;
}

// The series scene with slicing its only level; `configure` sets scene values of the copy
// before it sets itself up (by default the test picture). Steps until play starts.
TikTokChallenge_Level_1* OpenSlicing(
    SeriesApp& app, const std::function<void(TikTokChallenge_Level_1&)>& configure = {}) {
    RegisterTickTockChallengeScene();
    app.OpenGame(kTickTockChallengeScene, framework::GameType::Challenge);
    app.Find<TickTockChallenge_LevelLoader>(kLoader)->TotalLevel = 1;
    if (!app.ClickButton(kPlayButton)) return nullptr;
    auto* level = engine::FindObjectOfType<TikTokChallenge_Level_1>();
    if (!level) return nullptr;
    if (configure)
        configure(*level);
    else
        level->CucumberImage->SetSprite(TestPicture());
    return app.WaitForPlay(0) ? level : nullptr;
}

// The columns whose alpha is 0 in every row.
std::set<int> Gap(const TikTokChallenge_Level_1& l) {
    std::set<int> cols;
    const int w = l.BackgroundTextureWidth;
    for (int x = 0; x < w; ++x) {
        bool clear = true;
        for (int y = 0; y < l.BackgroundTextureHeight && clear; ++y)
            clear = l.BackgroundPixels[static_cast<size_t>((x + y * w) * 4 + 3)] == 0;
        if (clear) cols.insert(x);
    }
    return cols;
}

// The column a pixel of the test picture came from.
int SourceColumn(const TikTokChallenge_Level_1& l, int x, int y) {
    const size_t at = static_cast<size_t>((x + y * l.BackgroundTextureWidth) * 4);
    return l.BackgroundPixels[at] + 256 * l.BackgroundPixels[at + 1];
}

// Steps until the game clock reads `t` seconds.
void StepTo(SeriesApp& app, double t) {
    while (engine::Time::NowPrecise() + 1e-9 < t) app.Step();
}

float ScreenX(engine::Transform* t) {
    return engine::Camera::Main()->WorldToScreenPoint(t->Position()).x;
}

TEST(Slicing, EveryCopySetsItselfUpFromTheUncutPictureWithANewSliceCount) {
    std::set<int> counts;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        engine::testing::TestOptions o;
        o.Seed = seed;
        SeriesApp app(o);
        auto* l = OpenSlicing(app, [](TikTokChallenge_Level_1&) {});
        ASSERT_NE(l, nullptr);
        EXPECT_GE(l->SlicesRequire, 60);
        EXPECT_LE(l->SlicesRequire, 90);
        counts.insert(l->SlicesRequire);
        EXPECT_EQ(l->SlicesRequireText->GetText(),
                  "Slices require: " + std::to_string(l->SlicesRequire));
        EXPECT_EQ(l->SlicesPlayerText->GetText(), "0");
        EXPECT_EQ(l->TimeText->GetText(), "00:25");
        EXPECT_EQ(l->BackgroundTextureWidth, 840);
        EXPECT_NE(l->CucumberImage->GetSprite()->Texture, CucumberPicture()->Texture)
            << "a working copy";
        EXPECT_NEAR(l->Velocity, (840 - 80 - 270) / 25.0f, 1e-4);
        const auto& picture = CucumberPicture()->Texture->RawPixels();
        EXPECT_EQ(
            std::memcmp(l->BackgroundPixels.data(), picture.data(), l->BackgroundPixels.size()), 0);
    }
    EXPECT_GT(counts.size(), 1u);
}

// The gap opens where the blade is, and the part left of it slides a pixel away: what a
// player sees of a chop.
TEST(Slicing, ATapCutsAThreePixelGapAtTheBladeAndTheCutPartSlidesAPixelLeft) {
    SeriesApp app;
    auto* l = OpenSlicing(app);
    ASSERT_NE(l, nullptr);
    app.StepSeconds(2);
    const float bladeX = ScreenX(
        app.Find("ChallengeFrame/LevelLoader/TikTokChallenge_Level_1/Board/KnifeHolder/Knife/Blade")
            ->transform());
    app.TapWorld(kTap);
    EXPECT_EQ(l->SlicesPlayer, 1);
    EXPECT_EQ(l->SlicesPlayerText->GetText(), "1");
    const std::set<int> gap = Gap(*l);
    ASSERT_EQ(gap.size(), 3u);
    const int first = *gap.begin();
    EXPECT_EQ(*gap.rbegin(), first + 2);
    // The picture lies centred at one canvas unit (here one screen pixel) per pixel.
    const float pictureLeft = 540 - 420;
    EXPECT_NEAR(pictureLeft + *gap.rbegin() + 1, bladeX, 1.0f)
        << "the gap's right edge at the blade";
    for (int y : {0, 5}) {
        for (int x : {0, 100, first - 1}) EXPECT_EQ(SourceColumn(*l, x, y), x + 1) << x;
        for (int x : {first, first + 2}) EXPECT_EQ(SourceColumn(*l, x, y), x) << "colour kept";
        for (int x : {first + 3, 839}) EXPECT_EQ(SourceColumn(*l, x, y), x) << x;
    }
    // What is drawn is the cut copy.
    EXPECT_EQ(l->BackgroundTexture2D->AppliedPixels()[static_cast<size_t>(first + 1)].a, 0);
}

TEST(Slicing, TapsBeforePlayDoNothingAndATapDuringAChopStartsItAgain) {
    SeriesApp app;
    RegisterTickTockChallengeScene();
    app.OpenGame(kTickTockChallengeScene, framework::GameType::Challenge);
    app.Find<TickTockChallenge_LevelLoader>(kLoader)->TotalLevel = 1;
    ASSERT_TRUE(app.ClickButton(kPlayButton));
    engine::FindObjectOfType<TikTokChallenge_Level_1>()->CucumberImage->SetSprite(TestPicture());
    for (double at : {1.0, 3.0}) {
        StepTo(app, at);
        app.TapWorld(kTap);
    }
    auto* l = engine::FindObjectOfType<TikTokChallenge_Level_1>();
    ASSERT_TRUE(app.WaitForPlay(0));
    EXPECT_EQ(l->SlicesPlayer, 0);
    EXPECT_TRUE(Gap(*l).empty());

    engine::RectTransform* knife = l->KnifeRectTransform;
    app.Touch(5).DownWorld(kTap);
    app.Step(3);
    EXPECT_LT(knife->LocalPosition().y, -100);
    app.Touch(5).Up();
    app.Step();
    app.Touch(5).DownWorld(kTap);
    app.Step();
    const float restarted = knife->LocalPosition().y;
    EXPECT_GT(restarted, -110) << "the chop starts again from the top";
    EXPECT_EQ(l->SlicesPlayer, 2);
    app.Touch(5).Up();
    app.StepSeconds(0.15);
    EXPECT_FALSE(l->KnifeTween.IsActive());
    EXPECT_NEAR(knife->LocalPosition().y, 0, 1e-3);
}

TEST(Slicing, TheHolderStopsAtItsRightLimitAndTapsThereStillCutAndCount) {
    SeriesApp app;
    auto* l = OpenSlicing(app);
    ASSERT_NE(l, nullptr);
    l->Velocity = 400;  // a quick run to the end
    const float limit = 420 - l->DeltaX - TikTokChallenge_Level_1::kBladeOffset;
    app.StepSeconds(1.5);
    const float x = l->KnifeParentRectTransform->AnchoredPosition().x;
    EXPECT_EQ(x, limit);
    app.StepSeconds(1);
    EXPECT_EQ(l->KnifeParentRectTransform->AnchoredPosition().x, x);
    app.TapWorld(kTap);
    EXPECT_EQ(l->SlicesPlayer, 1);
    const std::set<int> gap = Gap(*l);
    ASSERT_EQ(gap.size(), 3u);
    EXPECT_EQ(*gap.rbegin(), 799);  // the last column the travel reaches: W - DeltaX - 1
}

TEST(Slicing, TheClockCountsWholeSecondsAndTheLevelIsLostAtZero) {
    struct Case {
        int Total;
        const char* AtStart;
        std::vector<std::pair<double, const char*>> Shown;  // seconds into play, the clock
        double LostAt;
    };
    const Case cases[] = {
        {25,
         "00:25",
         {{0.5, "00:25"}, {1.05, "00:24"}, {15.05, "00:10"}, {16.05, "00:09"}, {24.05, "00:01"}},
         25},
        {60, "00:60", {{1.05, "00:59"}, {50.05, "00:10"}}, 60},
        {0, "00:0", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Total);
        SeriesApp app;
        auto* l = OpenSlicing(app, [&](TikTokChallenge_Level_1& level) {
            level.TotalTime = c.Total;
            level.CucumberImage->SetSprite(TestPicture());
        });
        ASSERT_NE(l, nullptr);
        const double start = app.Hub().Last("OnNewGame")->GameTime;
        if (c.Total > 0) {
            EXPECT_EQ(l->TimeText->GetText(), c.AtStart);
            EXPECT_EQ(app.Hub().Count("OnGameOver_SinglePlayer"), 0);
        }
        for (const auto& [at, text] : c.Shown) {
            StepTo(app, start + at);
            EXPECT_EQ(l->TimeText->GetText(), text) << at;
        }
        ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnGameOver_SinglePlayer") > 0; },
                                  c.Total + 2));
        EXPECT_NEAR(app.Hub().Last("OnGameOver_SinglePlayer")->GameTime - start, c.LostAt, 0.05);
        EXPECT_EQ(app.Hub().Last("OnGameOver_SinglePlayer")->Args, "Lose");
        EXPECT_FALSE(l->CanTouch);
    }
}

TEST(Slicing, AWinInTheLastSecondStaysTheOneResult) {
    SeriesApp app;
    auto* l = OpenSlicing(app);
    ASSERT_NE(l, nullptr);
    const double start = app.Hub().Last("OnNewGame")->GameTime;
    while (l->SlicesPlayer < l->SlicesRequire - 1) app.TapWorld(kTap);
    StepTo(app, start + 24.6);
    EXPECT_EQ(l->TimeText->GetText(), "00:01");
    app.TapWorld(kTap);
    EXPECT_TRUE(l->IsWin);
    const float x = l->KnifeParentRectTransform->AnchoredPosition().x;
    app.StepSeconds(2);
    ASSERT_EQ(app.Hub().Count("OnGameOver_SinglePlayer"), 1);
    EXPECT_EQ(app.Hub().Last("OnGameOver_SinglePlayer")->Args, "Win");
    EXPECT_EQ(l->TimeText->GetText(), "00:01");
    EXPECT_EQ(l->KnifeParentRectTransform->AnchoredPosition().x, x) << "the knife stops";
    EXPECT_TRUE(app.PopupOffers("NextLevelButton"));
    app.TapWorld(kTap);
    EXPECT_EQ(l->SlicesPlayer, l->SlicesRequire);
}

// A layout, canvas or screen other than the one the level was made for can put the blade
// beside the picture: the columns a cut would touch outside it are left alone.
TEST(Slicing, ACutBesideThePictureWritesOnlyInsideIt) {
    struct Case {
        const char* Name;
        int LastColumn;          // where the cut's last column c - 1 falls (kNan: no number)
        bool Shifted;            // the picture slid a pixel
        std::vector<int> Clear;  // the columns it made transparent
    };
    constexpr int kFarRight = 100000, kFarLeft = -100000, kNan = 1 << 30;
    const Case cases[] = {
        {"far right", kFarRight, true, {}},
        {"one past its last column", 840, true, {838, 839}},
        {"its first two columns", 1, false, {0, 1}},
        {"far left", kFarLeft, false, {}},
        {"not a number", kNan, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SeriesApp app;
        auto* l = OpenSlicing(app);
        ASSERT_NE(l, nullptr);
        const int w = l->BackgroundTextureWidth;
        ASSERT_EQ(w, 840);
        const float perWorld = CanvasUnitsPerWorldX(l->CanvasWidth);
        // v (the holder in picture pixels) with trunc(v) + 135 - 1 = LastColumn.
        const float whole =
            static_cast<float>(c.LastColumn) + 1 - TikTokChallenge_Level_1::kBladeOffset;
        const float v = whole + (whole >= 0 ? 0.5f : -0.5f);
        const float knifeX = c.LastColumn == kNan ? std::nanf("") : (v - w / 2.0f) / perWorld;
        const size_t size = l->BackgroundPixels.size();
        l->Cut(knifeX);
        const std::set<int> gap = Gap(*l);
        EXPECT_EQ(std::vector<int>(gap.begin(), gap.end()), c.Clear);
        EXPECT_EQ(SourceColumn(*l, w / 2, 3), w / 2 + (c.Shifted ? 1 : 0));
        EXPECT_EQ(l->BackgroundPixels.size(), size);
    }
}

}  // namespace
