// Whole MeteorFall matches through the menu: two people walking their dinosaurs among
// the meteors until a side has no life left, and one person against the bot at each
// level. Each ends with one result, the panel and the way home.
#include <gtest/gtest.h>

#include "games/chase/meteorfall/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using testing::Flat;
using testing::MeteorFallApp;

// Lives counted down one at a time, to 0 for the loser only (or both, a draw).
void ExpectLivesCountedDown(MeteorFallApp& app) {
    int red = 3, blue = 3;
    for (const std::string& s : app.Scores()) {
        const int r = std::stoi(s.substr(0, s.find(' '))), b = std::stoi(s.substr(s.find(' ') + 1));
        EXPECT_LE(red - r + blue - b, 2) << s;
        EXPECT_GE(r, 0);
        EXPECT_GE(b, 0);
        red = r;
        blue = b;
    }
    const std::string winner = app.Winner();
    EXPECT_EQ(red == 0, winner != "Red") << winner;
    EXPECT_EQ(blue == 0, winner != "Blue") << winner;
}

TEST(MeteorFallMatch, TwoPlayersStandStillUntilTheMeteorsDecide) {
    MeteorFallApp app(3);
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/PVPButton"));
    app.StepSeconds(1);
    EXPECT_EQ(Flat(app.Red()->transform()->Position()), Vector2(0, -3.5f));
    EXPECT_EQ(Flat(app.Blue()->transform()->Position()), Vector2(0, 3.5f));
    EXPECT_NEAR(app.Blue()->transform()->EulerAngles().z, 180, 1e-3);
    // A thumb that lands during the countdown steers nothing, also after play begins.
    app.Hold(testing::MeteorRedFinger, testing::kMeteorRedThumb, {0.5f, 0});
    ASSERT_TRUE(app.WaitForPlay());
    EXPECT_TRUE(app.BlueStick()->gameObject()->ActiveSelf());
    app.StepSeconds(0.5);
    EXPECT_EQ(Flat(app.Red()->transform()->Position()), Vector2(0, -3.5f));
    app.Lift(testing::MeteorRedFinger);
    // Nobody dodges: the meteors decide.
    ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 300));
    ExpectLivesCountedDown(app);
    testing::ExpectResultPanelThenHome(app, testing::ResultText(app.Winner()));
    EXPECT_TRUE(app.Analytics().Has("play_PVP_MeteorFall"));
}

class MeteorFallBotMatch : public ::testing::TestWithParam<BotLevel> {};

TEST_P(MeteorFallBotMatch, AgainstTheBotAtEachLevel) {
    MeteorFallApp app(7);
    ASSERT_TRUE(app.StartBot(GetParam()));
    bool botWalked = false;
    ASSERT_TRUE(app.StepUntil(
        [&] {
            botWalked = botWalked ||
                        Vector2::Distance(Flat(app.Blue()->transform()->Position()), {0, 3.5f}) > 1;
            return app.GameOvers() > 0;
        },
        300));
    EXPECT_TRUE(botWalked);
    ExpectLivesCountedDown(app);
    // Both stand still from the result on, the bot too.
    app.Step();
    const Vector2 bot = Flat(app.Blue()->transform()->Position());
    app.StepSeconds(0.3);
    EXPECT_EQ(Flat(app.Blue()->transform()->Position()), bot);
    testing::ExpectResultPanelThenHome(app, testing::ResultText(app.Winner()));
    EXPECT_TRUE(app.Analytics().Has("play_BOT_MeteorFall"));
}

INSTANTIATE_TEST_SUITE_P(MeteorFall, MeteorFallBotMatch,
                         ::testing::Values(BotLevel::Easy, BotLevel::Normal, BotLevel::Hard),
                         [](const auto& info) { return framework::ToString(info.param); });

// The shared exit button and score line leave the start points and the sticks' halves
// clear.
TEST(MeteorFallMatch, TheExitButtonAndScoreLineCoverNoDinosaur) {
    MeteorFallApp app;
    ASSERT_TRUE(app.StartPvp());
    for (const char* dino : {"Red", "Blue"}) {
        const Vector2 at = app.At(dino);
        EXPECT_GT(MeteorFallApp::Distance(app.ExitRect(), at), 0.45f) << dino;
        EXPECT_GT(MeteorFallApp::Distance(app.ScoreLineRect(), at), 0.45f) << dino;
    }
}

}  // namespace
}  // namespace games
