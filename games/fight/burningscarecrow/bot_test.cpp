// What the BurningScareCrow bot does at each level: the first throw of a match at the
// first red scarecrow announced, a cycle of TimeToSpawn (spinning in place from there)
// plus 0.1 s, then the flight; on Hard every throw at a standing scarecrow, on Easy
// most at burnt ground once some has burnt; the draw's bounds, the misses with nothing
// burnt yet, a red torch that puts a prepared throw out, and the stop after the end.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/random.h"
#include "engine/time.h"
#include "games/fight/burningscarecrow/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using testing::BurningScareCrowApp;

struct Throw {
    double ReadyAt, SpinsAt, FliesAt;
    bool AtStanding;  // aimed at a red scarecrow that still stood when thrown
    size_t Standing, Burnt;  // red scarecrows then
};

// Follows the bot's cycles: when it is ready, when it starts spinning, when it flies,
// and whether it aimed at a standing scarecrow.
std::vector<Throw> WatchThrows(BurningScareCrowApp& app, int count, double maxSeconds) {
    std::vector<Throw> out;
    auto* bot = app.BlueTorch();
    double ready = engine::Time::Now(), spin = -1;
    bool wasActive = true, wasSpinning = false, wasFlying = false;
    const double end = engine::Time::Now() + maxSeconds;
    while (static_cast<int>(out.size()) < count && engine::Time::Now() < end && app.GameOvers() == 0) {
        app.Step();
        const bool active = bot->gameObject()->ActiveSelf();
        const bool spinning = bot->IsBossMove && bot->Direction == Vector2(0, 0);
        const bool flying = bot->IsBossMove && bot->Direction != Vector2(0, 0);
        if (active && !wasActive) ready = engine::Time::Now();
        if (spinning && !wasSpinning) spin = engine::Time::Now();
        if (flying && !wasFlying) {
            bool standing = false;
            for (engine::Transform* t : bot->RedCrowPosList) {
                const engine::Vector3 p = t->Position();
                const Vector2 to = Vector2(p.x, p.y) - bot->FirstPos;
                standing = standing || Vector2::Dot(to.Normalized(), bot->Direction) > 0.9999f;
            }
            out.push_back({ready, spin, engine::Time::Now(), standing, bot->RedCrowPosList.size(),
                           bot->RedCrowBurned.size()});
        }
        wasActive = active;
        wasSpinning = spinning;
        wasFlying = flying;
    }
    return out;
}

class BurningScareCrowBot : public ::testing::TestWithParam<BotLevel> {};

TEST_P(BurningScareCrowBot, ThrowsOnItsCycle) {
    BurningScareCrowApp app(3);
    ASSERT_TRUE(app.StartBot(GetParam()));
    auto* bot = app.BlueTorch();
    // The first throw of the match: at the first red scarecrow announced.
    ASSERT_TRUE(app.StepUntil([&] { return bot->Direction != Vector2(0, 0); }, 3));
    const Vector2 first = (app.At(app.Crow(true, 0)) - bot->FirstPos).Normalized();
    EXPECT_NEAR(Vector2::Dot(first, bot->Direction), 1, 1e-5f);
    ASSERT_TRUE(app.StepUntil([&] { return !bot->gameObject()->ActiveSelf(); }, 3));
    std::vector<Throw> throws = WatchThrows(app, 6, 60);
    ASSERT_GE(throws.size(), 4u);
    for (const Throw& t : throws) {
        EXPECT_NEAR(t.SpinsAt - t.ReadyAt, bot->TimeToSpawn, 1.5 / 60);
        EXPECT_NEAR(t.FliesAt - t.ReadyAt, bot->TimeToSpawn + 0.1, 1.5 / 60);
    }
    if (GetParam() == BotLevel::Hard) {
        for (const Throw& t : throws) EXPECT_TRUE(t.AtStanding);
    }
}

INSTANTIATE_TEST_SUITE_P(BurningScareCrow, BurningScareCrowBot,
                         ::testing::Values(BotLevel::Easy, BotLevel::Normal, BotLevel::Hard),
                         [](const auto& info) { return framework::ToString(info.param); });

