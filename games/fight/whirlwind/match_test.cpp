// Whole WhirlwindBattle matches through the menu: two people steering their runners
// into each other until one has no heart left, and one person against the bot at each
// level. Every hit ends the turn for both; each match ends with one result, the panel
// and the way home.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/time.h"
#include "games/fight/whirlwind/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using testing::Flat;
using testing::WhirlwindApp;

// Red's thumb held in its left quarter, pointing at blue (re-aimed every frame).
void ChaseBlue(WhirlwindApp& app) {
    const Vector2 d =
        Flat(app.Blue()->transform()->Position()) - Flat(app.Red()->transform()->Position());
    app.Touch(testing::RedThumb).MoveToWorld(testing::kRedLeft + d.Normalized() * 0.5f);
}

void ExpectPanelThenHome(WhirlwindApp& app, const std::string& text) {
    testing::ExpectResultPanelThenHome(app, text);
}

TEST(WhirlwindMatch, TwoPlayersRunIntoEachOtherUntilTheLastHeart) {
    WhirlwindApp app;
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/PVPButton"));
    // During the countdown the runners stand at their start points, blue turned to face
    // down, while both rings already spin around them.
    app.StepSeconds(1.5);
    ASSERT_NE(app.Red(), nullptr);
    EXPECT_EQ(Flat(app.Red()->transform()->Position()), Vector2(0, -3));
    EXPECT_EQ(Flat(app.Blue()->transform()->Position()), Vector2(0, 3));
    EXPECT_NEAR(app.Blue()->transform()->EulerAngles().z, 180, 1e-3);
    EXPECT_NE(app.RedRing()->transform()->EulerAngles().z, 0);
    app.Hold(testing::RedThumb, testing::kRedLeft, {0, 0.5f});
    app.StepSeconds(0.5);
    EXPECT_EQ(Flat(app.Red()->transform()->Position()), Vector2(0, -3)) << "no running before play";
    ASSERT_TRUE(app.WaitForPlay());
    EXPECT_EQ(app.Hub().Last("OnSetScore")->Args, "3 3");
    EXPECT_TRUE(app.BlueStick()->gameObject()->ActiveSelf());
    // A thumb already down when play began steers nothing until it lands again.
    app.StepSeconds(0.5);
    EXPECT_EQ(Flat(app.Red()->transform()->Position()), Vector2(0, -3));
    app.Lift(testing::RedThumb);
    app.Touch(testing::RedThumb).DownWorld(testing::kRedLeft);

    WhirlwindBattle_GameManager* gm = app.Gm();
    std::vector<framework::SideEnum> hit;
    gm->OnEndTurnPlayer.Add(app.Red(), [&](framework::SideEnum side) { hit.push_back(side); });
    while (app.GameOvers() == 0 && hit.size() < 8) {
        const size_t before = hit.size();
        ASSERT_TRUE(app.StepUntil(
            [&] {
                ChaseBlue(app);
                return hit.size() > before;
            },
            30))
            << "hit " << before;
        if (app.GameOvers() > 0) break;
        // The turn's end: a second standing, then both gone and "3", "2", "1".
        app.StepSeconds(0.9);
        EXPECT_TRUE(app.Red()->gameObject()->ActiveSelf());
        EXPECT_EQ(app.Red()->Speed, 0);
        app.StepSeconds(0.2);
        EXPECT_FALSE(app.Red()->gameObject()->ActiveSelf());
        EXPECT_FALSE(app.BlueRing()->gameObject()->ActiveSelf());
        EXPECT_EQ(app.ReadText("WhirlwindBattle_Hud/TextCoolDown"), "3");
        app.StepSeconds(1);
        EXPECT_EQ(app.ReadText("WhirlwindBattle_Hud/TextCoolDown"), "2");
        app.StepSeconds(1);
        EXPECT_EQ(app.ReadText("WhirlwindBattle_Hud/TextCoolDown"), "1");
        ASSERT_TRUE(app.StepUntil([&] { return app.Red()->gameObject()->ActiveSelf(); }, 1.1));
        // Back at the start points with one axe each, and running again.
        EXPECT_FALSE(app.Find("WhirlwindBattle_Hud/TextCoolDown")->ActiveSelf());
        EXPECT_EQ(Flat(app.Red()->transform()->Position()), Vector2(0, -3));
        EXPECT_EQ(Flat(app.Blue()->transform()->Position()), Vector2(0, 3));
        EXPECT_EQ(gm->NumberRedAxe, 1);
        EXPECT_EQ(app.RedRing()->ShownLayout(), 1);
        EXPECT_GT(app.Red()->Speed, 0);
    }
    ASSERT_EQ(app.GameOvers(), 1);
    // The score line counted health down one hit at a time, to 0 for the loser.
    const std::string winner = app.Hub().Last("OnGameOver")->Args;
    const framework::SideEnum loser =
        winner == "Red" ? framework::SideEnum::Blue : framework::SideEnum::Red;
    EXPECT_EQ(hit.back(), loser);
    const std::string score = app.Hub().Last("OnSetScore")->Args;  // "red blue"
    const std::string red = score.substr(0, score.find(' ')),
                      blue = score.substr(score.find(' ') + 1);
    EXPECT_EQ(loser == framework::SideEnum::Red ? red : blue, "0") << score;
    EXPECT_NE(loser == framework::SideEnum::Red ? blue : red, "0") << score;
    EXPECT_TRUE(gm->IsEndGame);
    // The final hit ends its turn like any other, under the game-over panel.
    app.StepSeconds(1.1);
    EXPECT_FALSE(app.Red()->gameObject()->ActiveSelf());
    EXPECT_TRUE(app.Find("WhirlwindBattle_Hud/TextCoolDown")->ActiveSelf());
    app.Touch(testing::RedThumb).Up();
    ExpectPanelThenHome(app, winner == "Red" ? "RED WIN" : "BLUE WIN");
    EXPECT_TRUE(app.Analytics().Has("play_PVP_WhirlwindBattle"));
}

