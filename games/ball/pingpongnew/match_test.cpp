// Whole arc table tennis matches through the menu: two players to a chosen result, and a
// red player who serves and returns bounced balls against the bot at each level. The
// shared exit button and score line stay off the table.
#include <gtest/gtest.h>

#include <string>

#include "engine/time.h"
#include "games/ball/pingpongnew/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using framework::SideEnum;
using testing::PingpongNewApp;

// The server wins the point with a straight serve the receiver lets go, or loses it with
// one sent sideways out of the view.
void PlayPoint(PingpongNewApp& app, bool serverWins) {
    const bool red = app.Ball()->CurrentTurn == SideEnum::Red;
    const float toward = red ? -1.0f : 1.0f;  // behind the ball, from the server's end
    app.Hold(!red, {-3.5f, red ? 5.0f : -5.0f});
    ASSERT_TRUE(serverWins ? app.Swing(red, {0, 1.2f * toward}, 9) : app.Swing(red, {-2.4f, 0}, 3));
    ASSERT_TRUE(app.UntilPoint());
    app.Lift(!red);
    app.Step();
    if (app.GameOvers() == 0) {
        ASSERT_TRUE(app.UntilServe());
    }
}

TEST(PingpongNewMatch, TwoPlayersToSevenWithTheLoserServing) {
    PingpongNewApp app;
    ASSERT_TRUE(app.StartPvp());
    // Red, red, blue, ...: who wins each point.
    const std::string points = "RRBRBBRRBRR";
    int red = 0, blue = 0;
    for (char p : points) {
        SCOPED_TRACE(red + blue);
        const bool redWins = p == 'R';
        const bool redServes = app.Ball()->CurrentTurn == SideEnum::Red;
        PlayPoint(app, redWins == redServes);
        if (redWins) {
            ++red;
        } else {
            ++blue;
        }
        EXPECT_EQ(app.Scores().back(), std::to_string(red) + " " + std::to_string(blue));
        if (app.GameOvers() == 0) {
            EXPECT_EQ(app.Ball()->CurrentTurn, redWins ? SideEnum::Blue : SideEnum::Red)
                << "the loser serves";
        }
    }
    EXPECT_EQ(red, 7);
    testing::ExpectResultPanelThenHome(app, "RED WIN");
    EXPECT_EQ(app.Analytics().Count("play_PVP_PingpongNew"), 1);
}

class PingpongNewBotMatch : public ::testing::TestWithParam<BotLevel> {};

// Red serves straight and returns a ball that has bounced on its half by swinging its pad
// through it from behind; the bot plays blue. Whoever wins, the match ends once and goes
// home.
TEST_P(PingpongNewBotMatch, ARedPlayerAgainstTheBotPlaysToOneResult) {
    PingpongNewApp app(6);
    ASSERT_TRUE(app.StartBot(GetParam()));
    PingpongNew_Ball* ball = app.Ball();
    ASSERT_NE(app.Bot(), nullptr);
    int redHits = 0, botHits = 0;
    engine::Subscriptions count;
    count.Add(ball->OnCollision, nullptr,
              [&](SideEnum s) { (s == SideEnum::Red ? redHits : botHits) += 1; });
    while (app.GameOvers() == 0 && engine::Time::NowPrecise() < 600) {
        const bool redDue =
            ball->CurrentTurn == SideEnum::Red && ball->CanGetHit && !app.Gm()->IsChangingScore;
        if (redDue) {
            const bool serve = app.BallAt() == ball->InitPos_Red;
            app.Swing(true, {0, serve ? -1.2f : -1.0f}, serve ? 9 : 4);
            app.Hold(true, {-3.5f, -7.5f});
        }
        app.Step();
    }
    ASSERT_EQ(app.GameOvers(), 1);
    EXPECT_GT(redHits, 5);
    EXPECT_GT(botHits, 5);
    const std::string winner = app.Hub().First("OnGameOver")->Args;
    const engine::Vector2Int score = app.Gm()->CurrentScore;
    EXPECT_EQ(winner == "Red" ? score.x : score.y, 7);
    testing::ExpectResultPanelThenHome(app, winner == "Red" ? "RED WIN" : "BLUE WIN");
    EXPECT_EQ(app.Analytics().Count("play_BOT_PingpongNew"), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, PingpongNewBotMatch,
                         ::testing::Values(BotLevel::Easy, BotLevel::Normal, BotLevel::Hard),
                         [](const auto& info) { return framework::ToString(info.param); });

// On screens of several shapes the shared exit button and score line keep off the
// table, the pads at home and the serving places.
TEST(PingpongNewMatch, TheExitButtonAndTheScoreLineStayOffTheTable) {
    const struct { int W, H; } screens[] = {{1080, 1920}, {1536, 2048}, {1080, 2400}, {720, 1280}};
    for (const auto& sc : screens) {
        SCOPED_TRACE(std::to_string(sc.W) + "x" + std::to_string(sc.H));
        PingpongNewApp app(1, sc.W, sc.H);
        ASSERT_TRUE(app.StartPvp());
        const float w = app.Ball()->TableHalfWidth, h = app.Ball()->TableHalfHeight;
        const engine::Rect table(-w, -h, 2 * w, 2 * h);
        EXPECT_FALSE(table.Overlaps(app.ExitRect()));
        EXPECT_FALSE(table.Overlaps(app.ScoreLineRect()));
        EXPECT_LE(w, app.Ball()->CameraWidth);
        for (Vector2 p : {app.PadAt(true), app.PadAt(false), app.Ball()->InitPos_Red,
                          app.Ball()->InitPos_Blue}) {
            EXPECT_GT(testing::TwoPlayerGameApp::Distance(app.ExitRect(), p), 0.7f);
            EXPECT_GT(testing::TwoPlayerGameApp::Distance(app.ScoreLineRect(), p), 0.7f);
            EXPECT_LT(std::fabs(p.y), app.Ball()->CameraHeight - 0.6f);
        }
    }
}

}  // namespace
}  // namespace games
