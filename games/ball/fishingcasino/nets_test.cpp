// The fishing casino's nets and bot: a shot out and back, taps that are refused, the
// reach on narrow and wide screens, the pop-ups, and where and when the bot shoots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/tween_shortcuts.h"
#include "framework/game_config.h"
#include "games/ball/fishingcasino/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using testing::FishingCasinoApp;

TEST(FishingCasinoNet, ATapShootsTheNetOutAndBackAndOnlyATapAfterItIsBackShootsAgain) {
    FishingCasinoApp app;
    // Before play a tap does nothing.
    app.Tap(true);
    EXPECT_TRUE(app.RedNet()->AtRest());
    ASSERT_TRUE(app.StartPvp());
    app.StopFish();
    FishingCasino_Player* net = app.RedNet();
    // The line's length at rest, the base for all the lengths checked below.
    const Vector2 rest = net->Rect->SizeDelta();
    EXPECT_EQ(net->CurrentSize, rest);
    EXPECT_EQ(net->ScaleSize, Vector2(rest.x, rest.y + net->DeltaY));
    app.Tap(true);
    EXPECT_FALSE(net->IsBackCurrentPos);
    // Out at an even pace, with the sound once fully out; then back, catching.
    app.StepSeconds(net->TimeScale / 2);
    // Half of the 0.45 seconds at an even pace is half of DeltaY; the 8% leaves room for whole
    // frames.
    EXPECT_NEAR(net->Rect->SizeDelta().y, rest.y + net->DeltaY / 2, net->DeltaY * 0.08f);
    EXPECT_FALSE(net->IsCheckCatch);
    // A refused tap shows up later: a second sequence would play the sound again, and the count
    // below would not be 1.
    app.Tap(true);  // out: refused
    ASSERT_TRUE(app.StepUntil([&] { return net->IsCheckCatch; }, 1));
    EXPECT_EQ(app.CountSound("FishingCasino_MovePad"), 1);
    EXPECT_NEAR(net->Rect->SizeDelta().y, net->ScaleSize.y, net->DeltaY * 0.05f);
    // The net reaches EndY world units from its edge.
    const float bottom = -engine::Camera::Main()->OrthographicSize;
    // Checks the canvas arithmetic in world units: a line longer by DeltaY must put the net 4.2
    // above the bottom edge.
    EXPECT_NEAR(app.NetAt(true).y - bottom, net->EndY, 0.05f);
    app.Tap(true);  // pulling back: refused
    ASSERT_TRUE(app.UntilBack(true));
    // Exact, not near: the way back must end on the stored size, or small errors would add up shot
    // by shot.
    EXPECT_EQ(net->Rect->SizeDelta(), rest);
    EXPECT_TRUE(net->AtRest());
    // Still one sound after three taps, so neither of the two refused ones started a shot.
    EXPECT_EQ(app.CountSound("FishingCasino_MovePad"), 1);
    app.Tap(true);
    EXPECT_FALSE(net->IsBackCurrentPos);
    ASSERT_TRUE(app.UntilBack(true));
    EXPECT_EQ(app.CountSound("FishingCasino_MovePad"), 2);
}

TEST(FishingCasinoNet, AfterTheEndANetPullingBackCatchesNothingAndTapsDoNothing) {
    FishingCasinoApp app;
    ASSERT_TRUE(app.StartPvp());
    app.StopFish();
    app.Tap(true);
    // Waits until catching is open, so that the end of the match is the only thing left that can
    // stop a catch.
    ASSERT_TRUE(app.StepUntil([&] { return app.RedNet()->IsCheckCatch; }, 1));
    app.PutFish(true, app.NetAt(true));
    // Raised by hand, without any score, so a RedScore other than 0 could only come from the fish.
    app.Gm()->OnGameOver.Raise(true);
    // The end stops the catching but not the sequence, so the net still comes home.
    ASSERT_TRUE(app.UntilBack(true));
    EXPECT_EQ(app.Gm()->RedScore, 0);
    app.Tap(true);
    // The net is back and could shoot; only IsGameOver refuses this tap.
    EXPECT_TRUE(app.RedNet()->IsBackCurrentPos);
}

