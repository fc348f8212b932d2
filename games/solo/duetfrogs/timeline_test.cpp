// DuetFrogs' fly timeline: the turn's set-up, spawning in step with the music, the
// columns, the fall, the miss that freezes the game, and the drifting water.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/input.h"
#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "framework/sound_manager.h"
#include "games/solo/duetfrogs/test_util.h"

namespace games {
namespace {

using testing::DuetFrogsApp;
using testing::LevelText;

// Counts both sides, since a right fly is a DuetFrogs_LeftFly too. Pooled flies still exist as
// inactive objects, hence the check on each.
int ActiveFlies() {
    int n = 0;
    for (auto* f : engine::FindObjectsOfType<DuetFrogs_LeftFly>())
        if (f->gameObject()->ActiveInHierarchy()) ++n;
    return n;
}

TEST(DuetFrogsTimeline, TurnStartSetsTheLineAndStartsTheTrackTwoSecondsIn) {
    DuetFrogsApp app;
    auto assets = app.UseLevel(LevelText({1, 2, 3, 4}, {true, false, true, false}, {1, 2, 1, 2}));
    std::vector<std::pair<float, float>> temps;
    // Subscribed before Play, because the event is raised as the turn starts and would be missed
    // afterwards.
    app.Gm()->OnSetTemp.Add(app.Gm(), [&](float max, float temp) { temps.push_back({max, temp}); });
    ASSERT_TRUE(app.Play());
    ASSERT_EQ(temps.size(), 1u);
    EXPECT_FLOAT_EQ(temps[0].first, 2.62f);
    // The second value is one fly's share of the full line: 2.62 over 4 flies is 0.655.
    EXPECT_FLOAT_EQ(temps[0].second, 2.62f / 4);
    EXPECT_EQ(app.Gm()->FlyCount, 4);
    // A turn draws one of the seven levels. UseLevel wrote the same text to all of them, so the
    // draw changes only which track is expected below.
    const int level = app.Spawner()->Level;
    EXPECT_GE(level, 1);
    EXPECT_LE(level, 7);
    const double started = engine::Time::NowPrecise();
    const std::string track = "Level_" + std::to_string(level);
    ASSERT_TRUE(app.StepUntil([&] { return app.CountSound(track) > 0; }, 4));
    EXPECT_NEAR(engine::Time::NowPrecise() - started, 2.0, 0.05);
    EXPECT_EQ(app.CountSound("DuetFrogs_Temp"), 1) << "the stand-in clip goes first";
}

TEST(DuetFrogsTimeline, FliesSpawnAtTheirTimesAndFallingTogetherComeAFrameApart) {
    DuetFrogsApp app;
    auto assets = app.UseLevel(LevelText({0.5f, 0.5f, 1}, {true, false, true}, {1, 2, 3}));
    ASSERT_TRUE(app.Play());
    DuetFrogs_SpawnFly* s = app.Spawner();
    std::vector<long long> frames;
    // The handlers record frame numbers, not times, so that two flies due at the same moment can
    // still be told apart. The first is due at 0.5 s, which leaves time to subscribe after Play.
    app.Gm()->AddLeftFly.Add(app.Gm(), [&](DuetFrogs_LeftFly*) { frames.push_back(engine::Time::FrameCount()); });
    app.Gm()->AddRightFly.Add(app.Gm(), [&](DuetFrogs_RightFly*) { frames.push_back(engine::Time::FrameCount()); });
    ASSERT_TRUE(app.StepUntil([&] { return s->DelayTimeSpawnList.empty(); }, 2));
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1] - frames[0], 1) << "the two flies due at 0.5 s";
    // Half a second is about 30 frames at 60 a second, less the one by which the second fly came
    // late; 20 leaves slack.
    EXPECT_GT(frames[2] - frames[1], 20);
    EXPECT_NEAR(s->MusicTime, 1.0f, 0.05f);
}

TEST(DuetFrogsTimeline, PausedTimelineNeitherAdvancesNorSpawns) {
    DuetFrogsApp app;
    auto assets = app.UseLevel(LevelText({0.5f, 1.0f}, {true, true}, {1, 2}));
    ASSERT_TRUE(app.Play());
    DuetFrogs_SpawnFly* s = app.Spawner();
    app.StepSeconds(0.3);
    app.Gm()->OnPauseGame.Raise();
    const float at = s->MusicTime;
    // Long enough to pass both due times: from about 0.3 s an unpaused timeline would reach 1.8 s
    // and spawn both flies.
    app.StepSeconds(1.5);
    EXPECT_FLOAT_EQ(s->MusicTime, at);
    EXPECT_EQ(s->DelayTimeSpawnList.size(), 2u) << "nothing spawns while paused";
    app.Gm()->OnResumeGame.Raise();
    // Goes from about 0.3 to 0.55 s, past the first fly's time but short of the second's at 1.0 s.
    app.StepSeconds(0.25);
    EXPECT_EQ(s->DelayTimeSpawnList.size(), 1u);
    EXPECT_NEAR(s->MusicTime, at + 0.25f, 0.03f);
}