// The share of throws at standing scarecrows once some have burnt: every one on Hard,
// about one in two on Normal, one in four on Easy.
TEST(BurningScareCrowBotLevels, ShareOfHits) {
    struct Case {
        BotLevel Level;
        double Lo, Hi;
    };
    for (Case c : {Case{BotLevel::Easy, 0.1, 0.4}, Case{BotLevel::Normal, 0.3, 0.7}, Case{BotLevel::Hard, 1, 1}}) {
        BurningScareCrowApp app(9);
        ASSERT_TRUE(app.StartBot(c.Level));
        auto* bot = app.BlueTorch();
        bot->TimeToSpawn = 0.1f;  // quicker cycles for the count
        app.Gm()->ScoreToWin = 100;  // and no end to the match
        ASSERT_TRUE(app.StepUntil([&] { return !bot->RedCrowBurned.empty(); }, 30));
        int hits = 0, n = 0;
        for (const Throw& t : WatchThrows(app, 40, 200)) {
            if (t.Burnt == 0 || t.Standing < 2) continue;  // no real choice to make then
            hits += t.AtStanding;
            ++n;
        }
        ASSERT_GE(n, 4) << framework::ToString(c.Level);
        EXPECT_GE(double(hits) / n, c.Lo) << framework::ToString(c.Level) << " " << hits << "/" << n;
        EXPECT_LE(double(hits) / n, c.Hi) << framework::ToString(c.Level) << " " << hits << "/" << n;
    }
}

// The draw and its use: a hit index from 0 to two below the count (0 with one left),
// kept inside a list that shrank since; a miss with nothing burnt aims at a standing one.
TEST(BurningScareCrowBotLevels, DrawsAndTheirUse) {
    BurningScareCrowApp app;
    ASSERT_TRUE(app.StartBot(BotLevel::Hard));
    auto* bot = app.BlueTorch();
    std::vector<engine::Transform*> all = bot->RedCrowPosList;
    ASSERT_EQ(all.size(), 7u);
    bot->RedCrowPosList = {all[0], all[1], all[2]};
    bool sawOne = false;
    for (int i = 0; i < 200; ++i) {
        bot->RandomHit();
        EXPECT_TRUE(bot->RandomPos == 0 || bot->RandomPos == 1) << bot->RandomPos;
        sawOne = sawOne || bot->RandomPos == 1;
    }
    EXPECT_TRUE(sawOne);
    bot->RedCrowPosList = {all[4]};
    bot->RandomHit();
    EXPECT_EQ(bot->RandomPos, 0);
    auto aimedAt = [&](engine::Transform* t) {
        const engine::Vector3 p = t->Position();
        return Vector2::Dot((Vector2(p.x, p.y) - bot->FirstPos).Normalized(), bot->BossDirection) > 0.9999f;
    };
    // An index drawn for a longer list aims at the last one left.
    bot->RedCrowPosList = {all[0], all[1]};
    bot->RandomRatio = 1;
    bot->RandomPos = 5;
    bot->ThrowTorch();
    EXPECT_TRUE(aimedAt(all[1]));
    // A miss drawn before anything burnt: a standing scarecrow instead.
    bot->RedCrowBurned.clear();
    bot->RandomRatio = 3;
    bot->RandomPos = 0;
    bot->ThrowTorch();
    EXPECT_TRUE(aimedAt(all[0]));
    bot->RedCrowBurned = {all[6]};
    bot->RandomPosMissing = 0;
    bot->ThrowTorch();
    EXPECT_TRUE(aimedAt(all[6]));
}

// A red torch that meets the bot's before its throw puts the prepared throw out: the
// next cycle comes a second later; after the end the bot finishes its throw and stops.
TEST(BurningScareCrowBotLevels, PutOutEarlyAndStopAtTheEnd) {
    BurningScareCrowApp app;
    ASSERT_TRUE(app.StartBot(BotLevel::Normal));
    auto* bot = app.BlueTorch();
    ASSERT_TRUE(app.StepUntil([&] { return !bot->gameObject()->ActiveSelf(); }, 4));
    ASSERT_TRUE(app.StepUntil([&] { return bot->gameObject()->ActiveSelf(); }, 2));
    // Red's torch straight up the middle, into the bot's resting one.
    app.Swipe(1, {0, -3.4f}, {0, 1});
    ASSERT_TRUE(app.StepUntil([&] { return !bot->gameObject()->ActiveSelf(); }, 1));
    EXPECT_EQ(bot->Direction, Vector2(0, 0)) << "put out before it flew";
    const double out = engine::Time::Now();
    ASSERT_TRUE(app.StepUntil([&] { return bot->gameObject()->ActiveSelf(); }, 2));
    EXPECT_NEAR(engine::Time::Now() - out, 1, 1.5 / 60);
    // The end: the bot's torch in the air still flies out, then no new cycle begins.
    app.Gm()->BlueScore = app.Gm()->ScoreToWin - 1;
    ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 20));
    ASSERT_TRUE(app.StepUntil([&] { return !bot->IsStartGame; }, 0.5));
    app.StepSeconds(1.5);  // back at its place (and before the way home)
    EXPECT_FALSE(bot->IsBossMove);
    EXPECT_TRUE(bot->gameObject()->ActiveSelf()) << "back at its place, and still";
    EXPECT_EQ(app.GameOvers(), 1);
}

}  // namespace
}  // namespace games