TEST(FishingCasinoNet, TheReachIsInCanvasUnitsUpToAWidthOverHeightOf0Point63AndInPixelsAbove) {
    struct Case {
        const char* Name;
        int Width, Height;
        bool Pixels;
    };
    // The ratios are 0.5625, 0.63 and 0.75. The middle one lies exactly on the limit and belongs
    // to the canvas side, because the comparison is <=.
    for (const Case& c : {Case{"phone", 1080, 1920, false}, Case{"at 0.63", 630, 1000, false},
                          Case{"tablet", 1200, 1600, true}}) {
        SCOPED_TRACE(c.Name);
        FishingCasinoApp app(1, c.Width, c.Height);
        // No match is needed: the shared Start works out the reach by itself.
        app.Step();
        FishingCasino_Player* net = app.RedNet();
        // Start stores this before it computes DeltaY, and the net has not moved since, so it is
        // the same pad height the formula used.
        const float padY = net->CurrentPadPos.y;
        const float height = c.Pixels ? static_cast<float>(c.Height) : net->CanvasHeight;
        EXPECT_NEAR(net->DeltaY, height * net->EndY / 10 - padY, 1e-2f);
        EXPECT_NEAR(net->CanvasHeight, net->CanVasRatio * static_cast<float>(c.Height), 1e-2f);
        EXPECT_NEAR(net->Ratio, static_cast<float>(c.Width) / static_cast<float>(c.Height), 1e-5f);
    }
}

TEST(FishingCasinoNet, EachNetsPopUpDriftsAwayFadesAndGoesBackToItsPoolOpaqueAgain) {
    struct Case {
        bool Red;
        float ToY, Turn;
    };
    for (const Case& c : {Case{true, 0, 0}, Case{false, 4, 180}}) {
        SCOPED_TRACE(c.Red ? "red" : "blue");
        FishingCasinoApp app;
        ASSERT_TRUE(app.StartPvp());
        app.StopFish();
        // The fish lies where the net rests, and catching is closed on the way out, so it is
        // netted only as the net comes home.
        app.PutFish(c.Red, app.NetAt(c.Red));
        app.Tap(c.Red);
        engine::Text* popup = nullptr;
        ASSERT_TRUE(app.StepUntil(
            [&] {
                // Found by part of its name, since the pop-up is made from a prefab and the net
                // keeps no pointer to it.
                for (auto* t : engine::FindObjectsOfType<engine::Text>())
                    if (t->gameObject()->name().find("AddScore (") != std::string::npos) popup = t;
                return popup != nullptr;
            },
            2));
        const float startY = popup->transform()->Position().y;
        EXPECT_EQ(popup->GetText(),
                  c.Red ? "<color=#F0684B>+2</color>" : "<color=#6A70BD>+2</color>");
        EXPECT_NEAR(popup->transform()->LocalEulerAngles().z, c.Turn, 1e-3f);
        EXPECT_EQ(popup->transform()->Parent(), app.Net(c.Red)->Canvas->transform());
        app.StepSeconds(1);
        // After one second both the drift and the fade are half done, so the whole way takes about
        // two. Blue's pop-up heads for y 4 and red's for 0, each from where its fish was caught.
        EXPECT_NEAR(popup->transform()->Position().y, (startY + c.ToY) / 2, 0.1f);
        EXPECT_NEAR(popup->GetColor().a, 0.5f, 0.05f);
        // The second half of the way, with a little time to spare.
        ASSERT_TRUE(app.StepUntil([&] { return !popup->gameObject()->ActiveSelf(); }, 1.2));
        EXPECT_NEAR(popup->transform()->Position().y, c.ToY, 1e-3f);
        app.StepSeconds(2.1);
        // Read while the text is inactive: if it kept its faded alpha, the next pop-up to reuse it
        // would start out invisible.
        EXPECT_NEAR(popup->GetColor().a, 1, 1e-3f);
    }
}

