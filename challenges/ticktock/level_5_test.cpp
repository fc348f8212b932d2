// Block stacking (TickTock level 5) played through the series scene: the drop and its
// trim, perfect drops, a miss beside the tower, the sliding and its turns, the scroll from
// the sixth block on, the twentieth block's win and the clock.
#include "challenges/ticktock/level_5.h"

#include <gtest/gtest.h>

#include "challenges/testing/series_app.h"
#include "challenges/ticktock/scene.h"
#include "engine/time.h"

namespace {

using namespace challenges;
using challenges::testing::SeriesApp;
using Level5 = GameController_TickTockChallenge_Level_5;

constexpr engine::Vector2 kTap{0, 2};

Level5* OpenStacking(SeriesApp& app) {
    RegisterTickTockChallengeScene();
    app.OpenGame(kTickTockChallengeScene, framework::GameType::Challenge);
    if (!app.PickLevel(5)) return nullptr;
    return engine::FindObjectOfType<Level5>();
}

// The sliding block put at x, then dropped.
void DropAt(SeriesApp& app, Level5& l, float x) {
    engine::Vector2 p = l.CurrentBlock->AnchoredPosition();
    l.CurrentBlock->SetAnchoredPosition({x, p.y});
    app.TapWorld(kTap);
}

// Drops every block right over the one below until `count` are placed.
void StackTo(SeriesApp& app, Level5& l, int count) {
    while (l.BlockCount < count) {
        if (!l.IsCanTap) {
            app.Step();
            continue;
        }
        DropAt(app, l, l.LastPosX);
    }
}

int Count(const std::string& namePart) {
    int n = 0;
    for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>())
        if (t->gameObject()->name().find(namePart) != std::string::npos) ++n;
    return n;
}

