// The meteor match's rules under play: the lives on the score line before play, the
// timeline of zones (one every 2 seconds, two from 22 seconds on, three from 42), a
// zone's lethal window, deaths in one frame and in the pause after another, and the end
// after which nothing more counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/input.h"
#include "games/chase/meteorfall/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using testing::MeteorFallApp;

TEST(MeteorFallRules, TheScoreLineShowsTheLivesBeforePlay) {
    MeteorFallApp app;
    EXPECT_EQ(app.Hub().Count("OnSetScore"), 1) << "one frame after the scene started";
    EXPECT_EQ(app.Hub().Last("OnSetScore")->Args, "3 3");
    ASSERT_TRUE(app.StartPvp());
    EXPECT_EQ(app.Hub().Count("OnSetScore"), 1) << "play itself sends no score";
}

// Counted from the start of play: the first zone at 4 s (a 2 s pause, then the loop's
// first 2 s), one every 2 s; the second loop's first at 26 s, the third's at 46 s.
TEST(MeteorFallRules, TheTimelineAddsALoopAt22And42Seconds) {
    MeteorFallApp app;
    ASSERT_TRUE(app.StartBot(BotLevel::Normal));
    const double start = engine::Time::NowPrecise();
    app.BothAway();
    app.RecordZones();
    app.StepSeconds(49.1);
    std::map<int, int> perSecond;  // whole seconds since play began -> zones
    for (double t : app.ZoneTimes) perSecond[static_cast<int>(std::lround(t - start))] += 1;
    EXPECT_EQ(perSecond.begin()->first, 4);
    for (const auto& [second, zones] : perSecond) {
        EXPECT_EQ(second % 2, 0) << second;
        const int loops = second < 26 ? 1 : second < 46 ? 2 : 3;
        EXPECT_EQ(zones, loops) << "at " << second << " s";
    }
    EXPECT_EQ(perSecond.rbegin()->first, 48);
    EXPECT_EQ(app.GameOvers(), 0);
}

TEST(MeteorFallRules, ZonesFallAllOverTheVisibleField) {
    MeteorFallApp app(5);
    ASSERT_TRUE(app.StartBot(BotLevel::Easy));
    app.BothAway();
    app.RecordZones();
    app.StepSeconds(60);
    ASSERT_GT(app.Zones.size(), 40u);
    const float halfWidth = 5 * engine::Screen::Aspect();
    int top = 0, left = 0;
    for (Vector2 p : app.Zones) {
        EXPECT_LE(std::fabs(p.x), halfWidth);
        EXPECT_LE(std::fabs(p.y), 5);
        top += p.y > 0;
        left += p.x < 0;
    }
    const int n = static_cast<int>(app.Zones.size());
    EXPECT_GT(top, n / 4);
    EXPECT_LT(top, 3 * n / 4);
    EXPECT_GT(left, n / 4);
    EXPECT_LT(left, 3 * n / 4);
}

// A zone is lethal from 1.0 to 1.3 s after it appears: a dinosaur standing in it at the
// landing is hit, one walking in later in the window is hit, one that comes at 1.3 s is
// not; a landing on an empty spot only sounds the landing.
TEST(MeteorFallRules, AZoneIsLethalFromItsLandingUntilItGoes) {
    struct Case {
        const char* Name;
        double EnterAt;  // seconds after the zone appeared; < 0: never
        bool Hit;
    };
    for (const Case& c : {Case{"standing in it", 0, true}, Case{"walking in late", 1.15, true},
                          Case{"after it went", 1.32, false}, Case{"empty spot", -1, false}}) {
        SCOPED_TRACE(c.Name);
        MeteorFallApp app;
        ASSERT_TRUE(app.StartPvp());
        app.BothAway();
        const Vector2 spot{0.5f, -1};
        MeteorFall_WarningZone* zone = app.DropMeteor(spot);
        ASSERT_NE(zone, nullptr);
        const int landings = app.CountSound("MeteorFall_Landing");
        EXPECT_EQ(app.CountSound("MeteorFall_ReadyForFall"), 1);
        EXPECT_FALSE(zone->WarningZoneCircleCollider2D->Enabled());
        if (c.EnterAt == 0) MeteorFallApp::Put(app.Red(), spot);
        bool entered = c.EnterAt == 0;
        const double t0 = engine::Time::NowPrecise();
        app.StepUntil(
            [&] {
                const double t = engine::Time::NowPrecise() - t0;
                if (!entered && c.EnterAt > 0 && t >= c.EnterAt) {
                    MeteorFallApp::Put(app.Red(), spot);
                    entered = true;
                }
                return t > 1.6;
            },
            3);
        EXPECT_EQ(app.CountSound("MeteorFall_Landing"), landings + 1);
        EXPECT_EQ(app.Red()->IsDead, c.Hit);
        EXPECT_EQ(app.Gm()->RedScores, c.Hit ? 2 : 3);
        EXPECT_EQ(app.CountSound("MeteorFall_HitDinosaur"), c.Hit ? 1 : 0);
        EXPECT_FALSE(zone->gameObject()->ActiveSelf()) << "back in the pool at 1.3 s";
        EXPECT_FALSE(zone->Meteor->ActiveSelf());
    }
}

