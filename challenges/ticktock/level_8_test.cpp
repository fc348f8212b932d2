// Path blocks (TickTock 8) played through the series scene: the blocks sent in the right
// order win, the wrong order or two at once crack one into another, the legs' times by
// the route's length, the tap's reach, the drawn line, a block already on its way, a route
// that cannot be followed, and the clock.
#include "challenges/ticktock/level_8.h"

#include <gtest/gtest.h>

#include <functional>

#include "challenges/testing/series_app.h"
#include "challenges/ticktock/scene.h"
#include "engine/scene_builder.h"
#include "engine/time.h"

namespace {

using namespace challenges;
using challenges::testing::SeriesApp;
using Level8 = TiktokChallenge_Level_8;
using Block8 = TiktokChallenge_Level_8_Block;

Level8* OpenPaths(SeriesApp& app, const std::function<void(Level8&)>& configure = {}) {
    RegisterTickTockChallengeScene();
    app.OpenGame(kTickTockChallengeScene, framework::GameType::Challenge);
    framework::Hub()->OnShowPanel.Raise(framework::PanelType::HardModeSelection);
    GameManager_TickTockChallenge::Instance()->OnSelectMiniGameFromScroll.Raise(8);
    auto* l = engine::FindObjectOfType<Level8>();
    if (!l) return nullptr;
    if (configure) configure(*l);
    return app.WaitForPlay(0) ? l : nullptr;
}

Block8* Named(Level8& l, const std::string& name) {
    for (Block8* b : l.BlockList)
        if (b->gameObject()->name() == name + "Block") return b;
    return nullptr;
}

engine::Vector2 At(Block8* b) {
    const engine::Vector3 p = b->transform()->Position();
    return {p.x, p.y};
}

void Send(SeriesApp& app, Block8* b) {
    app.TapWorld(At(b));
}

TEST(PathBlocks, BlocksSentInTheRightOrderWin) {
    SeriesApp app;
    Level8* l = OpenPaths(app);
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->BlockList.size(), 3u);
    for (const char* name : {"Red", "Blue", "Green"}) {
        SCOPED_TRACE(name);
        Block8* b = Named(*l, name);
        ASSERT_TRUE(b->CanTouch);
        Send(app, b);
        EXPECT_TRUE(b->Sent());
        app.StepSeconds(0.6);
        EXPECT_FALSE(b->CanTouch) << "done";
        EXPECT_EQ(b->SelfRectTransform->AnchoredPosition(),
                  b->TargetMoveList.back()->AnchoredPosition());
    }
    EXPECT_EQ(l->DoneCount, 3);
    EXPECT_EQ(app.Results(), 1);
    EXPECT_EQ(app.LastResult(), "Win");
    // Up the board: the red block turned to face its way.
    EXPECT_NEAR(Named(*l, "Red")->transform()->LocalEulerAngles().z, 0, 1e-3);
    // Its last leg went down: it faces down.
    EXPECT_NEAR(std::abs(Named(*l, "Blue")->transform()->LocalEulerAngles().z), 180, 1e-3);
}

// Blue first runs into the red block still resting on its way; red and blue sent together
// meet where their routes cross. Either way one loss, and no block takes a tap after it.
TEST(PathBlocks, ABlockRunningIntoAnotherCracksAndLosesOnce) {
    for (bool together : {false, true}) {
        SCOPED_TRACE(together ? "together" : "blue first");
        SeriesApp app;
        Level8* l = OpenPaths(app);
        ASSERT_NE(l, nullptr);
        Block8* red = Named(*l, "Red");
        Block8* blue = Named(*l, "Blue");
        if (together) {
            app.Touch(5).DownWorld(At(red));
            app.Touch(6).DownWorld(At(blue));
            app.Step();
            app.Touch(5).Up();
            app.Touch(6).Up();
            app.Step();
            EXPECT_TRUE(red->Sent());
        } else {
            Send(app, blue);
        }
        EXPECT_TRUE(blue->Sent());
        app.StepSeconds(1);
        EXPECT_EQ(app.Results(), 1);
        EXPECT_EQ(app.LastResult(), "Lose");
        EXPECT_TRUE(l->IsEndGame);
        for (Block8* b : l->BlockList) EXPECT_FALSE(b->CanTouch);
        if (!together) {
            EXPECT_NE(blue->SelfRectTransform->AnchoredPosition(),
                      blue->TargetMoveList.back()->AnchoredPosition())
                << "stopped where it cracked";
        }
        Send(app, Named(*l, "Green"));
        app.StepSeconds(1);
        EXPECT_FALSE(Named(*l, "Green")->Sent());
        EXPECT_EQ(app.Results(), 1);
    }
}