TEST(FishingCasinoNet, InATwoPlayerMatchBluesNetAnswersTheBlueHalfAndNoBotRuns) {
    FishingCasinoApp app;
    ASSERT_TRUE(app.StartPvp());
    app.StopFish();
    FishingCasino_Bot* blue = app.BlueNet();
    // Fish at its reach point: a bot would shoot.
    app.PutFish(false, blue->PadPos);
    app.PutFish(false, blue->PadPos + Vector2(0.3f, 0));
    app.StepSeconds(1);
    EXPECT_TRUE(blue->AtRest());
    app.Tap(true);
    // A tap on red's half must leave blue's net alone; the next tap, on blue's own half, must not.
    EXPECT_TRUE(blue->IsBackCurrentPos);
    app.Tap(false);
    EXPECT_FALSE(blue->IsBackCurrentPos);
    EXPECT_TRUE(app.UntilBack(false));
}

TEST(FishingCasinoBot, ItShootsWhenTheFishNearItsReachAddUpToItsLevelsCount) {
    struct Case {
        const char* Name;
        int Blue, Red;
        bool Easy, Normal, Hard;
    };
    // Each sum is twice the blue fish less the red ones. The sums 2, 3 and 4 lie exactly on the
    // three thresholds, so a > in place of >= in the bot would fail here.
    const std::vector<Case> cases = {
        {"none", 0, 0, false, false, false},
        {"one blue: 2", 1, 0, false, false, true},
        {"two blue and one red: 3", 2, 1, false, true, true},
        {"two blue: 4", 2, 0, true, true, true},
        {"one blue and two red: 0", 1, 2, false, false, false},
    };
    for (const Case& c : cases)
        for (BotLevel level : {BotLevel::Easy, BotLevel::Normal, BotLevel::Hard}) {
            SCOPED_TRACE(::testing::Message() << c.Name << " at " << framework::ToString(level));
            FishingCasinoApp app;
            ASSERT_TRUE(app.StartBot(level));
            app.StopFish();
            FishingCasino_Bot* bot = app.BlueNet();
            // The bot aims at a fixed point, y 5 - 4.2 = 0.8 straight below its net, and not at
            // where the net is now.
            EXPECT_EQ(bot->PadPos, Vector2(app.NetAt(false).x, 5 - bot->EndY));
            std::vector<FishingCasino_Fish*> put;
            // Offsets stay well inside the reach of 1: the second blue fish is about 0.22 away.
            for (int i = 0; i < c.Blue; ++i)
                put.push_back(
                    app.PutFish(false, bot->PadPos + Vector2(0.2f * static_cast<float>(i), 0.1f)));
            // Red fish go to the other side, 0.3 and 0.6 away, so they count as well.
            for (int i = 0; i < c.Red; ++i)
                put.push_back(
                    app.PutFish(true, bot->PadPos + Vector2(-0.3f * static_cast<float>(i + 1), 0)));
            // The bot counts what the spawner announces.
            for (FishingCasino_Fish* f : put)
                (f->FishEnum == FishingCasino_FishEnum::BlueFish ? app.Gm()->OnAddBlueFish
                                                                 : app.Gm()->OnAddRedFish)
                    .Raise(f);
            // A fish far from the reach point never counts.
            app.Gm()->OnAddBlueFish.Raise(app.PutFish(false, bot->PadPos + Vector2(0, -2.5f)));
            // One frame is enough for the bot to decide. If the far fish counted, each sum would
            // be 2 higher and Hard would shoot even with none near.
            app.Step();
            const bool shoots = level == BotLevel::Easy     ? c.Easy
                                : level == BotLevel::Normal ? c.Normal
                                                            : c.Hard;
            EXPECT_EQ(!bot->IsBackCurrentPos, shoots);
            if (!shoots) continue;
            // The decision clears the flag at once, but the tween moves the net only from the next
            // frame on. That frame also counts again with the net out, which clears the marks.
            app.Step();
            EXPECT_FALSE(bot->AtRest());
            for (FishingCasino_Fish* f : put) EXPECT_EQ(f->IsTargetFish, 0) << "counted while out";
            ASSERT_TRUE(app.UntilBack(false));
            // The shot is not repeated during the trip, although the fish stayed near the reach
            // point when it began.
            EXPECT_EQ(app.CountSound("FishingCasino_MovePad"), 1);
        }
}

