// The bot's picks at each level: Rock while the arms pump, its pick with 0.1 s left,
// random until the red player has won more turns than the level lets pass, then always
// the counter of red's pick; and in a two-player match it picks nothing by itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/reflex/rockpaperscissor/test_util.h"

namespace games {
namespace {

using framework::BotLevel;
using testing::RpsApp;
using Pick = RockPaperScissor_Type;

struct LevelCase {
    BotLevel Level;
    int LetPass;  // red wins the bot lets pass
};

class RockPaperScissorBot : public ::testing::TestWithParam<LevelCase> {};

TEST_P(RockPaperScissorBot, PicksAtRandomUntilRedWinsTooOftenThenCountersEveryPick) {
    const LevelCase c = GetParam();
    RpsApp app(3);
    app.Gm()->ScoreToWin = 1000;  // a long match: many turns to watch
    ASSERT_TRUE(app.StartBot(c.Level));
    RockPaperScissor_Bot* bot = app.Blue();
    EXPECT_EQ(bot->BotRandomCount, c.LetPass);

    int randomTurns = 0, randomCounters = 0, riggedTurns = 0;
    const Pick cycle[3] = {Pick::Scissor, Pick::Rock, Pick::Paper};
    for (int turn = 0; turn < 40 && riggedTurns < 6; ++turn) {
        const Pick red = cycle[turn % 3];
        app.StepSeconds(1);
        app.Tap(false, red);
        // Rock while the arms pump: nothing is given away before the end of the count.
        app.StepToCount(0.12f);
        EXPECT_EQ(app.Shown(bot), app.Icon(bot, Pick::Rock));
        EXPECT_TRUE(bot->IsChoose);
        const int redWinsBefore = bot->BotLoseCount;
        app.StepToTurnEnd();
        EXPECT_FALSE(bot->IsChoose);
        const auto picked = static_cast<Pick>(app.Count()->BotIndex);
        EXPECT_EQ(app.Shown(bot), app.Icon(bot, picked));
        const bool countered = picked == BeatenBy(red);
        if (redWinsBefore > c.LetPass) {
            EXPECT_TRUE(countered) << "turn " << turn << " after " << redWinsBefore << " red wins";
            ++riggedTurns;
        } else {
            ++randomTurns;
            randomCounters += countered;
        }
        app.StepToNextTurn();
        // Red's wins, and only those, count toward the rig.
        EXPECT_EQ(bot->BotLoseCount, redWinsBefore + (Compare(red, picked) > 0 ? 1 : 0));
    }
    EXPECT_EQ(riggedTurns, 6) << "the rig starts once red has won " << c.LetPass + 1 << " turns";
    EXPECT_GE(randomTurns, c.LetPass + 1);
    EXPECT_LT(randomCounters, randomTurns) << "before the rig the bot does not always counter";
}

INSTANTIATE_TEST_SUITE_P(Levels, RockPaperScissorBot,
                         ::testing::Values(LevelCase{BotLevel::Easy, 3},
                                           LevelCase{BotLevel::Normal, 2},
                                           LevelCase{BotLevel::Hard, 1}),
                         [](const auto& info) { return framework::ToString(info.param.Level); });

// A count longer than 4 s keeps the bot's last pick in sight until 4 s are left, then Rock.
TEST(RockPaperScissorBotHand, ALongCountShowsTheLastPickUntilFourSecondsAreLeft) {
    RpsApp app(5);
    app.Red()->TimeToRotate = 0.7f;  // a beat of 1.5 s, a count of 6
    app.Gm()->OnSetCountTime.Raise(0.7f);
    ASSERT_TRUE(app.StartBot(BotLevel::Normal));
    EXPECT_FLOAT_EQ(app.Count()->Time_Total, 6.0f);
    RockPaperScissor_Bot* bot = app.Blue();
    app.StepToTurnEnd();
    bot->BotIndex = static_cast<int>(Pick::Scissor);  // the last pick, whatever it was
    bot->HandImage->SetSprite(app.Icon(bot, Pick::Scissor));
    app.StepToNextTurn();
    app.StepToCount(4.2f);
    EXPECT_EQ(app.Shown(bot), app.Icon(bot, Pick::Scissor));
    app.StepToCount(3.9f);
    EXPECT_EQ(app.Shown(bot), app.Icon(bot, Pick::Rock));
}

// Two players: the blue hand takes the blue buttons' picks, never one of its own, and
// claps the winner's sound; against the bot its win claps its own.
TEST(RockPaperScissorBotHand, InATwoPlayerMatchTheBlueHandOnlyShowsBluesPicks) {
    {
        RpsApp app;
        ASSERT_TRUE(app.StartPvp());
        RockPaperScissor_Bot* bot = app.Blue();
        app.StepSeconds(1);
        app.Tap(false, Pick::Rock);
        app.Tap(true, Pick::Paper);
        app.StepToTurnEnd();
        EXPECT_EQ(app.Count()->BotIndex, static_cast<int>(Pick::Paper));
        EXPECT_TRUE(bot->IsChoose) << "its own pick never ran";
        EXPECT_FLOAT_EQ(bot->CountTime, 0) << "it does not hear the count";
        app.StepSeconds(1.0);
        EXPECT_EQ(app.CountSound("RockPaperScissor_Clap"), 1);
        EXPECT_EQ(app.CountSound("RockPaperScissor_Slap"), 0);
        // Red's wins are counted in a two-player match too.
        app.StepToNextTurn();
        app.StepSeconds(1);
        app.Tap(false, Pick::Scissor);
        app.Tap(true, Pick::Paper);
        app.StepToTurnEnd();
        app.StepToNextTurn();
        EXPECT_EQ(bot->BotLoseCount, 1);
    }
    {
        RpsApp app;
        ASSERT_TRUE(app.StartBot(BotLevel::Hard));
        RockPaperScissor_Bot* bot = app.Blue();
        bot->BotLoseCount = 5;  // rigged: the bot wins this turn
        app.StepSeconds(1);
        app.Tap(false, Pick::Rock);
        app.StepToTurnEnd();
        EXPECT_EQ(app.Count()->BotIndex, static_cast<int>(Pick::Paper));
        app.StepSeconds(1.0);
        EXPECT_EQ(app.CountSound("RockPaperScissor_Slap"), 1);
        EXPECT_EQ(app.CountSound("RockPaperScissor_Clap"), 0);
    }
}

}  // namespace
}  // namespace games