// A route's legs take 0.4 seconds with two points, 0.25 with three and 0.2 with four; five
// or more jump leg by leg.
TEST(PathBlocks, LegTimesDependOnTheRouteLength) {
    EXPECT_FLOAT_EQ(Block8::LegTime(2), 0.4f);
    EXPECT_FLOAT_EQ(Block8::LegTime(3), 0.25f);
    EXPECT_FLOAT_EQ(Block8::LegTime(4), 0.2f);
    EXPECT_FLOAT_EQ(Block8::LegTime(5), 0);
    EXPECT_FLOAT_EQ(Block8::LegTime(9), 0);
    struct Case {
        int Points;
        double Seconds;  // the whole route
    };
    for (const Case& c : {Case{2, 0.4}, Case{3, 0.5}, Case{4, 0.6}, Case{5, 0}}) {
        SCOPED_TRACE(c.Points);
        SeriesApp app;
        Level8* l = OpenPaths(app, [&](Level8& l) {
            // The red block's route made `Points` long, straight up its lane.
            Block8* red = Named(l, "Red");
            engine::SceneMaker s;
            red->TargetMoveList.resize(1);
            for (int k = 1; k < c.Points; ++k) {
                engine::Ui p = s.Empty(red->transform()->Parent(), "Extra" + std::to_string(k));
                p.Pos(-300, -350 + 650.0f * static_cast<float>(k) / (c.Points - 1)).Size(10, 10);
                red->TargetMoveList.push_back(p.Rect());
            }
        });
        ASSERT_NE(l, nullptr);
        Block8* red = Named(*l, "Red");
        const double t0 = engine::Time::NowPrecise();
        Send(app, red);
        app.StepUntil([&] { return !red->CanTouch; }, 2);
        const double took = engine::Time::NowPrecise() - t0 - 2 * engine::Time::DeltaTime();
        EXPECT_NEAR(took, c.Seconds, 0.05);
        EXPECT_FLOAT_EQ(red->SelfRectTransform->AnchoredPosition().y, 300);
        EXPECT_EQ(l->DoneCount, 1);
    }
}

// The tap reaches a block up to just under 0.4 units in x and in y.
TEST(PathBlocks, ATapReachesABlockOnlyWithinFourTenths) {
    struct Case {
        engine::Vector2 Off;
        bool Sends;
    };
    // (A tap lands on a whole pixel, about 0.005 units: the cases keep clear of the edge.)
    for (const Case& c : {Case{{0.38f, 0.38f}, true}, Case{{0.42f, 0}, false},
                          Case{{0, -0.42f}, false}, Case{{-0.3f, 0.1f}, true}}) {
        SCOPED_TRACE(c.Off.x);
        SCOPED_TRACE(c.Off.y);
        SeriesApp app;
        Level8* l = OpenPaths(app);
        ASSERT_NE(l, nullptr);
        Block8* red = Named(*l, "Red");
        app.TapWorld(At(red) + c.Off);
        EXPECT_EQ(red->Sent(), c.Sends);
    }
}

// The line is drawn through the route's points and ends at its own end mark.
TEST(PathBlocks, TheDrawnLineEndsAtItsEndMark) {
    SeriesApp app;
    Level8* l = OpenPaths(app);
    ASSERT_NE(l, nullptr);
    Block8* blue = Named(*l, "Blue");
    ASSERT_EQ(blue->Line->PositionCount(), 3);
    EXPECT_EQ(blue->Line->GetPosition(0), blue->TargetMoveList[0]->Position());
    EXPECT_EQ(blue->Line->GetPosition(1), blue->TargetMoveList[1]->Position());
    EXPECT_EQ(blue->Line->GetPosition(2), blue->LastPosLine->Position());
    EXPECT_NE(blue->Line->GetPosition(2), blue->TargetMoveList[2]->Position());
}

// A second tap on a block on its way changes nothing: one move, one arrival.
TEST(PathBlocks, ATapOnABlockAlreadySentIsIgnored) {
    SeriesApp app;
    Level8* l = OpenPaths(app);
    ASSERT_NE(l, nullptr);
    Block8* red = Named(*l, "Red");
    Send(app, red);
    app.StepSeconds(0.1);
    const engine::Tween first = red->MoveTween;
    Send(app, red);
    EXPECT_TRUE(red->MoveTween == first);
    const double t0 = engine::Time::NowPrecise();
    app.StepUntil([&] { return !red->CanTouch; }, 1);
    EXPECT_NEAR(engine::Time::NowPrecise() - t0, 0.4 - 0.1 - 4 * engine::Time::DeltaTime(), 0.05)
        << "arrives when the first move ends";
    EXPECT_EQ(red->SelfRectTransform->AnchoredPosition(),
              red->TargetMoveList[1]->AnchoredPosition());
    app.StepSeconds(0.5);
    EXPECT_EQ(l->DoneCount, 1);
}

// A route of fewer than two points is refused with a log line; the other blocks still win.
TEST(PathBlocks, ARouteThatCannotBeFollowedIsRefusedAndTheOthersPlayOn) {
    SeriesApp app;
    Level8* l = OpenPaths(app, [](Level8& l) { Named(l, "Green")->TargetMoveList.resize(1); });
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(app.CountLog("needs a route of at least two points"), 1);
    ASSERT_EQ(l->BlockList.size(), 2u);
    Block8* red = l->BlockList[0];
    Send(app, red);
    app.StepSeconds(0.6);
    Send(app, l->BlockList[1]);
    app.StepSeconds(0.6);
    EXPECT_EQ(app.LastResult(), "Win");
}

TEST(PathBlocks, TheClockLoses) {
    {
        SeriesApp app;
        Level8* l = OpenPaths(app, [](Level8& l) { l.TimeRemaing = 0; });
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(app.LastResult(), "Lose");
        for (Block8* b : l->BlockList) EXPECT_FALSE(b->CanTouch);
    }
    SeriesApp app;
    Level8* l = OpenPaths(app, [](Level8& l) { l.TimeRemaing = 3; });
    ASSERT_NE(l, nullptr);
    app.StepSeconds(1.05);
    EXPECT_EQ(l->TimeText->GetText(), "00:02");
    app.StepSeconds(1.5);
    EXPECT_EQ(app.Results(), 0);
    app.StepSeconds(0.6);
    EXPECT_EQ(app.LastResult(), "Lose");
    EXPECT_EQ(l->TimeText->GetText(), "00:00");
}

}  // namespace
