// The fishing casino's fish and scores: what each net scores for each fish, the floor
// at 0, the end at the target (cut back to it, and once), the catch's edge, fish that
// keep hearing the nets in the pool, and the spawner's fish.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/testing/test_app.h"
#include "games/ball/fishingcasino/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using testing::FishingCasinoApp;

// One net meeting one fish: the scores before, then the sound, scores and pop-up text expected
// after. Sound and text belong to different rules, the sound to whether the colours match and the
// text to the fish's colour as well.
struct CatchCase {
    const char* Name;
    bool RedNet;
    bool RedFish;
    int StartRed, StartBlue;
    const char* Sound;
    int Red, Blue;
    const char* Text;
    bool Reported;  // a score change goes out
};

class FishingCasinoCatch : public ::testing::TestWithParam<CatchCase> {};

// Plays each case through a real tap: the fish is put where the net is, the net is shot, and the
// checks wait until it is back, since the catch happens on the way in.
TEST_P(FishingCasinoCatch, EachNetScoresTwoForItsOwnColourAndLosesOneForTheOther) {
    const CatchCase& c = GetParam();
    FishingCasinoApp app;
    ASSERT_TRUE(app.StartPvp());
    // Without the spawner's own fish, the one placed below is the only one that can change the
    // scores.
    app.StopFish();
    app.Gm()->RedScore = c.StartRed;
    app.Gm()->BlueScore = c.StartBlue;
    std::vector<std::string> redTexts, blueTexts;
    // Both sides' pop-ups are recorded, so the test can also show that the other side gets none.
    app.Gm()->OnShowRedScore.Add(
        app.Gm(), [&](engine::Transform*, const std::string& t) { redTexts.push_back(t); });
    app.Gm()->OnShowBlueScore.Add(
        app.Gm(), [&](engine::Transform*, const std::string& t) { blueTexts.push_back(t); });
    FishingCasino_Fish* fish = app.PutFish(c.RedFish, app.NetAt(c.RedNet));
    EXPECT_EQ(fish->FishEnum,
              c.RedFish ? FishingCasino_FishEnum::RedFish : FishingCasino_FishEnum::BlueFish);
    app.Tap(c.RedNet);
    ASSERT_TRUE(app.UntilBack(c.RedNet));
    app.Step(2);
    EXPECT_EQ(app.CountSound(c.Sound), 1);
    EXPECT_EQ(app.Gm()->RedScore, c.Red);
    EXPECT_EQ(app.Gm()->BlueScore, c.Blue);
    // The pop-up goes to the net's side even when its colour is the fish's: a red net on a blue
    // fish puts the blue "-1" in redTexts.
    EXPECT_EQ(c.RedNet ? redTexts : blueTexts, std::vector<std::string>{c.Text});
    EXPECT_TRUE((c.RedNet ? blueTexts : redTexts).empty());
    // At 0 a lost point leaves the score as it is, and then no report is expected at all.
    EXPECT_EQ(app.Scores().size(), c.Reported ? 1u : 0u);
    if (c.Reported) {
        EXPECT_EQ(app.LastScore(), std::to_string(c.Red) + " " + std::to_string(c.Blue));
    }
    // Caught: sent far away, then back to the pool.
    EXPECT_FALSE(fish->gameObject()->ActiveSelf());
    EXPECT_EQ(fish->transform()->Position(), engine::Vector3(12, 12, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Nets, FishingCasinoCatch,
    ::testing::Values(
        CatchCase{"RedNetRedFish", true, true, 3, 5, "FishingCasino_TrueFish", 5, 5,
                  "<color=#F0684B>+2</color>", true},
        CatchCase{"RedNetBlueFish", true, false, 3, 5, "FishingCasino_FalseFish", 2, 5,
                  "<color=#6A70BD>-1</color>", true},
        CatchCase{"BlueNetRedFish", false, true, 3, 5, "FishingCasino_FalseFish", 3, 4,
                  "<color=#F0684B>-1</color>", true},
        CatchCase{"BlueNetBlueFish", false, false, 3, 5, "FishingCasino_TrueFish", 3, 7,
                  "<color=#6A70BD>+2</color>", true},
        // A -1 at 0 changes nothing and reports nothing, but the pop-up and the sound come.
        CatchCase{"RedNetBlueFishAtZero", true, false, 0, 5, "FishingCasino_FalseFish", 0, 5,
                  "<color=#6A70BD>-1</color>", false},
        CatchCase{"BlueNetRedFishAtZero", false, true, 3, 0, "FishingCasino_FalseFish", 3, 0,
                  "<color=#F0684B>-1</color>", false}),
    [](const auto& info) { return std::string(info.param.Name); });

// Two ways to reach 21 with blue's own fish. One fish from 20 would make 22 and is cut back to 21;
// two from 17 go through 19 and land on 21 exactly. Either way the end is announced once.
TEST(FishingCasinoScore, AnOwnFishAtOneShortOfAnOddTargetEndsAtTheTargetAndTwoInOneFrameEndItOnce) {
    struct Case {
        const char* Name;
        int Fish;  // own fish in reach of one shot
        int Start;
    };
    for (const Case& c : {Case{"one fish", 1, 20}, Case{"two in one frame", 2, 17}}) {
        SCOPED_TRACE(c.Name);
        FishingCasinoApp app;
        ASSERT_TRUE(app.StartPvp());
        app.StopFish();
        app.Gm()->ScoreToWin = 21;
        app.Gm()->BlueScore = c.Start;
        int localOvers = 0;
        // Counts the manager's own event apart from the one seen by the hub, since each has to go
        // out just once.
        app.Gm()->OnGameOver.Add(app.Gm(), [&](bool) { ++localOvers; });
        // The fish lie 0.1 apart, far less than the catch reach of about 1.095, so a single shot
        // takes them both.
        for (int i = 0; i < c.Fish; ++i)
            app.PutFish(false, app.NetAt(false) + Vector2(0.1f * static_cast<float>(i), 0));
        app.Tap(false);
        ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 2));
        app.Step(2);
        ASSERT_EQ(app.GameOvers(), 1);
        EXPECT_EQ(localOvers, 1);
        EXPECT_EQ(app.Hub().First("OnGameOver")->Args, "Blue");
        EXPECT_EQ(app.Gm()->BlueScore, 21);
        // Every check reports, the one that ended it included.
        EXPECT_EQ(app.Scores().size(), static_cast<size_t>(c.Fish));
        EXPECT_EQ(app.LastScore(), "0 21");
        // No fish comes any more and no net catches.
        app.PutFish(false, app.NetAt(false));
        // A shot with an own fish right at the net would score if catching still worked; score and
        // end count must both stay as they were.
        app.Tap(false);
        app.StepSeconds(1.5);
        EXPECT_EQ(app.GameOvers(), 1);
        EXPECT_EQ(app.Gm()->BlueScore, 21);
        testing::ExpectResultPanelThenHome(app, "BLUE WIN");
    }
}