TEST(DuetFrogsTimeline, ColumnsFollowTheNotes) {
    DuetFrogsApp app;
    // The level's one fly is due at 100 s, far beyond the test, so the only flies are those the
    // test spawns itself.
    auto assets = app.UseLevel(LevelText({100}, {true}, {1}));
    ASSERT_TRUE(app.Play());
    DuetFrogs_SpawnFly* s = app.Spawner();
    auto column = [&](bool left, float note) {
        s->SpawnFly(left, note);
        return app.Newest(left)->transform()->Position().x;
    };
    const float first = column(true, 5);
    EXPECT_EQ(column(true, 5), first) << "a left fly of the same note";
    s->SpawnFly(false, 5);  // a right fly of the same note keeps the column too
    EXPECT_EQ(column(true, 5), first);
    const std::set<float> left(s->LeftFlyPosXList.begin(), s->LeftFlyPosXList.end());
    std::set<float> leftSeen, rightSeen;
    // Forty draws a side make it very unlikely that a column never turns up. The sets are compared
    // exactly, so every x must be a value from the spawner's list, unrounded.
    for (int i = 0; i < 40; ++i) {
        leftSeen.insert(column(true, static_cast<float>(10 + i)));  // each note new
        rightSeen.insert(column(false, 5));                          // one note throughout
    }
    EXPECT_EQ(leftSeen, left) << "a changed note draws a column anew";
    EXPECT_EQ(rightSeen, std::set<float>(s->RightFlyPosXList.begin(), s->RightFlyPosXList.end()))
        << "right flies draw their column every time";
    const float r = engine::Screen::Aspect();
    // Columns scale with the screen's aspect: at 9 by 16 these two are about -2.11 and 0.70.
    EXPECT_FLOAT_EQ(s->LeftFlyPosXList[0], -3.75f * r);
    EXPECT_FLOAT_EQ(s->RightFlyPosXList[2], 1.25f * r);
}

TEST(DuetFrogsTimeline, FlyStartsAtTheTopAndFallsFromTheNextFrame) {
    DuetFrogsApp app;
    auto assets = app.UseLevel(LevelText({100}, {true}, {1}));
    ASSERT_TRUE(app.Play());
    app.Spawner()->SpawnFly(false, 1);
    DuetFrogs_LeftFly* fly = app.Newest(false);
    EXPECT_FLOAT_EQ(fly->transform()->Position().y, 6);
    EXPECT_NEAR(fly->transform()->EulerAngles().z, 180, 0.01f);
    EXPECT_FLOAT_EQ(fly->SelfRigidbody2D->Velocity().y, 0);
    app.Step();
    EXPECT_FLOAT_EQ(fly->SelfRigidbody2D->Velocity().y, -4);
    // Two seconds after its spawn it is at the frogs' line.
    app.StepSeconds(2 - 1.0 / 60);
    EXPECT_NEAR(fly->transform()->Position().y, -2, 0.1f);
}

TEST(DuetFrogsTimeline, MissFreezesEverythingOnceAndTheFlyFallsAway) {
    DuetFrogsApp app;
    auto assets = app.UseLevel(LevelText({100}, {true}, {1}));
    ASSERT_TRUE(app.Play());
    // The track starts 2 s into the turn; it must be playing for the pause check on its source to
    // mean anything.
    app.StepSeconds(2.5);  // the track plays
    DuetFrogs_LeftFly* stays = app.Put(false, {3, 1});
    app.Spawner()->SpawnFly(true, 1);
    DuetFrogs_LeftFly* missed = app.Newest(true);
    missed->transform()->SetPosition({-3.75f * engine::Screen::Aspect(), -2.3f, 0});
    // Put spawns a fly with speed 0. A real speed is given here so that the zero velocity checked
    // below is not simply the one it was made with.
    stays->Speed = 4;
    int pauses = 0, asks = 0;
    app.Gm()->OnPauseGame.Add(app.Gm(), [&] { ++pauses; });
    app.Gm()->OnShowRevivePopup.Add(app.Gm(), [&] { ++asks; });
    ASSERT_TRUE(app.StepUntil([&] { return asks > 0; }, 1));
    EXPECT_EQ(pauses, 1);
    EXPECT_TRUE(app.Spawner()->IsPauseGame);
    // Twice the usual 4: the missed fly drops away faster while the others stand still.
    EXPECT_FLOAT_EQ(missed->SelfRigidbody2D->Velocity().y, -8);
    EXPECT_FLOAT_EQ(stays->SelfRigidbody2D->Velocity().y, 0);
    auto* sound = framework::SoundManager::Instance();
    ASSERT_TRUE(sound && sound->MinigameBGSource);
    EXPECT_TRUE(sound->MinigameBGSource->IsPaused());
    EXPECT_TRUE(app.ReviveShown());
    const float still = stays->transform()->Position().y;
    // The missed fly keeps falling through the freeze until it is despawned. The counts are
    // checked again afterwards to show that this fall is not reported as another miss.
    ASSERT_TRUE(app.StepUntil([&] { return !missed->gameObject()->ActiveSelf(); }, 1))
        << "back to its pool below the screen";
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(asks, 1);
    EXPECT_FLOAT_EQ(stays->transform()->Position().y, still);
    app.Step();
    EXPECT_TRUE(app.Left()->LeftFlyList.empty()) << "it left the frog's list";
}

