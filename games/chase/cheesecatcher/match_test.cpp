// Whole CheeseCatcher matches through the menu: two people running their mice to the
// cheese, and one person against the bot at each level. Each ends with one result, the
// panel and the way home.
#include <gtest/gtest.h>

#include "games/chase/cheesecatcher/test_util.h"
#include "games/chase/cheesecatcher/testing/sim_player.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using testing::CheeseCatcherApp;

// The score line counted one point at a time and stopped at the winner's WinScore.
void ExpectPointsOneAtATime(CheeseCatcherApp& app) {
    int red = 0, blue = 0;
    for (const std::string& s : app.Scores()) {
        const int r = std::stoi(s.substr(0, s.find(' '))), b = std::stoi(s.substr(s.find(' ') + 1));
        EXPECT_EQ(r - red + b - blue, 1) << s;
        red = r;
        blue = b;
    }
    EXPECT_EQ(app.Winner() == "Red" ? red : blue, kCheeseCatcherWinScore);
    EXPECT_LT(app.Winner() == "Red" ? blue : red, kCheeseCatcherWinScore);
}

TEST(CheeseCatcherMatch, TwoPlayersRaceForTheCheese) {
    CheeseCatcherApp app(5);
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/PVPButton"));
    app.StepSeconds(1);
    EXPECT_EQ(app.At("RedMouse"), Vector2(0, -3));
    EXPECT_EQ(app.At("BlueMouse"), Vector2(0, 3));
    // A thumb that lands during the countdown steers nothing, also after play begins.
    app.Hold(testing::CheeseRedFinger, testing::kCheeseRedThumb, {0.4f, 0});
    ASSERT_TRUE(app.WaitForPlay());
    app.StepSeconds(0.3);
    EXPECT_EQ(app.At("RedMouse"), Vector2(0, -3));
    EXPECT_FALSE(app.Find("CheeseCatcher_Sticks/RedStickPicture")->ActiveSelf());
    app.Lift(testing::CheeseRedFinger);
    testing::CheeseCatcherSimPlayer players(5, true);
    ASSERT_TRUE(app.StepUntil(
        [&] {
            players.Step(app);
            return app.GameOvers() > 0;
        },
        200));
    ExpectPointsOneAtATime(app);
    app.Touch(testing::CheeseRedFinger).Up();
    app.Touch(testing::CheeseBlueFinger).Up();
    testing::ExpectResultPanelThenHome(app, testing::ResultText(app.Winner()));
    EXPECT_TRUE(app.Analytics().Has("play_PVP_CheeseCatcher"));
}

class CheeseCatcherBotMatch : public ::testing::TestWithParam<BotLevel> {};

TEST_P(CheeseCatcherBotMatch, AgainstTheBotAtEachLevel) {
    CheeseCatcherApp app(8);
    ASSERT_TRUE(app.StartBot(GetParam()));
    testing::CheeseCatcherSimPlayer red(8, false);
    ASSERT_TRUE(app.StepUntil(
        [&] {
            red.Step(app);
            return app.GameOvers() > 0;
        },
        200));
    ExpectPointsOneAtATime(app);
    app.Touch(testing::CheeseRedFinger).Up();
    testing::ExpectResultPanelThenHome(app, testing::ResultText(app.Winner()));
    EXPECT_TRUE(app.Analytics().Has("play_BOT_CheeseCatcher"));
}

INSTANTIATE_TEST_SUITE_P(CheeseCatcher, CheeseCatcherBotMatch,
                         ::testing::Values(BotLevel::Easy, BotLevel::Normal, BotLevel::Hard),
                         [](const auto& info) { return framework::ToString(info.param); });

TEST(CheeseCatcherMatch, TheExitButtonAndScoreLineCoverNoMouse) {
    CheeseCatcherApp app;
    ASSERT_TRUE(app.StartPvp());
    for (const char* mouse : {"RedMouse", "BlueMouse"}) {
        EXPECT_GT(CheeseCatcherApp::Distance(app.ExitRect(), app.At(mouse)), 0.4f) << mouse;
        EXPECT_GT(CheeseCatcherApp::Distance(app.ScoreLineRect(), app.At(mouse)), 0.4f) << mouse;
    }
}

}  // namespace
}  // namespace games