// Pins down the edge of the catch with a bare object as the net, raising the catch event directly.
// No net movement takes part, so the distances are exactly those given here.
TEST(FishingCasinoScore, ANetCatchesAtASquaredDistanceOf1Point2AndNotBeyond) {
    FishingCasinoApp app;
    ASSERT_TRUE(app.StartPvp());
    app.StopFish();
    // The float whose square is 1.2 exactly (as the catch test works it out).
    float edge = std::sqrt(1.2f);
    for (int i = 0; i < 8 && edge * edge != 1.2f; ++i)
        edge = std::nextafter(edge, edge * edge < 1.2f ? 2.0f : 0.0f);
    ASSERT_EQ(edge * edge, 1.2f);
    engine::GameObject* pad = engine::GameObject::Create("Pad");
    pad->transform()->SetPosition({0, 0, 0});
    app.Step();
    // One fish exactly on the edge and one barely outside, on different axes, so x and y are both
    // shown to count.
    FishingCasino_Fish* in = app.PutFish(true, {edge, 0});
    FishingCasino_Fish* out = app.PutFish(true, {0, 1.0955f});  // 1.20012 squared
    app.Gm()->OnCheckCatch.Raise(pad->transform(), true);
    EXPECT_FALSE(in->gameObject()->ActiveSelf());
    EXPECT_TRUE(out->gameObject()->ActiveSelf());
    // Only the inner red fish scored: one catch by a red net gives 2.
    EXPECT_EQ(app.Gm()->RedScore, 2);
}

