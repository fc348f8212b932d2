// Whole bone-capture matches through the menu, as players play them, and the manager's
// rules: the start (cameras, joysticks, the game's own start), the score and its one
// result, a point after the result, and the shell's buttons kept off the field's middle.
#include <gtest/gtest.h>

#include <string>

#include "games/chase/bonecapture/test_util.h"
#include "games/chase/bonecapture/testing/sim_player.h"

namespace games {
namespace {

using framework::BotLevel;
using framework::SideEnum;
using testing::BoneCaptureApp;

// Cameras hidden until play, then both shown; the red stick usable from the start of
// play, the blue one only in a two-player match; the game's own start heard once.
TEST(BoneCaptureMatch, StartShowsCamerasAndMakesTheSticksUsable) {
    for (bool pvp : {true, false}) {
        SCOPED_TRACE(pvp ? "two players" : "bot");
        BoneCaptureApp app;
        int starts = 0;
        engine::Subscriptions subs;
        subs.Add(app.Gm()->OnNewGame, app.Gm(), [&](bool on) { starts += on ? 1 : 0; });
        EXPECT_FALSE(app.CameraRed()->gameObject()->ActiveSelf());
        EXPECT_FALSE(app.CameraBlue()->gameObject()->ActiveSelf());
        ASSERT_TRUE(pvp ? app.StartPvp() : app.StartBot(BotLevel::Normal));
        EXPECT_TRUE(app.CameraRed()->gameObject()->ActiveSelf());
        EXPECT_TRUE(app.CameraBlue()->gameObject()->ActiveSelf());
        EXPECT_EQ(starts, 1);
        EXPECT_TRUE(app.RedStick()->IsCanUseJoyStick);
        EXPECT_EQ(app.BlueStick()->IsCanUseJoyStick, pvp);
        EXPECT_EQ(app.Blue()->IsNewGame, true);
    }
}

// The side that reaches the target wins once: the score line shows exactly the target,
// the game's own end comes before the hub's result; a point after it is still added
// and shown but ends nothing.
TEST(BoneCaptureMatch, FirstToTheTargetWinsOnceAndLatePointsEndNothing) {
    BoneCaptureApp app;
    ASSERT_TRUE(app.StartPvp());
    auto* gm = app.Gm();
    int ends = 0;
    engine::Subscriptions subs;
    subs.Add(gm->OnNewGame, gm, [&](bool on) {
        if (!on) {
            EXPECT_EQ(app.GameOvers(), 0) << "the game's own end comes first";
            ++ends;
        }
    });
    for (int i = 0; i < 4; ++i) gm->OnInitScore(SideEnum::Red);
    for (int i = 0; i < gm->InitScore; ++i) gm->OnInitScore(SideEnum::Blue);
    EXPECT_EQ(app.Scores().back(), "4 " + std::to_string(gm->InitScore));
    EXPECT_EQ(app.GameOvers(), 1);
    EXPECT_EQ(app.Winner(), "Blue");
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(gm->IsGameOver);
    gm->OnInitScore(SideEnum::Red);
    gm->OnInitScore(SideEnum::None);
    EXPECT_EQ(app.Scores().back(), "5 " + std::to_string(gm->InitScore));
    EXPECT_EQ(app.GameOvers(), 1);
    EXPECT_EQ(ends, 1);
    testing::ExpectResultPanelThenHome(app, "BLUE WIN");
}

// Two people play a whole match with their thumbs: someone reaches ten, the panel names
// them and the players go home.
TEST(BoneCaptureMatch, TwoPlayersPlayAWholeMatch) {
    BoneCaptureApp app(4);
    testing::BoneCaptureSimPlayer players(4, /*blue=*/true);
    ASSERT_TRUE(app.StartPvp());
    ASSERT_TRUE(app.StepUntil(
        [&] {
            players.Step(app);
            return app.GameOvers() > 0;
        },
        120));
    const std::string winner = app.Winner();
    const std::string target = std::to_string(kBoneCaptureWinScore);
    const std::string last = app.Scores().back();
    EXPECT_EQ(winner == "Red" ? last.substr(0, last.find(' ')) : last.substr(last.find(' ') + 1),
              target);
    EXPECT_FALSE(app.Red()->DogJoyStick == nullptr);
    testing::ExpectResultPanelThenHome(app, testing::ResultText(winner));
}

// A red thumb that never moves loses to the bot at every level: the bot takes the loose
// bone and keeps it.
TEST(BoneCaptureMatch, AnIdleRedLosesToTheBotAtEveryLevel) {
    for (BotLevel level : {BotLevel::Easy, BotLevel::Normal, BotLevel::Hard}) {
        SCOPED_TRACE(framework::ToString(level));
        BoneCaptureApp app(2);
        ASSERT_TRUE(app.StartBot(level));
        ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 60));
        EXPECT_EQ(app.Winner(), "Blue");
        EXPECT_EQ(app.Scores().back(), "0 " + std::to_string(kBoneCaptureWinScore));
        testing::ExpectResultPanelThenHome(app, "BLUE WIN");
    }
}

// The exit button and the score line sit off the dogs' start and the middle of each half,
// where the thumbs steer.
TEST(BoneCaptureMatch, ShellButtonsStayOffTheThumbs) {
    BoneCaptureApp app;
    ASSERT_TRUE(app.StartPvp());
    for (engine::Vector2 p : {engine::Vector2(0, -2.5f), engine::Vector2(0, 2.5f)}) {
        EXPECT_GT(BoneCaptureApp::Distance(app.ExitRect(), p), 1.0f);
        EXPECT_GT(BoneCaptureApp::Distance(app.ScoreLineRect(), p), 1.0f);
    }
}

}  // namespace
}  // namespace games