// Several flies past the band in one frame are one miss: one freeze, one revive offer,
// and after a paid revive the game goes on (none of them is reported again).
TEST(DuetFrogsTimeline, FliesMissedTogetherMakeOneMiss) {
    DuetFrogsApp app;
    auto assets = app.UseLevel(LevelText({100, 101, 102, 103, 104}, {true, true, true, true, true}, {1, 1, 1, 1, 1}));
    ASSERT_TRUE(app.Play());
    const float r = engine::Screen::Aspect();
    // Two on the left and one on the right, all at the same height, so the single miss has to
    // cover both frogs' flies.
    std::vector<DuetFrogs_LeftFly*> flies = {app.Put(true, {-3.75f * r, -2.35f}),
                                             app.Put(false, {3.75f * r, -2.35f}),
                                             app.Put(true, {-1.25f * r, -2.35f})};
    for (auto* f : flies) f->Speed = 4;
    // No frame is stepped between these calls, so all three start together and cross the miss
    // height in the same frame.
    for (auto* f : flies) f->OnResumeGame();  // all fall from here
    app.StepSeconds(0.1);
    EXPECT_EQ(app.Hub().Count("OnShowRevivePopup"), 1);
    EXPECT_EQ(app.Gm()->MissedFlies, 3);
    for (auto* f : flies) EXPECT_TRUE(f->IsPauseGame);
    app.StepSeconds(1);
    ASSERT_TRUE(app.ClickButton("GameShell/RevivePanel/SelfPopup/WatchAdsButton"));
    // Time enough for play to resume and for a repeated report to show. The three misses are then
    // forgiven, with no second offer and no result.
    app.StepSeconds(5);
    EXPECT_EQ(app.Hub().Count("OnShowRevivePopup"), 1);
    EXPECT_EQ(app.Results(), 0);
    EXPECT_EQ(app.Gm()->ForgivenMisses, 3);
    EXPECT_FALSE(app.Gm()->IsMissOpen);
}

TEST(DuetFrogsTimeline, CountdownSendsEveryFlyBack) {
    DuetFrogsApp app;
    auto assets = app.UseLevel(LevelText({100}, {true}, {1}));
    ASSERT_TRUE(app.Play());
    // Both flies stand still at y 2, well above the frogs, so only the countdown can remove them.
    app.Put(true, {-2, 2});
    app.Put(false, {2, 2});
    app.Step();
    EXPECT_EQ(ActiveFlies(), 2);
    // Raised directly on the event manager, in the middle of a turn, without going through the
    // menu.
    framework::CustomEventManager::Instance()->OnStartCountdown.Raise();
    app.Step();
    EXPECT_EQ(ActiveFlies(), 0);
    EXPECT_TRUE(app.Left()->LeftFlyList.empty());
    EXPECT_TRUE(app.Right()->RightFlyList.empty());
}

TEST(DuetFrogsTimeline, WaterDriftsDownAndIsReused) {
    DuetFrogsApp app;
    auto water = [] {
        int active = 0, all = 0;
        for (auto* w : engine::FindObjectsOfType<DuetFrogs_Water>()) {
            ++all;
            if (w->gameObject()->ActiveInHierarchy()) {
                ++active;
                // A ripple is despawned in Update once it is below -5.5, so it can be seen
                // slightly under that for a frame.
                EXPECT_GE(w->transform()->Position().y, -5.6f);
                EXPECT_FLOAT_EQ(w->SelfRigidbody2D->Velocity().y, -0.5f);
            }
        }
        return std::pair<int, int>{active, all};
    };
    // Start places 20 at once, and the first batch adds at most 4 during its 3 seconds. Play is
    // not needed: the water runs as soon as the scene is open.
    EXPECT_GE(water().first, 20);
    EXPECT_LE(water().first, 24);
    // Over four ripple lifetimes, so the 20 placed at the start are long gone and only the steady
    // flow is counted.
    app.StepSeconds(90);
    auto [active90, all90] = water();
    // Ripples live 21 s (10.5 units at 0.5 a second): about 4 every 3 s, 28 at once.
    EXPECT_GE(active90, 20);
    EXPECT_LE(active90, 40);
    // Inactive ripples count here too. About 120 are spawned in 90 s on top of the first 20, so
    // staying within 50 is possible only through reuse.
    EXPECT_LE(all90, 50) << "reused from the pool, not made anew";
}

}  // namespace
}  // namespace games
