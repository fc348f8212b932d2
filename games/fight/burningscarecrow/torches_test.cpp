// BurningScareCrow's torches as players swipe them: only the end of a swipe sets the
// direction and never the speed, taps and swipes at the wrong time throw nothing, and
// the referee's edge, meeting and return.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/time.h"
#include "games/fight/burningscarecrow/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using testing::BurningScareCrowApp;

// A slow long swipe and a quick short one in the same direction fly alike; a swipe
// that turns at its end flies the way it ended.
TEST(BurningScareCrowTorch, OnlyTheEndOfTheSwipeCounts) {
    struct Case {
        const char* What;
        std::vector<Vector2> Path;  // world points, one a frame after the landing
        Vector2 Flies;              // the direction it should fly, or zero (no throw)
    };
    const Vector2 o{0.4f, -3.4f};
    const std::vector<Case> cases = {
        {"a tap", {o, o, o}, {0, 0}},
        {"back where it began", {o + Vector2(0.3f, 0.4f), o + Vector2(0.6f, 0.8f), o + Vector2(0.3f, 0.4f), o},
         {0, 0}},
        {"a quick flick from its first sample", {o + Vector2(0.1f, 0.3f), o + Vector2(0.2f, 0.6f)},
         Vector2(0.2f, 0.6f).Normalized()},
        {"a slow long swipe", {o + Vector2(0, 0.1f), o + Vector2(0, 0.2f), o + Vector2(0, 0.3f),
                               o + Vector2(0, 0.4f), o + Vector2(0, 0.5f), o + Vector2(0, 0.6f),
                               o + Vector2(0, 0.7f), o + Vector2(0, 0.8f), o + Vector2(0, 0.9f),
                               o + Vector2(0, 1.0f)},
         {0, 1}},
        // Up for a while, then sideways for the last eight frames (over 0.1 s).
        {"a swipe that turns at its end",
         {o + Vector2(0, 0.3f), o + Vector2(0, 0.6f), o + Vector2(0, 0.9f), o + Vector2(0.1f, 0.9f),
          o + Vector2(0.2f, 0.9f), o + Vector2(0.3f, 0.9f), o + Vector2(0.4f, 0.9f), o + Vector2(0.5f, 0.9f),
          o + Vector2(0.6f, 0.9f), o + Vector2(0.7f, 0.9f), o + Vector2(0.8f, 0.9f)},
         {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        BurningScareCrowApp app;
        ASSERT_TRUE(app.StartPvp());
        auto* torch = app.RedTorch();
        app.Touch(1).DownWorld(o);
        app.Step();
        for (Vector2 p : c.Path) {
            app.Touch(1).MoveToWorld(p);
            app.Step();
        }
        app.Touch(1).Up();
        app.Step();
        if (c.Flies == Vector2(0, 0)) {
            EXPECT_FALSE(torch->IsMove);
            EXPECT_TRUE(torch->IsCanControll) << "still ready";
            EXPECT_EQ(app.CountSound("BurningScareCrow_Throw"), 0);
            continue;
        }
        ASSERT_TRUE(torch->IsMove);
        EXPECT_NEAR(torch->Direction.x, c.Flies.x, 0.02f);
        EXPECT_NEAR(torch->Direction.y, c.Flies.y, 0.02f);
        const engine::Vector3 a = torch->transform()->LocalPosition();
        app.Step(6);
        const engine::Vector3 b = torch->transform()->LocalPosition();
        EXPECT_NEAR(Vector2(b.x - a.x, b.y - a.y).Magnitude(), torch->Speed * 6 / 60, 1) << "its own speed";
        EXPECT_EQ(app.CountSound("BurningScareCrow_Throw"), 1);
    }
}

// A release while the torch flies, is hidden or is back for less than 0.1 s throws
// nothing; a finger put down during the flight adds to the last swipe's samples.
TEST(BurningScareCrowTorch, SwipesAtTheWrongTimeThrowNothing) {
    BurningScareCrowApp app;
    ASSERT_TRUE(app.StartPvp());
    auto* torch = app.RedTorch();
    app.Swipe(1, {-1.5f, -3.4f}, {-1, 0.2f});  // off to the left edge
    ASSERT_TRUE(torch->IsMove);
    const size_t samples = torch->TouchDataList.size();
    const Vector2 dir = torch->Direction;
    app.Swipe(1, {0.5f, -3.4f}, {1, 1});
    EXPECT_EQ(torch->Direction, dir) << "flying: no new throw";
    // Down while it flies, moving on once it is hidden.
    app.Touch(1).DownWorld({0.5f, -3.4f});
    app.Step();
    ASSERT_TRUE(app.StepUntil([&] { return !torch->gameObject()->ActiveSelf(); }, 2));
    app.Touch(1).MoveToWorld({0.5f, -2.4f});
    app.Step();
    EXPECT_GT(torch->TouchDataList.size(), samples) << "added to the last swipe";
    app.Touch(1).Up();
    app.Step();
    EXPECT_FALSE(torch->IsMove) << "hidden: no throw";
    // Back at its start place: not ready for 0.1 s.
    ASSERT_TRUE(app.StepUntil([&] { return torch->gameObject()->ActiveSelf(); }, 2));
    app.Swipe(1, {0.5f, -3.4f}, {0.3f, 1}, 1.5f, 2);
    EXPECT_FALSE(torch->IsMove) << "back for less than 0.1 s";
    app.StepSeconds(0.1);
    app.Swipe(1, {0.5f, -3.4f}, {0.3f, 1});
    EXPECT_TRUE(torch->IsMove);
}

// The referee: two torches that meet both go out, even against one resting at its
// start place or hidden where it vanished; while the red torch is off the screen the
// blue one is not looked at; after the end torches fly out but are never ready again.
TEST(BurningScareCrowTorch, TheRefereeOfTheTwoTorches) {
    {
        BurningScareCrowApp app;
        ASSERT_TRUE(app.StartPvp());
        // Straight up the middle into the blue torch resting at its start place.
        app.Swipe(1, {0, -3.4f}, {0, 1});
        ASSERT_TRUE(app.StepUntil([&] { return !app.RedTorch()->gameObject()->ActiveSelf(); }, 2));
        EXPECT_FALSE(app.BlueTorch()->gameObject()->ActiveSelf());
        EXPECT_EQ(app.CountSound("BurningScareCrow_Meet"), 1);
        EXPECT_EQ(app.Gm()->RedScore + app.Gm()->BlueScore, 0);
        // Both come back a second later.
        app.StepSeconds(1.05);
        EXPECT_TRUE(app.RedTorch()->gameObject()->ActiveSelf());
        EXPECT_TRUE(app.BlueTorch()->gameObject()->ActiveSelf());
    }
    {
        BurningScareCrowApp app;
        ASSERT_TRUE(app.StartPvp());
        // Blue burns a red scarecrow; hidden there, its torch still counts: red's throw
        // down through that place goes out.
        app.ThrowAt(false, app.Crow(true, 1));
        ASSERT_TRUE(app.StepUntil([&] { return app.Crow(true, 1)->IsBurned; }, 2));
        const Vector2 ghost = app.At(app.BlueTorch());
        app.Swipe(1, {0.2f, -3.3f}, ghost - app.At(app.RedTorch()), 0.6f, 4);
        ASSERT_TRUE(app.RedTorch()->IsMove);
        ASSERT_TRUE(app.StepUntil([&] { return !app.RedTorch()->IsMove; }, 1));
        EXPECT_EQ(app.CountSound("BurningScareCrow_Meet"), 1);
    }
    {
        BurningScareCrowApp app;
        ASSERT_TRUE(app.StartPvp());
        // Red off the left edge; blue thrown off the right edge meanwhile stays out there
        // (no edge test for it) until red is back.
        app.Swipe(1, {-0.5f, -3.4f}, {-1, 0.1f});
        ASSERT_TRUE(app.StepUntil([&] { return !app.RedTorch()->gameObject()->ActiveSelf(); }, 2));
        app.Swipe(2, {0.5f, 3.4f}, {1, 0.05f});
        app.StepSeconds(0.6);
        EXPECT_TRUE(app.BlueTorch()->gameObject()->ActiveSelf());
        EXPECT_GT(app.BlueTorch()->transform()->LocalPosition().x, app.Referee()->BorderWidth);
        ASSERT_TRUE(app.StepUntil([&] { return !app.BlueTorch()->gameObject()->ActiveSelf(); }, 1));
        EXPECT_TRUE(app.RedTorch()->gameObject()->ActiveSelf()) << "once red is back";
    }
    BurningScareCrowApp app;
    ASSERT_TRUE(app.StartPvp());
    app.Gm()->RedScore = app.Gm()->ScoreToWin - 1;
    app.ThrowAt(true, app.Crow(false, 0));
    // Blue's torch past the end of the red row, out by the side after red's burn ends it.
    app.Swipe(2, {0.5f, 3.4f}, {0.42f, -1});
    ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 2));
    ASSERT_TRUE(app.StepUntil([&] { return !app.BlueTorch()->gameObject()->ActiveSelf(); }, 2));
    app.StepSeconds(1.5);
    for (BurningScareCrow_ControllerScript* t : std::vector<BurningScareCrow_ControllerScript*>{
             app.RedTorch(), app.BlueTorch()}) {
        EXPECT_TRUE(t->gameObject()->ActiveSelf()) << "back at its place";
        EXPECT_FALSE(t->IsCanControll) << "but never ready again";
    }
    EXPECT_FALSE(app.BlueTorch()->IsStartGame);
}

// The screen's extents for the torches, by the screen's shape; a torch exactly on a
// border is outside.
TEST(BurningScareCrowTorch, ScreenExtentsByShape) {
    struct Case {
        int W, H;
        float Width, Height;
    };
    for (Case c : {Case{1080, 1920, 640, 1060}, Case{630, 1000, 640, 1060}, Case{700, 1000, 0.7f * 960 + 100, 1060},
                   Case{1000, 2000, 940, 1360}, Case{900, 2000, 940, 1360}}) {
        BurningScareCrowApp app(1, c.W, c.H);
        auto* referee = app.Referee();
        EXPECT_NEAR(referee->BorderWidth, c.Width, 0.01f) << c.W << "x" << c.H;
        EXPECT_NEAR(referee->BorderHeight, c.Height, 0.01f) << c.W << "x" << c.H;
        engine::Transform* t = app.RedTorch()->transform();
        t->SetLocalPosition({referee->BorderWidth, 0, 0});
        EXPECT_FALSE(referee->IsInSideScreen(t));
        t->SetLocalPosition({referee->BorderWidth - 1, referee->BorderHeight - 1, 0});
        EXPECT_TRUE(referee->IsInSideScreen(t));
    }
}

}  // namespace
}  // namespace games