TEST(FishingCasinoBot, ItShootsOncePerTripAndDropsFishThatAreGone) {
    FishingCasinoApp app;
    // Hard shoots at 2, so a single blue fish is enough.
    ASSERT_TRUE(app.StartBot(BotLevel::Hard));
    app.StopFish();
    FishingCasino_Bot* bot = app.BlueNet();
    std::vector<int> shots;
    int frames = 0;
    FishingCasino_Fish* fish = app.PutFish(false, bot->PadPos + Vector2(3, 0));  // out of its reach
    app.Gm()->OnAddBlueFish.Raise(fish);
    app.Step();
    EXPECT_EQ(fish->IsTargetFish, 0);
    EXPECT_TRUE(bot->AtRest());
    // Into its reach: one shot, and none until it is back at rest.
    fish->transform()->SetPosition({bot->PadPos.x, bot->PadPos.y, 0});
    for (; frames < 120; ++frames) {
        // Read before the step, so a shot shows as a change from back to out within one frame.
        const bool back = bot->IsBackCurrentPos;
        app.Step();
        if (back && !bot->IsBackCurrentPos) shots.push_back(frames);
    }
    ASSERT_GE(shots.size(), 1u);
    // The sound plays once a trip, at full reach, so it counts the shots a second way.
    EXPECT_EQ(app.CountSound("FishingCasino_MovePad"), static_cast<int>(shots.size()));
    // The fish was caught on the way back: gone from its list.
    EXPECT_FALSE(fish->gameObject()->ActiveSelf());
    EXPECT_EQ(app.Gm()->BlueScore, 2);
    // The catch made the fish inactive, and the bot's next count took it off the list.
    EXPECT_TRUE(bot->BlueFishList.empty());
    // With its only target caught on the first trip, the bot has no reason to shoot again.
    EXPECT_EQ(shots.size(), 1u);
}

TEST(FishingCasinoBot, ItHearsEveryFishSpawnedInEveryMode) {
    for (bool pvp : {true, false}) {
        SCOPED_TRACE(pvp ? "pvp" : "bot");
        FishingCasinoApp app;
        ASSERT_TRUE(pvp ? app.StartPvp() : app.StartBot(BotLevel::Easy));
        int spawned = 0;
        // Counts the same events the bot listens to, beside its own handlers.
        app.Gm()->OnAddBlueFish.Add(app.Gm(), [&](FishingCasino_Fish*) { ++spawned; });
        app.Gm()->OnAddRedFish.Add(app.Gm(), [&](FishingCasino_Fish*) { ++spawned; });
        app.StepSeconds(3);
        ASSERT_GT(spawned, 2);
        // Lists hold the active ones (after the bot or a frame's pruning in a bot match).
        const size_t held = app.BlueNet()->BlueFishList.size() + app.BlueNet()->RedFishList.size();
        // At most, not equal: a bot match drops inactive fish from the lists, while a two-player
        // match never runs the count and keeps them.
        EXPECT_LE(held, static_cast<size_t>(spawned));
        // Holds in both modes because the bot subscribes in Start, before any mode is looked at.
        EXPECT_GT(held, 0u);
    }
}

}  // namespace
}  // namespace games
