// The cat-chase bot: its waypoint's tour per level (by the clock), running from a near
// cat (Easy backs away from its own waypoint), the corner escape along the wall, and the
// trap rules (straight away when very close, a swerve otherwise).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input.h"
#include "games/chase/assaultsurvivor/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using testing::AssaultSurvivorApp;

float Angle(Vector2 a, Vector2 b) {
    return std::abs(Vector2::SignedAngle(a, b));
}

// The tour sets its first entry at once and the next one every period, whether reached
// or not, round and round.
TEST(AssaultSurvivorBot, TheWaypointToursByTheClock) {
    const float r = 1080.0f / 1920.0f;
    const float l = -5 * r + 0.5f, rt = 5 * r - 0.5f;
    struct Case {
        BotLevel Level;
        float Period;
        std::vector<Vector2> Entries;
    };
    const Case cases[] = {
        {BotLevel::Easy, 1.2f, {{l, 4.5f}, {l, 0}, {rt, -4.5f}, {l, 4.5f}, {rt, 4.5f}}},
        {BotLevel::Normal,
         1.2f,
         {{l, 4.5f}, {l, 0}, {l, -4.5f}, {rt, 4.5f}, {l, 4.5f}, {0, 4.5f}, {rt, 4.5f}}},
        {BotLevel::Hard,
         1.0f,
         {{l, 4.5f}, {l, -4.5f}, {rt, -4.5f}, {rt, 4.5f}, {l, 4.5f}, {l, 0}, {l, -4.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(framework::ToString(c.Level));
        AssaultSurvivorApp app;
        ASSERT_TRUE(app.StartBot(c.Level));
        app.StillCat();
        app.ClearTraps();
        auto* point = app.Point();
        // The waypoints it is given, in order, and when.
        std::vector<Vector2> seen{point->WayPoint};
        std::vector<double> when{0};
        double t = 0;
        while (seen.size() < c.Entries.size() + 2) {
            app.Step();
            t += 1.0 / 60;
            if (point->WayPoint != seen.back()) {
                seen.push_back(point->WayPoint);
                when.push_back(t);
            }
            ASSERT_LT(t, 20);
        }
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_LT((seen[i] - c.Entries[i % c.Entries.size()]).Magnitude(), 1e-4f) << i;
            if (i > 1) {
                EXPECT_NEAR(when[i] - when[i - 1], c.Period, 1.5 / 60) << i;
            }
        }
    }
}

// A cat within 2.5: Normal and Hard run straight away from it; Easy backs away from its
// own waypoint, toward the cat here.
TEST(AssaultSurvivorBot, RunsFromANearCatOnlyAboveEasy) {
    for (BotLevel level : {BotLevel::Easy, BotLevel::Normal, BotLevel::Hard}) {
        SCOPED_TRACE(framework::ToString(level));
        AssaultSurvivorApp app;
        ASSERT_TRUE(app.StartBot(level));
        app.StillCat();
        app.ClearTraps();
        auto* bot = app.Bot();
        AssaultSurvivorApp::Put(app.Blue(), {0, 1});
        AssaultSurvivorApp::Put(app.Cat(), {0, 3});
        AssaultSurvivorApp::Put(app.Point(), {0, 4});
        app.Point()->Speed = 0;
        bot->Steer();
        EXPECT_FALSE(bot->IsMoveToTarget);
        const Vector2 away = level == BotLevel::Easy ? Vector2(0, -3) : Vector2(0, -2);
        EXPECT_LT(Angle(bot->BotDirection, away), 0.01f);
        // Far from the cat it heads back for its waypoint once 1.5 s have passed.
        AssaultSurvivorApp::Put(app.Cat(), {2, -4});
        app.StepSeconds(1.6);
        EXPECT_TRUE(bot->IsMoveToTarget);
    }
}

// Near the upper-left corner with the cat straight below, the angle to the left wall is
// about -21 degrees: it runs along the top toward the upper right. With the cat low on
// its wall side (50 degrees or so) it runs down the wall instead.
TEST(AssaultSurvivorBot, CornerEscapeAlongTheWall) {
    AssaultSurvivorApp app;
    ASSERT_TRUE(app.StartBot(BotLevel::Normal));
    app.StillCat();
    app.ClearTraps();
    auto* bot = app.Bot();
    const Vector2 at = bot->UpperLeft + Vector2(1, -1);
    struct Case {
        Vector2 Cat;
        Vector2 Goal;
    };
    for (const Case& c : {Case{at + Vector2(0, -1.5f), bot->UpperRight},
                          Case{at + Vector2(-0.9f, -0.33f), bot->BottomLeft}}) {
        AssaultSurvivorApp::Put(app.Blue(), at);
        AssaultSurvivorApp::Put(app.Cat(), c.Cat);
        bot->Steer();
        EXPECT_LT(Angle(bot->BotDirection, c.Goal - at), 0.01f) << c.Cat.ToString();
    }
    const Vector2 wall(bot->LeftBoder->Position());
    EXPECT_NEAR(Vector2::SignedAngle(Vector2(0, -1), wall - at), -21, 1);
}

// A trap closer than RTap: straight away from it; a little farther: a swerve off the
// line to the waypoint, wider the closer the trap.
TEST(AssaultSurvivorBot, TrapsSendItAwayOrRound) {
    AssaultSurvivorApp app;
    ASSERT_TRUE(app.StartBot(BotLevel::Hard));
    app.StillCat();
    app.ClearTraps();
    auto* bot = app.Bot();
    AssaultSurvivorApp::Put(app.Cat(), {2.5f, -4.5f});
    AssaultSurvivorApp::Put(app.Point(), {0, 4});
    app.Point()->Speed = 0;
    const Vector2 at(0, 1);
    AssaultSurvivorApp::Put(app.Blue(), at);
    engine::Transform* trap = app.Traps()[0];
    AssaultSurvivorApp::Put(trap, at + Vector2(0.3f, 0));
    bot->Steer();
    EXPECT_LT(Angle(bot->BotDirection, Vector2(-1, 0)), 0.01f) << "straight away";
    float last = 0;
    for (float d : {bot->DodgeDistance, 0.7f, 0.55f}) {
        AssaultSurvivorApp::Put(trap, at + Vector2(0, d));
        bot->IsMoveToTarget = true;
        bot->Steer();
        EXPECT_FALSE(bot->IsMoveToTarget);
        const float off = Angle(bot->BotDirection, Vector2(0, 3));
        EXPECT_GT(off, last) << d;
        last = off;
    }
}

}  // namespace
}  // namespace games
