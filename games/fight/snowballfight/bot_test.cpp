// What the SnowballFight bot does at each level: it throws each blue snowball its level's
// delay after the snowball came in (so on Hard as the slide-in ends), down the middle
// within about 26.6 degrees to either side, at the snowballs' one speed and without the
// throwing sound; touches on the blue half never move it, and only red's hits on the
// blue yetis make the hit sound.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/time.h"
#include "games/fight/snowballfight/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using testing::SnowballFightApp;

struct BotThrow {
    double Delay;  // from the snowball's arrival at its spawn point to the throw
    Vector2 Velocity;
    Vector2 From;  // where it was thrown from
};

// Follows the blue snowballs: when each came in and when and how it was thrown.
std::vector<BotThrow> WatchBotThrows(SnowballFightApp& app, int count, double maxSeconds) {
    std::vector<BotThrow> out;
    double cameIn = app.Hub().Last("OnNewGame")->GameTime;  // the first one came in then
    const int heard = app.Gm()->OnSpawnSnow.Add([&](bool red) {
        if (!red) cameIn = engine::Time::Now();
    });
    SnowballFight_RedSnow* watched = nullptr;
    const double end = engine::Time::Now() + maxSeconds;
    while (static_cast<int>(out.size()) < count && engine::Time::Now() < end &&
           app.GameOvers() == 0) {
        app.Step();
        SnowballFight_RedSnow* blue = app.InPlay(false);
        if (!blue || blue == watched) continue;
        const Vector2 v = blue->SelfRigidbody2D->Velocity();
        if (v == Vector2(0, 0)) continue;
        const engine::Vector3 p = blue->transform()->Position();
        out.push_back({engine::Time::Now() - cameIn, v, {p.x, p.y}});
        watched = blue;
    }
    app.Gm()->OnSpawnSnow.Remove(heard);
    return out;
}

class SnowballFightBot : public ::testing::TestWithParam<BotLevel> {};

TEST_P(SnowballFightBot, ThrowsItsLevelsDelayAfterEachSnowballCameIn) {
    SnowballFightApp app(5);
    ASSERT_TRUE(app.StartBot(GetParam()));
    auto* first = app.InPlay(false);
    ASSERT_NE(first, nullptr);
    const float delay = static_cast<SnowballFight_BlueSnow*>(first)->CooldownFor(GetParam());
    EXPECT_EQ(delay, GetParam() == BotLevel::Easy     ? 1.5f
                     : GetParam() == BotLevel::Normal ? 1.0f
                                                      : 0.5f);
    // A blue finger drags across the blue half all the while: the snowball never
    // follows it.
    app.Hold(SnowballFightApp::BlueFinger, {1, 3}, {-0.5f, 0.5f});
    std::vector<BotThrow> throws = WatchBotThrows(app, 6, 30);
    app.Lift(SnowballFightApp::BlueFinger);
    ASSERT_EQ(throws.size(), 6u);
    for (const BotThrow& t : throws) {
        EXPECT_NEAR(t.Delay, delay, 1.5 / 60);
        EXPECT_NEAR(t.Velocity.Magnitude(), 20, 1e-3f);
        EXPECT_LT(t.Velocity.y, 0);
        EXPECT_LE(std::fabs(t.Velocity.x / t.Velocity.y), 0.5f + 1e-5f);
        // From its resting place at the middle of the top edge, never from a finger.
        EXPECT_NEAR(t.From.x, 0, 0.35f);
        EXPECT_NEAR(t.From.y, 5, 0.35f);
    }
    EXPECT_FALSE(first->IsCanControl);
    EXPECT_EQ(app.CountSound("SnowballFight_Fly"), 0) << "the bot throws silently";
}

INSTANTIATE_TEST_SUITE_P(SnowballFight, SnowballFightBot,
                         ::testing::Values(BotLevel::Easy, BotLevel::Normal, BotLevel::Hard),
                         [](const auto& info) { return framework::ToString(info.param); });

// Many throws spread over the whole fan to both sides, some of them onto the red yetis:
// those score for blue in silence, while red's hits on the blue yetis sound.
TEST(SnowballFightBotLevels, SpreadHitsAndSounds) {
    SnowballFightApp app(7);
    ASSERT_TRUE(app.StartBot(BotLevel::Hard));
    app.Gm()->WinScores = 1000;  // no end while the throws are counted
    std::vector<BotThrow> throws = WatchBotThrows(app, 40, 120);
    ASSERT_EQ(throws.size(), 40u);
    float left = 0, right = 0;
    for (const BotThrow& t : throws) {
        const float slope = t.Velocity.x / -t.Velocity.y;
        left = std::min(left, slope);
        right = std::max(right, slope);
    }
    EXPECT_LT(left, -0.35f);
    EXPECT_GT(right, 0.35f);
    EXPECT_GT(app.Gm()->BlueScores, 0);
    EXPECT_EQ(app.CountSound("SnowballFight_HitYeti"), 0) << "the bot's hits make no hit sound";
    ASSERT_TRUE(app.WaitReady(true));
    app.ThrowAt(true, "RightBlue");
    ASSERT_TRUE(app.StepUntil([&] { return app.Gm()->RedScores > 0; }, 1));
    EXPECT_EQ(app.CountSound("SnowballFight_HitYeti"), 1);
    app.Gm()->WinScores = app.Gm()->BlueScores + 1;
    ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 60));
    EXPECT_EQ(app.Hub().Last("OnGameOver")->Args, "Blue");
    EXPECT_EQ(app.CountSound("SnowballFight_HitYeti"), 1);
    testing::ExpectResultPanelThenHome(app, "BLUE WIN");
    EXPECT_TRUE(app.Analytics().Has("play_BOT_SnowballFight"));
}

}  // namespace
}  // namespace games
