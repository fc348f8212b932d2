// Whole WhackAMole matches through the menu: two players watching their end of the
// field and swinging at every mole that comes up, and one player against the bot at
// each level. Each ends with one result, the panel and the way home; the shared exit
// button and score line cover no part of the field or the controls on any screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/reflex/whackamole/test_util.h"

namespace games {
namespace {

using framework::BotLevel;
using testing::WhackAMoleApp;

// Each mole that comes up is swung at: by red for rows 0 and 1 with the hammer itself,
// by blue (in a two-player match) for rows 2 and 3 with its button, a moment later.
void SwingAtEveryMole(WhackAMoleApp& app, bool blueToo, int& swings) {
    std::vector<std::string> pending;
    app.Gm()->OnSetPositionMole.Add(app.Gm(), [&, blueToo](int column, int row) {
        if (row < 2)
            pending.push_back(WhackAMoleApp::HammerName(true, column));
        else if (blueToo)
            pending.push_back(WhackAMoleApp::ButtonPath(false, column));
    });
    ASSERT_TRUE(app.StepUntil(
        [&] {
            if (!pending.empty()) {
                app.PressTogether(pending);
                swings += static_cast<int>(pending.size());
                pending.clear();
            }
            return app.GameOvers() > 0;
        },
        200));
}

TEST(WhackAMoleMatch, TwoPlayersSwingAtTheirEndsMoles) {
    WhackAMoleApp app(3);
    ASSERT_TRUE(app.StartPvp());
    int swings = 0;
    ASSERT_NO_FATAL_FAILURE(SwingAtEveryMole(app, true, swings));
    const std::string winner = app.Hub().Last("OnGameOver")->Args;
    const WhackAMole_GameManager* gm = app.Gm();
    EXPECT_EQ(winner == "Red" ? gm->RedScore : gm->BlueScore, gm->WinScore);
    EXPECT_GT(gm->RedScore + gm->BlueScore, gm->WinScore) << "both sides scored";
    testing::ExpectResultPanelThenHome(app, winner == "Red" ? "RED WIN" : "BLUE WIN");
    EXPECT_TRUE(app.Analytics().Has("play_PVP_WhackAMole"));
}

class WhackAMoleBotMatch : public ::testing::TestWithParam<BotLevel> {};

TEST_P(WhackAMoleBotMatch, AgainstTheBotAtEachLevel) {
    WhackAMoleApp app(5);
    ASSERT_TRUE(app.StartBot(GetParam()));
    int swings = 0;
    ASSERT_NO_FATAL_FAILURE(SwingAtEveryMole(app, false, swings));
    EXPECT_GT(app.Gm()->BlueScore, 0) << "the bot scored";
    const std::string winner = app.Hub().Last("OnGameOver")->Args;
    testing::ExpectResultPanelThenHome(app, winner == "Red" ? "RED WIN" : "BLUE WIN");
    EXPECT_TRUE(app.Analytics().Has("play_BOT_WhackAMole"));
}

INSTANTIATE_TEST_SUITE_P(WhackAMole, WhackAMoleBotMatch,
                         ::testing::Values(BotLevel::Easy, BotLevel::Normal, BotLevel::Hard),
                         [](const auto& info) { return framework::ToString(info.param); });

// On a phone of the reference shape, a taller one and a wide tablet.
TEST(WhackAMoleMatch, TheExitButtonAndScoreLineCoverNoPartOfTheField) {
    const struct { int Width, Height; } screens[] = {{1080, 1920}, {1080, 2400}, {1536, 2048}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.Width) + "x" + std::to_string(screen.Height));
        WhackAMoleApp app(1, screen.Width, screen.Height);
        ASSERT_TRUE(app.StartPvp());
        const engine::Rect covers[] = {app.ExitRect(), app.ScoreLineRect()};
        std::vector<std::pair<std::string, engine::Rect>> parts;
        for (int c = 0; c < 4; ++c) {
            for (bool red : {true, false}) {
                parts.push_back({WhackAMoleApp::HammerName(red, c),
                                 app.Hammer(red, c)->GetComponent<engine::Collider2D>()->Bounds()});
                parts.push_back(
                    {WhackAMoleApp::ButtonPath(red, c),
                     app.Find(WhackAMoleApp::ButtonPath(red, c))->rectTransform()->WorldRect()});
            }
            parts.push_back({"Column" + std::to_string(c),
                             app.Column(c)->GetComponent<engine::SpriteRenderer>()->Bounds()});
        }
        for (const auto& [name, rect] : parts)
            for (const engine::Rect& cover : covers) EXPECT_FALSE(cover.Overlaps(rect)) << name;
    }
}

}  // namespace
}  // namespace games
