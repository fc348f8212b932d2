// Whole EvadeKame matches through the menu: two players dodging with their buttons,
// one quicker than the other, and one player against the bot at each level; each ends
// with one result, the panel and the way home. The shared exit button and score line
// cover no button on any screen.
#include <gtest/gtest.h>

#include <string>

#include "games/reflex/evadekame/dodger.h"
#include "games/reflex/evadekame/test_util.h"

namespace games {
namespace {

using framework::BotLevel;
using testing::Dodger;
using testing::EvadeKameApp;

TEST(EvadeKameMatch, TwoPlayersDodgeUntilOneHasNoLifeLeft) {
    EvadeKameApp app(6);
    ASSERT_TRUE(app.StartPvp());
    // Red sees every bolt coming; blue misses one in three.
    Dodger red(app, true, 0.5), blue(app, false, 0.5, 3);
    ASSERT_TRUE(app.StepUntil(
        [&] {
            red.Step();
            blue.Step();
            return app.GameOvers() > 0;
        },
        120));
    EXPECT_EQ(app.Gm()->CurrentScore, engine::Vector2Int(5, 0));
    testing::ExpectResultPanelThenHome(app, "RED WIN");
    EXPECT_TRUE(app.Analytics().Has("play_PVP_EvadeKame"));
}

class EvadeKameBotMatch : public ::testing::TestWithParam<BotLevel> {};

TEST_P(EvadeKameBotMatch, AgainstTheBotAtEachLevel) {
    EvadeKameApp app(7);
    ASSERT_TRUE(app.StartBot(GetParam()));
    Dodger red(app, true, 0.6, 4);
    ASSERT_TRUE(app.StepUntil(
        [&] {
            red.Step();
            return app.GameOvers() > 0;
        },
        300));
    const std::string winner = app.Hub().Last("OnGameOver")->Args;
    const engine::Vector2Int lives = app.Gm()->CurrentScore;
    EXPECT_EQ(winner == "Red" ? lives.y : lives.x, 0);
    testing::ExpectResultPanelThenHome(app, winner == "Red" ? "RED WIN" : "BLUE WIN");
    EXPECT_TRUE(app.Analytics().Has("play_BOT_EvadeKame"));
}

INSTANTIATE_TEST_SUITE_P(EvadeKame, EvadeKameBotMatch,
                         ::testing::Values(BotLevel::Easy, BotLevel::Normal, BotLevel::Hard),
                         [](const auto& info) { return framework::ToString(info.param); });

TEST(EvadeKameMatch, TheExitButtonAndScoreLineCoverNoButton) {
    const struct { int Width, Height; } screens[] = {{1080, 1920}, {1080, 2400}, {1536, 2048}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.Width) + "x" + std::to_string(screen.Height));
        EvadeKameApp app(1, screen.Width, screen.Height);
        ASSERT_TRUE(app.StartPvp());
        const engine::Rect covers[] = {app.ExitRect(), app.ScoreLineRect()};
        for (bool red : {true, false})
            for (int slot = 0; slot < 3; ++slot) {
                const engine::Rect r =
                    app.Find(EvadeKameApp::ButtonPath(red, slot))->rectTransform()->WorldRect();
                for (const engine::Rect& cover : covers)
                    EXPECT_FALSE(cover.Overlaps(r)) << EvadeKameApp::ButtonPath(red, slot);
            }
    }
}

}  // namespace
}  // namespace games
