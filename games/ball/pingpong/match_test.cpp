// Whole table tennis matches through the menu, as players play them: two players with
// scripted fingers to a chosen result, and a red player against the bot at each level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene.h"
#include "engine/time.h"
#include "games/ball/pingpong/test_table.h"

namespace games {
namespace {

using engine::Vector3;
using framework::BotLevel;
using testing::PingPongTable;

std::string ActiveScene() {
    return engine::SceneManager::GetActiveScene().name;
}

int IndexOf(PingPongTable& t, const std::string& name, bool last) {
    const auto& events = t.App.Hub().Events;
    int found = -1;
    for (int i = 0; i < static_cast<int>(events.size()); ++i)
        if (events[static_cast<size_t>(i)].Name == name) {
            found = i;
            if (!last) break;
        }
    return found;
}

// The point goes to `red` (or blue): the server serves straight down the table when it
// is to win the point, backwards over its own end when not; the receiver keeps clear.
bool PlayPointFor(PingPongTable& t, bool red) {
    const bool redServes = t.RedServes();
    const float sign = redServes ? 1.0f : -1.0f;
    t.Hold(!redServes, {400, sign * 700});
    bool ok = t.Serve({0, red == redServes ? -100.0f : 100.0f}) && t.UntilPoint();
    t.Lift(!redServes);
    t.AfterPoint();
    return ok;
}

struct MatchCase {
    const char* Name;
    const char* Points;  // who wins each point: R or B
    int Red, Blue;
    framework::SideEnum Winner;
    const char* Text;
};

class TwoPlayerMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(TwoPlayerMatch, FirstToSevenWinsAndTheServeChangesEveryTwoPoints) {
    const MatchCase& c = GetParam();
    PingPongTable t;
    ASSERT_TRUE(t.StartTwoPlayers());
    EXPECT_TRUE(framework::GameConfig::IsPVPMode());
    // Nothing is reported before the first point.
    EXPECT_EQ(t.App.Hub().Count("OnSetScore"), 0);
    const bool firstRed = t.RedServes();
    int red = 0, blue = 0;
    const std::string points = c.Points;
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        // Servers: A, A, B, B, A, A, ...
        EXPECT_EQ(t.RedServes(), (i / 2) % 2 == 0 ? firstRed : !firstRed);
        EXPECT_TRUE(t.Ball->IsStartGame);
        const bool redWins = points[i] == 'R';
        ASSERT_TRUE(PlayPointFor(t, redWins));
        (redWins ? red : blue) += 1;
        EXPECT_EQ(t.LastScore(), std::to_string(red) + " " + std::to_string(blue));
        EXPECT_EQ(t.App.Hub().Count("OnGameOver"), i + 1 == points.size() ? 1 : 0);
    }
    EXPECT_EQ(t.Manager->ScoreRed, c.Red);
    EXPECT_EQ(t.Manager->ScoreBlue, c.Blue);
    ASSERT_EQ(t.App.Hub().Count("OnGameOver"), 1);
    EXPECT_EQ(t.App.Hub().First("OnGameOver")->Args, framework::ToString(c.Winner));
    // The result goes out before the final score.
    EXPECT_LT(IndexOf(t, "OnGameOver", false), IndexOf(t, "OnSetScore", true));
    // The ball waits for a serve that no pad can make any more.
    EXPECT_TRUE(t.Ball->IsGameOver);
    EXPECT_TRUE(t.Ball->IsOnTable(t.BallPos()));
    EXPECT_EQ(t.App.ReadText("GameShell/GameOverPanel/PanelImage/PanelText"), c.Text);
    ASSERT_TRUE(t.App.StepUntil([] { return ActiveScene() == "HomeScene"; }, 4));
    EXPECT_EQ(t.App.Hub().Count("OnGameOver"), 1);
    EXPECT_EQ(t.App.Analytics().Count("play_PVP_PingPong"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Results, TwoPlayerMatch,
    ::testing::Values(
        MatchCase{"RedSevenNil", "RRRRRRR", 7, 0, framework::SideEnum::Red, "RED WIN"},
        MatchCase{"BlueSevenNil", "BBBBBBB", 0, 7, framework::SideEnum::Blue, "BLUE WIN"},
        // No two-point lead: from six all the next point ends it.
        MatchCase{"RedSevenSix", "RBRBRBRBRBRBR", 7, 6, framework::SideEnum::Red, "RED WIN"},
        MatchCase{"BlueSevenSix", "BRBRBRBRBRBRB", 6, 7, framework::SideEnum::Blue, "BLUE WIN"}),
    [](const auto& info) { return std::string(info.param.Name); });

class BotMatch : public ::testing::TestWithParam<BotLevel> {};

// Red serves straight and then chases the ball along its own baseline; the bot plays
// blue: while it follows the ball it heads for a place 20 units outside the ball, close
// in (0.23 of the table) while the ball is on its half and deeper (0.32) while it is on
// red's, at its level's speed. Whoever wins, the match ends once, on the panel, and
// goes home.
TEST_P(BotMatch, ARedPlayerAgainstTheBotPlaysToOneResult) {
    const BotLevel level = GetParam();
    PingPongTable t;
    ASSERT_TRUE(t.StartBot(level));
    EXPECT_FALSE(framework::GameConfig::IsPVPMode());
    const float factor = level == BotLevel::Easy ? 1.0f : level == BotLevel::Normal ? 1.25f : 1.5f;
    EXPECT_FLOAT_EQ(t.Blue->MoveSpeed, t.Blue->Speed * factor);
    EXPECT_FLOAT_EQ(t.Ball->LevelFactor, factor);

    int frame = 0;
    bool checkedWait = false;
    int close = 0, deep = 0, right = 0, left = 0;
    auto followCheck = [&](const Vector3& ball, const Vector3& ballWorld, const Vector3& from) {
        const float H = t.Blue->HeightScreen;
        const float depth = ball.y >= 0 ? 0.23f * H : 0.32f * H;
        const float x = ball.x + (ballWorld.x >= 0 ? 20.0f : -20.0f);
        EXPECT_FLOAT_EQ(t.Blue->TargetPos.y, depth) << "ball at " << ball.y;
        EXPECT_FLOAT_EQ(t.Blue->TargetPos.x, x) << "ball at " << ball.x;
        const Vector3 to = t.Blue->transform()->LocalPosition();
        EXPECT_LE((to - from).Magnitude(), t.Blue->MoveSpeed / 60 + 1e-2f);
        (ball.y >= 0 ? close : deep) += 1;
        (ballWorld.x >= 0 ? right : left) += 1;
    };
    while (t.App.Hub().Count("OnGameOver") == 0 && engine::Time::NowPrecise() < 300) {
        const Vector3 b = t.BallPos();
        const Vector3 bw = t.Ball->transform()->Position();
        const Vector3 bot = t.Blue->transform()->LocalPosition();
        const bool following = t.Ball->IsMoveFollowBall && !t.Blue->IsNextTurn;
        if (t.Ball->IsStartGame && t.RedServes()) {
            if (!checkedWait && !t.Blue->IsNextTurn && frame > 40) {
                // Red to serve: the bot waits deep without moving sideways, and a blue
                // finger moves nothing.
                const Vector3 before = t.Blue->transform()->LocalPosition();
                t.Hold(false, {-300, 500});
                t.App.Step(40);
                t.Lift(false);
                const Vector3 after = t.Blue->transform()->LocalPosition();
                EXPECT_EQ(after.x, before.x);
                EXPECT_FLOAT_EQ(after.y, PingPong_BotScripts::kServeWaitY);
                checkedWait = true;
                continue;
            }
            switch (frame % 60) {
                case 0:
                    t.Hold(true, {b.x, b.y - 250});
                    break;
                case 20:
                    t.MoveTo(true, {b.x, b.y - 100});
                    break;
                case 30:
                    t.Lift(true);
                    break;
            }
        } else if (!t.Ball->IsStartGame && t.Ball->BallDirection.y < 0) {
            const Vector3 p = t.Red->transform()->LocalPosition();
            const float x =
                p.x + std::clamp(b.x - 30 * (b.x > 0 ? 1.0f : -1.0f) - p.x, -25.0f, 25.0f);
            if (frame % 5 == 0)
                t.Hold(true, {x, -650});
            else
                t.MoveTo(true, {x, -650});
        }
        t.App.Step();
        if (following && !t.Blue->IsNextTurn && t.App.Hub().Count("OnGameOver") == 0)
            followCheck(b, bw, bot);
        ++frame;
    }
    ASSERT_EQ(t.App.Hub().Count("OnGameOver"), 1);
    EXPECT_TRUE(checkedWait);
    // Both depths and both sides of the ball were seen.
    EXPECT_GT(close, 0);
    EXPECT_GT(deep, 0);
    EXPECT_GT(right, 0);
    EXPECT_GT(left, 0);
    const std::string winner = t.App.Hub().First("OnGameOver")->Args;
    EXPECT_TRUE(winner == "Red" ? t.Manager->ScoreRed == 7 : t.Manager->ScoreBlue == 7) << winner;
    t.Lift(true);
    t.App.StepSeconds(0.6);
    EXPECT_EQ(t.App.ReadText("GameShell/GameOverPanel/PanelImage/PanelText"),
              winner == "Red" ? "RED WIN" : "BLUE WIN");
    ASSERT_TRUE(t.App.StepUntil([] { return ActiveScene() == "HomeScene"; }, 4));
    EXPECT_EQ(t.App.Hub().Count("OnGameOver"), 1);
    EXPECT_EQ(t.App.Analytics().Count("play_BOT_PingPong"), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, BotMatch,
                         ::testing::Values(BotLevel::Easy, BotLevel::Normal, BotLevel::Hard),
                         [](const auto& info) { return framework::ToString(info.param); });

}  // namespace
}  // namespace games

namespace games {
namespace {

TEST(PingPongMatch, TheSharedExitButtonAndTheScoreLineStayOffTheTable) {
    PingPongTable t;
    ASSERT_TRUE(t.StartTwoPlayers());
    const engine::Rect table = t.App.Find("PingPongCanvas/Table")->rectTransform()->WorldRect();
    for (const char* path : {"GameShell/ExitButton", "GameShell/ScoreBack"})
        EXPECT_FALSE(t.App.Find(path)->rectTransform()->WorldRect().Overlaps(table)) << path;
}

}  // namespace
}  // namespace games
