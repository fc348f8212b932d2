// What the Duel bot does at each level: its first action one interval after the start
// of play, then one every interval (2 s, 1.3 s, 1.4 s) counted from the last one's start
// whatever red does; on Easy sword and shield in turn, sword first; on Normal either at
// even odds; on Hard the sword three times in four and never two shields running. The
// blue buttons stay on screen and ignore presses.
#include <gtest/gtest.h>

#include "engine/time.h"
#include "games/fight/duel/test_util.h"

namespace games {
namespace {

using framework::BotLevel;
using testing::DuelApp;

struct Action {
    double At;  // seconds since the start of play
    bool Sword;
};

// The bot's actions as they start, while red strikes every `redEvery` seconds (0: never).
std::vector<Action> WatchBot(DuelApp& app, double seconds, double redEvery = 0) {
    std::vector<Action> out;
    auto* bot = app.BlueButtons();
    const double start = app.Hub().Last("OnNewGame")->GameTime;
    bool wasSword = bot->IsBlueSword, wasShield = bot->IsBlueShield;
    double nextRed = redEvery;
    const double end = engine::Time::Now() + seconds;
    while (engine::Time::Now() < end && app.GameOvers() == 0) {
        if (redEvery > 0 && engine::Time::Now() - start >= nextRed) {
            app.Press(true, true);
            nextRed += redEvery;
        } else {
            app.Step();
        }
        if (bot->IsBlueSword && !wasSword) out.push_back({engine::Time::Now() - start, true});
        if (bot->IsBlueShield && !wasShield) out.push_back({engine::Time::Now() - start, false});
        wasSword = bot->IsBlueSword;
        wasShield = bot->IsBlueShield;
    }
    return out;
}

struct LevelCase {
    BotLevel Level;
    float Interval;
};
class DuelBot : public ::testing::TestWithParam<LevelCase> {};

TEST_P(DuelBot, ActsOnItsRhythmAndIgnoresRed) {
    const LevelCase& c = GetParam();
    DuelApp app(4);
    ASSERT_TRUE(app.StartBot(c.Level));
    EXPECT_TRUE(app.BlueButtons()->IsBot);
    // The blue buttons are there, and presses on them do nothing.
    for (bool sword : {true, false}) {
        EXPECT_TRUE(app.Find(DuelApp::ButtonPath(false, sword))->ActiveInHierarchy());
        ASSERT_TRUE(app.Press(false, sword));
        EXPECT_FALSE(app.BlueButtons()->IsBlueSword || app.BlueButtons()->IsBlueShield);
    }
    // Red strikes every 1.7 s, out of step with the bot: the bot's rhythm does not change.
    app.Gm()->ScoreRed = app.Gm()->ScoreBlue = 1000;
    std::vector<Action> actions = WatchBot(app, 12 * c.Interval, 1.7);
    ASSERT_GE(actions.size(), 10u);
    for (size_t i = 0; i < actions.size(); ++i)
        EXPECT_NEAR(actions[i].At, c.Interval * static_cast<double>(i + 1),
                    (i + 1) * 1.0 / 60 + 0.001)
            << i;
    if (c.Level == BotLevel::Easy) {
        for (size_t i = 0; i < actions.size(); ++i) EXPECT_EQ(actions[i].Sword, i % 2 == 0) << i;
    }
    if (c.Level == BotLevel::Hard) {
        for (size_t i = 1; i < actions.size(); ++i)
            EXPECT_FALSE(!actions[i].Sword && !actions[i - 1].Sword) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Duel, DuelBot,
                         ::testing::Values(LevelCase{BotLevel::Easy, 2.0f},
                                           LevelCase{BotLevel::Normal, 1.3f},
                                           LevelCase{BotLevel::Hard, 1.4f}),
                         [](const auto& info) { return framework::ToString(info.param.Level); });

// The share of swords over a long match: one half on Easy and Normal, three quarters on
// Hard.
TEST(DuelBotLevels, ShareOfSwords) {
    struct Case {
        BotLevel Level;
        double Lo, Hi;
    };
    for (const Case& c : {Case{BotLevel::Easy, 0.5, 0.5 + 1.0 / 150},
                          Case{BotLevel::Normal, 0.4, 0.6}, Case{BotLevel::Hard, 0.68, 0.82}}) {
        DuelApp app(11);
        ASSERT_TRUE(app.StartBot(c.Level));
        app.Gm()->ScoreRed = 100000;  // no end while the actions are counted
        std::vector<Action> actions = WatchBot(app, 300);
        ASSERT_GE(actions.size(), 140u) << framework::ToString(c.Level);
        int swords = 0;
        for (const Action& a : actions) swords += a.Sword;
        const double share = double(swords) / double(actions.size());
        EXPECT_GE(share, c.Lo) << framework::ToString(c.Level) << " " << swords << "/"
                               << actions.size();
        EXPECT_LE(share, c.Hi) << framework::ToString(c.Level) << " " << swords << "/"
                               << actions.size();
    }
}

// A red player who never presses loses to the bot at every level; the bot's strokes show
// on the score line.
TEST(DuelBotLevels, AnIdleRedLoses) {
    for (BotLevel level : {BotLevel::Easy, BotLevel::Normal, BotLevel::Hard}) {
        DuelApp app(2);
        ASSERT_TRUE(app.StartBot(level));
        ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 120))
            << framework::ToString(level);
        EXPECT_EQ(app.Hub().Last("OnGameOver")->Args, "Blue");
        EXPECT_EQ(app.Scores().back(), "0 20");
        EXPECT_EQ(app.Scores().size(), 21u);
        testing::ExpectResultPanelThenHome(app, "BLUE WIN");
        EXPECT_TRUE(app.Analytics().Has("play_BOT_Duel"));
    }
}

}  // namespace
}  // namespace games
