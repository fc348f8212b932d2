// Whole pinball duels through the menu as players play them: two players to a chosen
// result, and a red player working the flippers against the bot at each level. The
// shared exit button and score line stay off the field.
#include <gtest/gtest.h>

#include <string>

#include "engine/time.h"
#include "games/ball/pinball/test_util.h"

namespace games {
namespace {

using framework::BotLevel;
using testing::PinBallApp;

// Sends the ball out through the top goal (red scores) or the bottom one.
void Goal(PinBallApp& app, bool red) {
    const int goals = app.Gm()->RedScore + app.Gm()->BlueScore;
    ASSERT_TRUE(app.StepUntil([&] { return app.IsServed(); }, 2));
    app.PlaceBall({0, red ? 5.0f : -5.0f}, {0, red ? 8.0f : -8.0f});
    ASSERT_TRUE(app.StepUntil([&] { return app.Gm()->RedScore + app.Gm()->BlueScore > goals; }, 2));
    app.Step(3);
}

TEST(PinBallMatch, TwoPlayersToFiveGoals) {
    for (const char* goals : {"RRBRBRR", "BBBRBB"}) {
        SCOPED_TRACE(goals);
        PinBallApp app;
        ASSERT_TRUE(app.StartPvp());
        int red = 0, blue = 0;
        for (const char* g = goals; *g; ++g) {
            Goal(app, *g == 'R');
            (*g == 'R' ? red : blue) += 1;
            EXPECT_EQ(app.Scores().back(), std::to_string(red) + " " + std::to_string(blue));
        }
        testing::ExpectResultPanelThenHome(app, red == 5 ? "RED WIN" : "BLUE WIN");
        EXPECT_EQ(app.Analytics().Count("play_PVP_PinBall"), 1);
    }
}

class PinBallBotMatch : public ::testing::TestWithParam<BotLevel> {};

// Red flicks the flipper on the ball's side while it is near red's goal (a flipper held
// up would cradle it); the bot works blue's. Whoever wins, the match ends once and goes
// home.
TEST_P(PinBallBotMatch, ARedPlayerAgainstTheBotPlaysToOneResult) {
    PinBallApp app(7);
    ASSERT_TRUE(app.StartBot(GetParam()));
    int blueHits = 0, held = 0;
    bool wasUp = false, down = false;
    PinBall_Stick* blueLeft = app.Stick("BlueStickLeft");
    PinBall_Stick* blueRight = app.Stick("BlueStickRight");
    while (app.GameOvers() == 0 && engine::Time::NowPrecise() < 400) {
        const engine::Vector3 b = app.BallAt();
        const bool near = b.y < -3.0f && b.y > -4.5f;
        if (down && ++held > 8) {
            app.Touch(1).Up();
            down = false;
        } else if (near && !down &&
                   app.Stick(b.x < 0 ? "RedStickLeft" : "RedStickRight")->CanRotateUp) {
            app.Press(1, true, b.x < 0);
            down = true;
            held = 0;
        }
        app.Step();
        const bool up = !blueLeft->CanRotateUp || !blueRight->CanRotateUp;
        if (up && !wasUp) ++blueHits;
        wasUp = up;
    }
    ASSERT_EQ(app.GameOvers(), 1);
    if (down) app.Touch(1).Up();
    EXPECT_GT(blueHits, 3);
    const std::string winner = app.Hub().First("OnGameOver")->Args;
    EXPECT_EQ(winner == "Red" ? app.Gm()->RedScore : app.Gm()->BlueScore, app.Gm()->ScoreToWin);
    testing::ExpectResultPanelThenHome(app, winner == "Red" ? "RED WIN" : "BLUE WIN");
    EXPECT_EQ(app.Analytics().Count("play_BOT_PinBall"), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, PinBallBotMatch,
                         ::testing::Values(BotLevel::Easy, BotLevel::Normal, BotLevel::Hard),
                         [](const auto& info) { return framework::ToString(info.param); });

// On screens of several shapes the shared exit button and score line cover neither a
// flipper nor the field between the walls.
TEST(PinBallMatch, TheExitButtonAndTheScoreLineStayOffTheField) {
    const struct { int W, H; } screens[] = {{1080, 1920}, {1536, 2048}, {1080, 2400}, {720, 1280}};
    for (const auto& sc : screens) {
        SCOPED_TRACE(std::to_string(sc.W) + "x" + std::to_string(sc.H));
        PinBallApp app(1, sc.W, sc.H);
        ASSERT_TRUE(app.StartPvp());
        const engine::Rect exit = app.ExitRect(), score = app.ScoreLineRect();
        for (const char* name :
             {"RedStickLeft", "RedStickRight", "BlueStickLeft", "BlueStickRight"}) {
            const engine::Rect r = app.Find("PinBall_Table/" + std::string(name))
                                       ->GetComponent<engine::Collider2D>()
                                       ->Bounds();
            EXPECT_FALSE(r.Overlaps(exit)) << name;
            EXPECT_FALSE(r.Overlaps(score)) << name;
        }
        const float inner = app.Find("PinBall_Table/LeftBorder/TableWallLeft")
                                ->GetComponent<engine::Collider2D>()
                                ->Bounds()
                                .xMax();
        EXPECT_LE(score.xMax(), inner + 1e-3f);
        // The exit button lies beyond the right wall, or behind a guide wall: where the
        // ball never goes.
        const float right = app.Find("PinBall_Table/RightBorder/TableWallRight")
                                ->GetComponent<engine::Collider2D>()
                                ->Bounds()
                                .xMin();
        if (exit.xMin() < right) {
            const engine::RaycastHit2D below =
                engine::Physics2D::Raycast({exit.xMin(), exit.yMin()}, {0, -1});
            ASSERT_TRUE(below);
            EXPECT_EQ(below.Collider->gameObject()->name(), "TableGuideBlueRight");
        }
    }
}

}  // namespace
}  // namespace games
