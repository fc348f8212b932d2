// RhythmHammer's bot: its times by level as chosen in the menu, its steady placing with
// jitter, and its strikes a reaction time after a nail has come near its hammer, counting
// only the time a nail is near.
#include <gtest/gtest.h>

#include <vector>

#include "framework/pooling_system.h"
#include "games/reflex/rhythmhammer/test_util.h"

namespace games::testing {
namespace {

using framework::BotLevel;

TEST(RhythmHammerBot, TheLevelChosenInTheMenuSetsItsTimes) {
    struct Case {
        BotLevel Level;
        float Hand, Hammer;
    };
    for (const Case& c : {Case{BotLevel::Easy, 0.6f, 0.5f}, Case{BotLevel::Normal, 0.51f, 0.4f},
                          Case{BotLevel::Hard, 0.45f, 0.3f}}) {
        RhythmHammerApp app;
        ASSERT_TRUE(app.StartBotPlaying(c.Level, true));
        EXPECT_FLOAT_EQ(app.Blue()->TimerHandModeBot, c.Hand) << framework::ToString(c.Level);
        EXPECT_FLOAT_EQ(app.Blue()->TimerHammerModeBot, c.Hammer) << framework::ToString(c.Level);
    }
}

TEST(RhythmHammerBot, OnHardItPlacesEveryThirtyFiveToFiftyFiveHundredths) {
    RhythmHammerApp app(7);
    ASSERT_TRUE(app.StartBotPlaying(BotLevel::Hard, /*moveUp=*/false));  // the bot places
    std::vector<double> spawns;
    app.Gm()->OnSpawnNail.Add(app.Gm(), [&] { spawns.push_back(engine::Time::NowPrecise()); });
    app.StepSeconds(8);
    ASSERT_GE(spawns.size(), 14u);
    for (size_t i = 1; i < spawns.size(); ++i) {
        const double gap = spawns[i] - spawns[i - 1];
        EXPECT_GE(gap, 0.35 - 1e-6) << i;
        EXPECT_LE(gap, 0.55 + 2.0 / 60) << i;
    }
    // A blue touch adds nothing against the bot.
    const size_t before = spawns.size();
    app.TapSide(false);
    app.Step(12);
    EXPECT_LE(spawns.size(), before + 1);
}

TEST(RhythmHammerBot, ItStrikesOnceANailHasBeenNearForItsReactionTime) {
    RhythmHammerApp app(11);
    ASSERT_TRUE(app.StartBotPlaying(BotLevel::Hard, /*moveUp=*/true));  // the bot hammers
    app.Gm()->SpeedMove = 0;
    std::vector<double> strikes;
    const double t0 = engine::Time::NowPrecise();
    app.Gm()->OnCheckHammerHit.Add(app.Gm(), [&](engine::Transform*) {
        strikes.push_back(engine::Time::NowPrecise() - t0);
    });
    // Nothing near: no strike however long.
    app.StepSeconds(2);
    EXPECT_TRUE(strikes.empty());
    EXPECT_FALSE(app.Blue()->IsCanControll);

    // A nail near for a twentieth of a second, then gone: the time is kept, not reset.
    const engine::Vector3 head = app.Blue()->HammerTransform->Position();
    RhythmHammer_Nail* n = app.PutNail(head.y - 2);
    n->transform()->SetPosition({head.x, head.y - 2, 0});
    app.Step(3);
    const float kept = app.Blue()->Timer;
    EXPECT_NEAR(kept, 3.0f / 60, 1e-4);
    app.Controller()->RemoveNailFormList(n);
    framework::PoolingSystem::Despawn(n->gameObject());
    app.StepSeconds(1);
    EXPECT_FLOAT_EQ(app.Blue()->Timer, kept);
    EXPECT_TRUE(strikes.empty());

    // Near again: the strike's hit test comes 0.2 s after the swing starts, which comes
    // once 0.1 to 0.5 s of nearness have gathered.
    n = app.PutNail(0);
    n->transform()->SetPosition({head.x, head.y - 2, 0});
    const double nearAgain = engine::Time::NowPrecise() - t0;
    ASSERT_TRUE(app.StepUntil([&] { return !strikes.empty(); }, 1.5));
    const double swing = strikes[0] - nearAgain - 0.2 + kept;
    EXPECT_GE(swing, 0.1 - 2.0 / 60);
    EXPECT_LE(swing, 0.5 + 2.0 / 60);
    // Set back to 0 at the swing, and gathering again no longer than since.
    EXPECT_LE(app.Blue()->Timer, 0.2f + 1e-4f);
    EXPECT_GE(app.Blue()->RandomTime, -0.2f);
    EXPECT_LE(app.Blue()->RandomTime, 0.2f);
}

TEST(RhythmHammerBot, WholeMatchesAtEachLevelEndOnceAndTheBotHammersWell) {
    for (BotLevel level : {BotLevel::Easy, BotLevel::Normal, BotLevel::Hard}) {
        RhythmHammerApp app(3);
        ASSERT_TRUE(app.StartBotPlaying(level, /*moveUp=*/true));  // red places first
        // Red places steadily through its turn; the bot hammers.
        for (int i = 0; i < 30; ++i) {
            app.TapSide(true);
            app.StepSeconds(0.5);
        }
        ASSERT_TRUE(app.StepUntil([&] { return app.Gm()->CountTurn == 1; }, 10));
        // The bot drives in most of the nails placed at that pace.
        EXPECT_GE(app.Gm()->ScoreBlue, 20) << framework::ToString(level);
        ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 40));
        // Red never hammers: it loses.
        EXPECT_EQ(app.Winner(), "Blue") << framework::ToString(level);
        app.StepSeconds(3);
        EXPECT_EQ(app.GameOvers(), 1);
    }
}

}  // namespace
}  // namespace games::testing