TEST(BlockStacking, ADropIsTrimmedToItsOverlapAndTheCutPieceFallsOnItsSide) {
    struct Case {
        const char* Name;
        float X;
        float Width;   // what is left
        bool Perfect;  // a marker
        float PieceX;  // where the cut-off piece is
    };
    const Case cases[] = {
        {"right over it", 0, 360, true, 180},  // no piece to speak of, on the right
        {"five units right: still perfect", 5, 355, true, 2.5f + 177.5f + 2.5f},
        {"six units left", -6, 354, false, -3 - 177 - 3},
        {"far right", 200, 160, false, 100 + 80 + 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SeriesApp app;
        Level5* l = OpenStacking(app);
        ASSERT_NE(l, nullptr);
        DropAt(app, *l, c.X);
        EXPECT_FLOAT_EQ(l->LastWidth, c.Width);
        EXPECT_FLOAT_EQ(l->LastPosX, c.X / 2);
        EXPECT_FLOAT_EQ(l->LastPosY, -600);
        engine::RectTransform* placed = l->BlockList.front().Get();
        EXPECT_FLOAT_EQ(placed->AnchoredPosition().x, c.X / 2);
        EXPECT_FLOAT_EQ(placed->SizeDelta().x, c.Width);
        EXPECT_EQ(Count("Perfect"), c.Perfect ? 1 : 0);
        auto* piece = engine::FindObjectOfType<BlockEffect_TickTockChallenge_Level_5>();
        ASSERT_NE(piece, nullptr);
        EXPECT_FLOAT_EQ(piece->SelfRectTransform->SizeDelta().x, std::abs(c.X));
        EXPECT_NEAR(piece->transform()->LocalPosition().x, c.PieceX, 1e-3);
        // It falls 20 units and fades out in a quarter second.
        app.StepSeconds(0.3);
        EXPECT_NEAR(piece->transform()->LocalPosition().y, -620, 1e-3);
        EXPECT_NEAR(piece->BlockImage->GetColor().a, 0, 1e-3);
        EXPECT_EQ(l->BlockCount, 1);
        EXPECT_EQ(l->CountBlockText->GetText(), "1");
        // The next block comes in at once, one row up, as narrow as what is left.
        EXPECT_EQ(l->BlockList.size(), 2u);
        EXPECT_FLOAT_EQ(l->CurrentBlock->SizeDelta().x, c.Width);
        EXPECT_FALSE(l->HasEnded());
    }
}

// A block that misses the tower by its whole width loses and stays where it fell short.
TEST(BlockStacking, AnOverlapOfNothingLosesOnce) {
    SeriesApp app;
    Level5* l = OpenStacking(app);
    ASSERT_NE(l, nullptr);
    DropAt(app, *l, 360);
    EXPECT_TRUE(l->HasEnded());
    EXPECT_EQ(app.Results(), 1);
    EXPECT_EQ(app.LastResult(), "Lose");
    EXPECT_FALSE(l->CurrentBlock);
    EXPECT_EQ(l->BlockCount, 0);
    app.TapWorld(kTap);
    app.StepSeconds(1);
    EXPECT_EQ(app.Results(), 1);
}

// The block slides at 300 units a second, turns beyond ±400, and the next one goes on the
// way the last one went, wherever it comes in.
TEST(BlockStacking, BlocksSlideTurnAndKeepTheirPredecessorsDirection) {
    SeriesApp app;
    Level5* l = OpenStacking(app);
    ASSERT_NE(l, nullptr);
    const float start = l->CurrentBlock->AnchoredPosition().x;
    EXPECT_NEAR(std::abs(start), 290, 10) << "it comes in at one side and has slid a frame";
    l->CurrentBlock->SetAnchoredPosition({0, -600});
    l->Ratio = -1;
    app.StepSeconds(1);
    EXPECT_NEAR(l->CurrentBlock->AnchoredPosition().x, -300, 6);
    app.StepSeconds(0.5);
    EXPECT_EQ(l->Ratio, 1) << "turned beyond -400";
    const float turnedAt = l->CurrentBlock->AnchoredPosition().x;
    EXPECT_GT(turnedAt, -410);
    DropAt(app, *l, 0);
    EXPECT_EQ(l->Ratio, 1);
    const float x0 = l->CurrentBlock->AnchoredPosition().x;
    app.Step();
    EXPECT_GT(l->CurrentBlock->AnchoredPosition().x, x0);
}

// The first six blocks follow one another at once; from the sixth on the tower scrolls
// down for a quarter second after a quarter-second pause, taps are ignored meanwhile, and
// the next block comes in above the new top.
TEST(BlockStacking, FromTheSixthBlockTheTowerScrollsBeforeEachNewBlock) {
    SeriesApp app;
    Level5* l = OpenStacking(app);
    ASSERT_NE(l, nullptr);
    for (int i = 1; i <= 5; ++i) {
        DropAt(app, *l, l->LastPosX);
        EXPECT_TRUE(l->IsCanTap) << i;
        EXPECT_EQ(l->BlockList.size(), static_cast<size_t>(i + 1));
    }
    DropAt(app, *l, l->LastPosX);
    EXPECT_EQ(l->BlockCount, 6);
    EXPECT_FALSE(l->IsCanTap);
    EXPECT_EQ(l->BlockList.size(), 6u) << "no new block during the scroll";
    const float topBefore = l->BlockList.back()->AnchoredPosition().y;
    app.TapWorld(kTap);
    EXPECT_EQ(l->BlockCount, 6) << "a tap during the scroll is ignored";
    app.StepSeconds(0.6);
    EXPECT_TRUE(l->IsCanTap);
    ASSERT_EQ(l->BlockList.size(), 7u);
    const float drop = topBefore - l->BlockList[5]->AnchoredPosition().y;
    EXPECT_NEAR(drop, 75, 6);
    EXPECT_FLOAT_EQ(l->LastPosY, l->BlockList[5]->AnchoredPosition().y);
    EXPECT_FLOAT_EQ(l->CurrentBlock->AnchoredPosition().y, l->LastPosY + 100);
    EXPECT_NEAR(l->FistBlock->SelfRectTransform->AnchoredPosition().y, -700 - drop, 1e-3);
}

// The twentieth block wins; the tower still scrolls once and one more block slides in,
// which no tap drops.
TEST(BlockStacking, TheTwentiethBlockWinsAndTapsAreNoLongerTaken) {
    SeriesApp app;
    Level5* l = OpenStacking(app);
    ASSERT_NE(l, nullptr);
    StackTo(app, *l, 20);
    EXPECT_TRUE(l->HasEnded());
    EXPECT_EQ(app.LastResult(), "Win");
    EXPECT_EQ(l->CountBlockText->GetText(), "20");
    app.StepSeconds(0.6);
    EXPECT_EQ(l->BlockList.size(), 21u);
    app.TapWorld(kTap);
    app.StepSeconds(0.6);
    EXPECT_EQ(l->BlockCount, 20);
    EXPECT_EQ(app.Results(), 1);
    EXPECT_TRUE(app.PopupOffers("NextLevelButton"));
}

// The clock shows 49 as play starts, counts down in whole seconds and loses at 50.
TEST(BlockStacking, TheClockLosesFiftySecondsAfterTheStart) {
    SeriesApp app;
    Level5* l = OpenStacking(app);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->TimeText->GetText(), "00:49");
    const double start = engine::Time::NowPrecise() - engine::Time::DeltaTime();
    auto at = [&](double t) {
        while (engine::Time::NowPrecise() + 1e-9 < start + t) app.Step();
    };
    at(39.5);
    EXPECT_EQ(l->TimeText->GetText(), "00:10");
    at(40.5);
    EXPECT_EQ(l->TimeText->GetText(), "00:09");
    at(49.5);
    EXPECT_EQ(l->TimeText->GetText(), "00:00");
    EXPECT_FALSE(l->HasEnded());
    at(50.2);
    EXPECT_TRUE(l->HasEnded());
    EXPECT_EQ(app.LastResult(), "Lose");
}

}  // namespace