// Covers two fish that must not score: one whose name holds no colour, and one already caught that
// still hears the nets from the pool.
TEST(FishingCasinoScore, AFishWithNoColourIsCaughtSilentlyAndACaughtFishInThePoolIsNotCaughtAgain) {
    FishingCasinoApp app;
    ASSERT_TRUE(app.StartPvp());
    app.StopFish();
    // "Shell" contains neither "Red" nor "Blue", so the fish takes None when it is enabled.
    const engine::Prefab shell{"Shell", [](engine::Transform* parent) {
                                   engine::GameObject* go =
                                       engine::GameObject::Create("Shell", parent);
                                   go->AddComponent<FishingCasino_Fish>();
                                   return go;
                               }};
    FishingCasino_Fish* plain = app.PutFish(shell, app.NetAt(true));
    EXPECT_EQ(plain->FishEnum, FishingCasino_FishEnum::None);
    FishingCasino_Fish* red = app.PutFish(true, app.NetAt(true) + Vector2(0.2f, 0));
    app.Tap(true);
    ASSERT_TRUE(app.UntilBack(true));
    app.Step(2);
    // The colourless fish still goes back to the pool; only its score, sound and pop-up are left
    // out.
    EXPECT_FALSE(plain->gameObject()->ActiveSelf());
    EXPECT_EQ(app.Gm()->RedScore, 2);  // the red fish only
    EXPECT_EQ(app.CountSound("FishingCasino_TrueFish"), 1);
    EXPECT_EQ(app.CountSound("FishingCasino_FalseFish"), 0);
    // Resting in the pool, the red fish still hears every net; far away, it is never
    // caught again.
    EXPECT_FALSE(red->gameObject()->ActiveSelf());
    // One listener for each of the two fish made here, both of them resting by now.
    EXPECT_EQ(app.Gm()->OnCheckCatch.Count(), 2);
    // The second shot finds the red fish at (12, 12), well out of reach, so the score stays at 2.
    app.Tap(true);
    ASSERT_TRUE(app.UntilBack(true));
    app.Step(2);
    EXPECT_EQ(app.Gm()->RedScore, 2);
}