// Both dinosaurs in one zone: they are hit in the same frame. With lives left the
// timeline restarts once; when both reach 0 the one result is a draw.
TEST(MeteorFallRules, BothHitInOneFrame) {
    struct Case {
        int RedLives, BlueLives;
        const char* Winner;  // "" for no result
        const char* Score;
    };
    for (const Case& c : {Case{2, 2, "", "1 1"}, Case{1, 1, "None", "0 0"},
                          Case{1, 2, "Blue", "0 1"}, Case{2, 1, "Red", "1 0"}}) {
        SCOPED_TRACE(std::string(c.Score));
        MeteorFallApp app;
        ASSERT_TRUE(app.StartBot(BotLevel::Normal));
        app.Gm()->RedScores = c.RedLives;
        app.Gm()->BlueScores = c.BlueLives;
        app.BothAway();
        app.RecordZones();
        app.StepSeconds(3);  // the first zone (at 4 s) not yet due
        const Vector2 spot{0, 1};
        app.DropMeteor(spot);
        MeteorFallApp::Put(app.Red(), spot + Vector2(-0.46f, 0));
        MeteorFallApp::Put(app.Blue(), spot + Vector2(0.46f, 0));
        long long redFrame = -1, blueFrame = -1;
        app.Gm()->OnRedDie.Add(
            app.Gm(), [&](bool red) { (red ? redFrame : blueFrame) = engine::Time::FrameCount(); });
        ASSERT_TRUE(app.StepUntil([&] { return redFrame >= 0 && blueFrame >= 0; }, 2));
        EXPECT_EQ(redFrame, blueFrame);
        app.Step();
        EXPECT_EQ(app.Hub().Last("OnSetScore")->Args, c.Score);
        EXPECT_EQ(app.Winner(), c.Winner);
        EXPECT_LE(app.GameOvers(), 1);
        if (*c.Winner) {
            app.Zones.clear();
            app.StepSeconds(6);
            EXPECT_TRUE(app.Zones.empty()) << "no meteor falls after the end";
            continue;
        }
        // One timeline again: the first new zone 4 s after the deaths, one at a time.
        app.Zones.clear();
        app.ZoneTimes.clear();
        const double deaths = engine::Time::NowPrecise();
        app.BothAway();
        app.StepSeconds(9.1);
        ASSERT_EQ(app.ZoneTimes.size(), 3u);
        EXPECT_NEAR(app.ZoneTimes[0] - deaths, 4, 0.05);
        EXPECT_NEAR(app.ZoneTimes[2] - app.ZoneTimes[1], 2, 0.05);
    }
}

// A second death during the pause after the first replaces the pending restart: one
// timeline, from 2 s after the second death.
TEST(MeteorFallRules, ADeathInThePauseRestartsTheTimelineOnce) {
    MeteorFallApp app;
    ASSERT_TRUE(app.StartBot(BotLevel::Normal));
    app.BothAway();
    app.RecordZones();
    app.StepSeconds(1);
    app.DropMeteor({0, -1});
    MeteorFallApp::Put(app.Red(), {0, -1});
    ASSERT_TRUE(app.StepUntil([&] { return app.Red()->IsDead; }, 2));
    app.StepSeconds(0.5);
    app.DropMeteor({0, 1});
    MeteorFallApp::Put(app.Blue(), {0, 1});
    ASSERT_TRUE(app.StepUntil([&] { return app.Blue()->IsDead; }, 2));
    EXPECT_EQ(app.Hub().Last("OnSetScore")->Args, "2 2");
    const double second = engine::Time::NowPrecise();
    app.StepSeconds(0.01);
    app.BothAway();
    app.StepSeconds(10);
    ASSERT_FALSE(app.ZoneTimes.empty());
    EXPECT_NEAR(app.ZoneTimes[0] - second, 4, 0.05);
    EXPECT_EQ(app.ZoneTimes.size(), 4u) << "4, 6, 8 and 10 s after it: one loop";
}

// After the result the zones still falling take nothing: no life, no second result, and
// the surviving dinosaur stays as it was.
TEST(MeteorFallRules, NothingCountsAfterTheEnd) {
    MeteorFallApp app;
    ASSERT_TRUE(app.StartPvp());
    app.Gm()->BlueScores = 1;
    app.BothAway();
    app.DropMeteor({1, 1});
    MeteorFall_WarningZone* late = nullptr;
    app.StepSeconds(0.5);
    late = app.DropMeteor({-1, -1});
    MeteorFallApp::Put(app.Blue(), {1, 1});
    ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 2));
    EXPECT_EQ(app.Winner(), "Red");
    MeteorFallApp::Put(app.Red(), {-1, -1});
    app.StepUntil([&] { return !late->gameObject()->ActiveSelf(); }, 2);
    EXPECT_FALSE(app.Red()->IsDead);
    EXPECT_EQ(app.Gm()->RedScores, 3);
    EXPECT_EQ(app.Hub().Last("OnSetScore")->Args, "3 0");
    EXPECT_TRUE(app.Red()->IsFrozen());
    testing::ExpectResultPanelThenHome(app, "RED WIN");
}

}  // namespace
}  // namespace games
