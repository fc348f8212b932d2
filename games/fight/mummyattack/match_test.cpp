// Whole MummyAttack matches through the menu, as players play them: two people each
// dragging on their half, and one person against the bot at each level. Each ends with
// exactly one result, the game-over panel and the way home.
#include <gtest/gtest.h>

#include "engine/time.h"
#include "games/fight/mummyattack/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using testing::MummyAttackApp;

std::string ActiveScene() {
    return engine::SceneManager::GetActiveScene().name;
}

// The panel 0.5 s after the result with the winner's text, then home 2 s later, and
// never a second result. The score line showed every kill.
void ExpectPanelThenHome(MummyAttackApp& app) {
    ASSERT_EQ(app.GameOvers(), 1);
    const std::string winner = app.Hub().Last("OnGameOver")->Args;
    ASSERT_TRUE(winner == "Red" || winner == "Blue") << "no draw: " << winner;
    const double end = app.Hub().Last("OnGameOver")->GameTime;
    const int kills = app.Gm()->RedScore + app.Gm()->BlueScore;
    EXPECT_EQ(app.Hub().Count("OnSetScore"), kills);
    if (kills > 0) {
        const std::string line =
            std::to_string(app.Gm()->RedScore) + " • " + std::to_string(app.Gm()->BlueScore);
        EXPECT_EQ(app.ReadPlainText("GameShell/ScoreText"), line);
    }
    ASSERT_TRUE(app.StepUntil(
        [&] { return app.Find("GameShell/GameOverPanel/PanelImage")->ActiveSelf(); }, 1));
    EXPECT_NEAR(engine::Time::Now() - end, 0.5, 1.5 / 60);
    EXPECT_EQ(app.ReadText("GameShell/GameOverPanel/PanelImage/PanelText"),
              winner == "Red" ? "RED WIN" : "BLUE WIN");
    ASSERT_TRUE(
        app.StepUntil([] { return ActiveScene() == framework::GameConfig::HOME_SCENE; }, 3));
    app.StepSeconds(1);
    EXPECT_EQ(app.GameOvers(), 1);
    EXPECT_FALSE(app.HasError()) << app.LogText();
}

TEST(MummyAttackMatch, TwoPlayersWithTheirThumbs) {
    MummyAttackApp app(2);
    ASSERT_TRUE(app.StartPvp());
    EXPECT_TRUE(app.Find("BlueJoystick")->ActiveSelf());
    // Each walks to and fro across its half, away from its start spot.
    const Vector2 ways[4] = {{0.6f, 0}, {0, 0.4f}, {-0.6f, 0}, {0, -0.4f}};
    int frame = 0;
    bool redWalked = false, blueWalked = false;
    ASSERT_TRUE(app.StepUntil(
        [&] {
            const int f = frame++;
            if (f % 90 == 0) {
                app.Touch(testing::RedFinger).DownWorld({1, -2});
                app.Touch(testing::BlueFinger).DownWorld({-1, 2});
            } else if (f % 90 == 1) {
                app.Touch(testing::RedFinger).MoveToWorld(Vector2(1, -2) + ways[(f / 90) % 4]);
                app.Touch(testing::BlueFinger).MoveToWorld(Vector2(-1, 2) - ways[(f / 90) % 4]);
            } else if (f % 90 == 60) {
                app.Touch(testing::RedFinger).Up();
                app.Touch(testing::BlueFinger).Up();
            }
            redWalked |= Vector2::Distance(app.At(app.Red()), {0, -3.5f}) > 0.5f;
            blueWalked |= Vector2::Distance(app.At(app.Blue()), {0, 3.5f}) > 0.5f;
            return app.GameOvers() > 0;
        },
        300));
    app.Touch(testing::RedFinger).Up();
    app.Touch(testing::BlueFinger).Up();
    EXPECT_TRUE(redWalked);
    EXPECT_TRUE(blueWalked);
    EXPECT_GT(app.Hub().Count("OnSetScore"), 0) << "they fired on their own";
    ExpectPanelThenHome(app);
    EXPECT_TRUE(app.Analytics().Has("play_PVP_MummyAttack"));
}

class MummyAttackBotMatch : public ::testing::TestWithParam<BotLevel> {};

TEST_P(MummyAttackBotMatch, AgainstTheBotAtEachLevel) {
    MummyAttackApp app(7);
    ASSERT_TRUE(app.StartBot(GetParam()));
    EXPECT_FALSE(app.Find("BlueJoystick")->ActiveSelf());
    // Red stays by its spot and walks a little now and then; the bot walks on its own.
    bool botWalked = false;
    int frame = 0;
    ASSERT_TRUE(app.StepUntil(
        [&] {
            const int f = frame++;
            if (f % 120 == 0) app.Touch(testing::RedFinger).DownWorld({0.5f, -3});
            if (f % 120 == 1)
                app.Touch(testing::RedFinger).MoveToWorld({f % 240 ? 0.9f : 0.1f, -3});
            if (f % 120 == 30) app.Touch(testing::RedFinger).Up();
            botWalked |= Vector2::Distance(app.At(app.Blue()), {0, 3.5f}) > 1;
            return app.GameOvers() > 0;
        },
        300));
    app.Touch(testing::RedFinger).Up();
    EXPECT_TRUE(botWalked);
    ExpectPanelThenHome(app);
    EXPECT_TRUE(app.Analytics().Has("play_BOT_MummyAttack"));
}

// The shared exit button and score line keep off the sticks, the second timer's labels,
// the soldiers' start spots and every obstacle of the six levels.
TEST(MummyAttackMatch, TheShellKeepsOffTheControlsAndTheArena) {
    for (int height : {1920, 2340}) {
        SCOPED_TRACE(height);
        MummyAttackApp app(1, 1080, height);
        ASSERT_TRUE(app.StartPvp());
        for (const engine::Rect& shell : {app.ExitRect(), app.ScoreLineRect()}) {
            for (const char* stick : {"RedJoystick", "BlueJoystick"})
                EXPECT_GT(MummyAttackApp::Distance(shell, app.At(stick)), 0.75f) << stick;
            for (const char* label :
                 {"MummyAttackLabels/TextCoolDownRed", "MummyAttackLabels/TextCoolDownBlue"}) {
                const engine::Rect r = app.Find(label)->rectTransform()->WorldRect();
                EXPECT_GT(MummyAttackApp::Distance(shell, r.center()), 0.6f) << label;
            }
            for (Vector2 start : {Vector2(0, -3.5f), Vector2(0, 3.5f)})
                EXPECT_GT(MummyAttackApp::Distance(shell, start), 1);
            for (int n = 1; n <= 6; ++n) {
                ASSERT_TRUE(app.Level()->LoadData(n));
                for (size_t i = 0; i < app.Level()->PositionXList.size(); ++i) {
                    const Vector2 c(app.Level()->PositionXList[i], app.Level()->PositionYList[i]);
                    EXPECT_GT(MummyAttackApp::Distance(shell, c), 0.4f)
                        << "level " << n << " " << c.ToString();
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(MummyAttack, MummyAttackBotMatch,
                         ::testing::Values(BotLevel::Easy, BotLevel::Normal, BotLevel::Hard),
                         [](const auto& info) { return framework::ToString(info.param); });

}  // namespace
}  // namespace games
