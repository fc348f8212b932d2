// Whole BombMan matches through the menu, as players play them: two people with their
// thumbs on the joysticks and bomb buttons, and one person against the bot at each
// level. Each ends with exactly one result, the game-over panel and the way home.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/time.h"
#include "games/fight/bombman/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using engine::Vector2Int;
using framework::BotLevel;
using testing::BombManApp;

std::string ActiveScene() {
    return engine::SceneManager::GetActiveScene().name;
}

// After the result: the panel 0.5 s later with the winner's text, then home 2 s later,
// and never a second result.
void ExpectPanelThenHome(BombManApp& app, const std::string& text) {
    ASSERT_EQ(app.GameOvers(), 1);
    const double end = app.Hub().Last("OnGameOver")->GameTime;
    ASSERT_TRUE(app.StepUntil(
        [&] { return app.Find("GameShell/GameOverPanel/PanelImage")->ActiveSelf(); }, 1));
    EXPECT_NEAR(engine::Time::Now() - end, 0.5, 1.5 / 60);
    EXPECT_EQ(app.ReadText("GameShell/GameOverPanel/PanelImage/PanelText"), text);
    ASSERT_TRUE(
        app.StepUntil([] { return ActiveScene() == framework::GameConfig::HOME_SCENE; }, 3));
    app.StepSeconds(1);
    EXPECT_EQ(app.GameOvers(), 1);
    EXPECT_EQ(app.Hub().Count("OnSetScore"), 0);  // the game reports no score
}

TEST(BombManMatch, TwoPlayersWithTheirThumbs) {
    BombManApp app;
    ASSERT_TRUE(app.StartPvp());
    EXPECT_TRUE(app.Find("BlueJoystick")->ActiveSelf());
    EXPECT_TRUE(app.Find("BlueBombButton")->ActiveSelf());
    BombMan_GameManager* gm = app.Gm();
    // Blue pushes toward red (down the screen) for two cells while red walks right.
    app.Hold(testing::BlueStickFinger, testing::kBlueStick, {0, -0.8f});
    app.Hold(testing::RedStickFinger, testing::kRedStick, {0.8f, 0});
    ASSERT_TRUE(app.StepUntil([&] { return gm->LocationBlue == Vector2Int(8, 6); }, 2));
    app.Lift(testing::BlueStickFinger);
    app.StepSeconds(0.2);
    EXPECT_EQ(gm->LocationBlue, Vector2Int(8, 6));
    // Blue drops a bomb where it stands, and stays.
    app.PressBomb(testing::BlueButtonFinger, testing::kBlueButton);
    ASSERT_EQ(gm->BomList.size(), 1u);
    EXPECT_EQ(gm->BomList[0]->LocationInMatrix, Vector2Int(8, 6));
    EXPECT_EQ(app.Red()->PlayerState, BombMan_Red::BombMan_PlayerState::Moving);
    ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 3));
    app.Lift(testing::RedStickFinger);
    EXPECT_EQ(app.Hub().Last("OnGameOver")->Args, "Red");
    EXPECT_TRUE(gm->DeadBlue);
    EXPECT_FALSE(gm->DeadRed);
    EXPECT_EQ(gm->LocationRed, Vector2Int(8, 0));  // walked the bottom row to the corner
    EXPECT_EQ(app.Blue()->PlayerState, BombMan_Red::BombMan_PlayerState::Dead);
    EXPECT_EQ(app.CountSound("BombMan_Dead"), 1);
    ExpectPanelThenHome(app, "RED WIN");
    EXPECT_TRUE(app.Analytics().Has("play_PVP_BombMan"));
}

class BombManBotMatch : public ::testing::TestWithParam<BotLevel> {};

TEST_P(BombManBotMatch, AgainstTheBotAtEachLevel) {
    BombManApp app(7);
    ASSERT_TRUE(app.StartBot(GetParam()));
    EXPECT_FALSE(app.Find("BlueJoystick")->ActiveSelf());
    EXPECT_FALSE(app.Find("BlueBombButton")->ActiveSelf());
    BombMan_GameManager* gm = app.Gm();
    // Red walks three cells right, drops a bomb and walks on out of its reach.
    app.Hold(testing::RedStickFinger, testing::kRedStick, {0.8f, 0});
    ASSERT_TRUE(app.StepUntil([&] { return gm->LocationRed == Vector2Int(3, 0); }, 2));
    app.PressBomb(testing::RedButtonFinger, testing::kRedButton);
    ASSERT_TRUE(app.StepUntil([&] { return gm->LocationRed == Vector2Int(7, 0); }, 2));
    app.Lift(testing::RedStickFinger);
    // Touches in blue's quarters do nothing against the bot.
    app.Hold(testing::BlueStickFinger, testing::kBlueStick, {-0.8f, 0});
    app.PressBomb(testing::BlueButtonFinger, testing::kBlueButton);
    app.Lift(testing::BlueStickFinger);
    bool botWalked = false;
    ASSERT_TRUE(app.StepUntil(
        [&] {
            botWalked = botWalked || gm->LocationBlue != Vector2Int(8, 8);
            return app.GameOvers() > 0;
        },
        120));
    EXPECT_TRUE(botWalked);
    const std::string winner = app.Hub().Last("OnGameOver")->Args;
    const std::string text = winner == "Red" ? "RED WIN" : winner == "Blue" ? "BLUE WIN" : "DRAW";
    ExpectPanelThenHome(app, text);
    EXPECT_TRUE(app.Analytics().Has("play_BOT_BombMan"));
}

INSTANTIATE_TEST_SUITE_P(BombMan, BombManBotMatch,
                         ::testing::Values(BotLevel::Easy, BotLevel::Normal, BotLevel::Hard),
                         [](const auto& info) { return framework::ToString(info.param); });

}  // namespace
}  // namespace games

namespace games {
namespace {

TEST(BombManMatch, TheSharedExitButtonCoversNoCellAndNoControl) {
    BombManApp app;
    ASSERT_TRUE(app.StartPvp());
    const engine::Rect exit = app.Find("GameShell/ExitButton")->rectTransform()->WorldRect();
    EXPECT_FALSE(exit.Overlaps(app.Find("BombMan/Grid")->rectTransform()->WorldRect()));
    // The joysticks' pictures (circles 1.5 world units across) and the bomb buttons'
    // touch squares.
    for (const char* stick : {"RedJoystick", "BlueJoystick"}) {
        const engine::Vector3 c = app.Find(stick)->transform()->Position();
        const Vector2 nearest(std::clamp(c.x, exit.xMin(), exit.xMax()),
                              std::clamp(c.y, exit.yMin(), exit.yMax()));
        EXPECT_GT((nearest - Vector2(c.x, c.y)).Magnitude(), 0.75f) << stick;
    }
    for (const char* button : {"RedBombButton", "BlueBombButton"}) {
        const float r = app.Find<BombMan_Red_Attack_Button>(button)->ButtonRadius;
        const engine::Vector3 c = app.Find(button)->transform()->Position();
        EXPECT_FALSE(exit.Overlaps(engine::Rect(c.x - r, c.y - r, 2 * r, 2 * r))) << button;
    }
}

}  // namespace
}  // namespace games