// Follows the spawner through a long run of fish and checks the place, direction, parent and
// colour of each against the values the spawner keeps from its latest draw.
TEST(FishingCasinoSpawn, FishComeInFromTheSpawnerAtTheirAngleAndAreAnnouncedByColour) {
    FishingCasinoApp app;
    int red = 0, blue = 0;
    std::vector<FishingCasino_Fish*> announced;
    // The listeners below need the manager, and they go on before the match starts so that the
    // first fish is counted too.
    ASSERT_TRUE(app.StepUntil([&] { return app.Gm() != nullptr; }, 1));
    app.Gm()->OnAddRedFish.Add(app.Gm(), [&](FishingCasino_Fish* f) {
        ++red;
        announced.push_back(f);
    });
    app.Gm()->OnAddBlueFish.Add(app.Gm(), [&](FishingCasino_Fish* f) {
        ++blue;
        announced.push_back(f);
    });
    ASSERT_TRUE(app.StartPvp());
    const double start = engine::Time::NowPrecise();
    FishingCasino_SpawnFish* spawner = app.Spawner();
    ASSERT_TRUE(app.StepUntil([&] { return !announced.empty(); }, 1));
    // The first fish comes after one full wait; the tolerance is a single frame at 60 a second.
    EXPECT_NEAR(engine::Time::NowPrecise() - start, spawner->TimeToSpawn, 1.0 / 60 + 1e-6);
    const float x = spawner->transform()->LocalPosition().x / 192;
    for (int i = 0; i < 200; ++i) {
        // Takes the newest fish and empties the list, so the wait at the end of the round stops at
        // the next one.
        FishingCasino_Fish* f = announced.back();
        announced.clear();
        SCOPED_TRACE(i);
        EXPECT_EQ(f, spawner->CloneFish);
        EXPECT_EQ(f->transform()->Parent(), spawner->transform());
        EXPECT_EQ(f->IsTargetFish, 0);
        const engine::Vector3 p = f->transform()->Position();
        EXPECT_LE(std::fabs(p.y), 5.0f + 0.1f);  // moved a frame's swim at most
        // A fish may already have swum for a frame when it is looked at. At speed 260 that is 260
        // / 192 / 60, about 0.023 world units, inside the 0.05 allowed.
        EXPECT_NEAR(p.x, x, 0.05f);
        const float a = spawner->RandomAngle;
        EXPECT_GE(a, spawner->StartAngle);
        EXPECT_LE(a, spawner->EndAngle);
        const float rad = a * 3.14159265f / 180;
        // Works the velocity out again from the stored angle, which is that of the latest fish
        // only; hence the check against CloneFish above.
        EXPECT_NEAR(f->Direction.x, -std::sin(rad) * f->Speed, 1e-2f);
        EXPECT_NEAR(f->Direction.y, std::cos(rad) * f->Speed, 1e-2f);
        EXPECT_EQ(f->FishEnum, spawner->Random == 1 ? FishingCasino_FishEnum::RedFish
                                                    : FishingCasino_FishEnum::BlueFish);
        if (!app.StepUntil([&] { return !announced.empty(); }, 1)) break;
    }
    // An even draw over about 200 fish strays by some 0.035, so 0.1 leaves room for chance. A
    // third value in the draw would bring red down to a third and fail.
    EXPECT_NEAR(red / double(red + blue), 0.5, 0.1);
}

// Watches one fish until it leaves the water, then ends the match through the manager's event and
// checks that the spawner falls silent.
TEST(FishingCasinoSpawn, AFishThatLeavesTheWaterGoesBackToThePoolAndNoFishComesAfterTheEnd) {
    FishingCasinoApp app;
    ASSERT_TRUE(app.StartPvp());
    ASSERT_TRUE(app.StepUntil([&] { return app.Spawner()->CloneFish != nullptr; }, 1));
    FishingCasino_Fish* first = app.Spawner()->CloneFish;
    // Across the whole screen and well past its left edge.
    ASSERT_TRUE(app.StepUntil([&] { return !first->gameObject()->ActiveSelf(); }, 12));
    // It went back at one of the limits (local units against the screen in pixels).
    const engine::Vector3 left = first->transform()->LocalPosition();
    EXPECT_TRUE(left.x <= -2 * 1080.0f || std::fabs(left.y) >= 0.7f * 1920)
        << left.x << "," << left.y;
    // It goes back in the first frame past the limit. One frame is about 4.3 units at speed 260,
    // so 10 is enough slack.
    EXPECT_GT(left.x, -2 * 1080.0f - 10);
    // The end: the manager's end event stops the spawner; swimming fish carry on.
    app.Gm()->OnGameOver.Raise(true);
    FishingCasino_Fish* last = app.Spawner()->CloneFish;
    const engine::Vector3 before = last->transform()->LocalPosition();
    // Two seconds would hold at least two more spawns at 0.7 seconds each, so an unchanged
    // CloneFish means the loop has stopped.
    app.StepSeconds(2);
    EXPECT_EQ(app.Spawner()->CloneFish, last);
    // The last fish may itself have left the water meanwhile, so its movement is checked only
    // while it is still out.
    if (last->gameObject()->ActiveSelf()) {
        EXPECT_NE(last->transform()->LocalPosition(), before);
    }
}

}  // namespace
}  // namespace games