class WhirlwindBotMatch : public ::testing::TestWithParam<BotLevel> {};

TEST_P(WhirlwindBotMatch, AgainstTheBotAtEachLevel) {
    WhirlwindApp app(11);
    ASSERT_TRUE(app.StartBot(GetParam()));
    EXPECT_FALSE(app.BlueStick()->gameObject()->ActiveSelf());
    EXPECT_FALSE(app.Blue()->IsWalking());
    app.Touch(testing::RedThumb).DownWorld(testing::kRedLeft);
    bool botRan = false;
    ASSERT_TRUE(app.StepUntil(
        [&] {
            ChaseBlue(app);
            botRan =
                botRan || Vector2::Distance(Flat(app.Blue()->transform()->Position()), {0, 3}) > 1;
            return app.GameOvers() > 0;
        },
        400));
    EXPECT_TRUE(botRan);
    app.Touch(testing::RedThumb).Up();
    const std::string winner = app.Hub().Last("OnGameOver")->Args;
    ExpectPanelThenHome(app, winner == "Red" ? "RED WIN" : "BLUE WIN");
    EXPECT_TRUE(app.Analytics().Has("play_BOT_WhirlwindBattle"));
}

INSTANTIATE_TEST_SUITE_P(Whirlwind, WhirlwindBotMatch,
                         ::testing::Values(BotLevel::Easy, BotLevel::Normal, BotLevel::Hard),
                         [](const auto& info) { return framework::ToString(info.param); });

}  // namespace
}  // namespace games

namespace games {
namespace {

TEST(WhirlwindMatch, TheSharedExitButtonAndScoreLineCoverNoControlAndNoHealth) {
    WhirlwindApp app;
    ASSERT_TRUE(app.StartPvp());
    const engine::Rect exit = app.Find("GameShell/ExitButton")->rectTransform()->WorldRect();
    const engine::Rect score = app.Find("GameShell/ScoreText")->rectTransform()->WorldRect();
    // The sticks' pictures: circles 1.5 world units across.
    for (const char* stick : {"RedJoystick", "BlueJoystick"}) {
        const engine::Vector3 c = app.Find(stick)->transform()->Position();
        for (const engine::Rect& r : {exit, score}) {
            const Vector2 nearest(std::clamp(c.x, r.xMin(), r.xMax()),
                                  std::clamp(c.y, r.yMin(), r.yMax()));
            EXPECT_GT((nearest - Vector2(c.x, c.y)).Magnitude(), 0.75f) << stick;
        }
    }
    for (const char* health : {"RedHealth", "BlueHealth"}) {
        const engine::Rect r =
            app.Find(std::string("WhirlwindBattle_Hud/") + health)->rectTransform()->WorldRect();
        EXPECT_FALSE(exit.Overlaps(r)) << health;
        EXPECT_FALSE(score.Overlaps(r)) << health;
    }
    // Nor the respawn countdown in the middle.
    const engine::Rect count =
        app.Find("WhirlwindBattle_Hud/TextCoolDown")->rectTransform()->WorldRect();
    EXPECT_FALSE(score.Overlaps(count));
    EXPECT_FALSE(exit.Overlaps(count));
}

}  // namespace
}  // namespace games
