// Whole Chameleon matches through the menu: two players shooting at the beetles they
// see coming, and one player against the bot at each level; each ends with one result,
// the panel and the way home. The shared exit button and score line cover no part of
// the disc or the chameleons on any screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "games/reflex/chameleon/test_util.h"

namespace games {
namespace {

using framework::BotLevel;
using testing::ChameleonApp;

// A player who watches the disc: shoots when a good beetle is about to reach its end of
// the middle line (red holds the finger down while one comes, blue taps).
void PlayWatching(ChameleonApp& app, bool blueToo) {
    auto coming = [&](bool red) {
        for (Chameleon_OniKabuto* b : app.Table()->ListOniKabuto) {
            if (!app.Shown(b) || b->Score < 1) continue;
            const engine::Vector3 p = b->transform()->Position();
            if ((red ? p.y < -1 : p.y > 1) && std::abs(p.x + (red ? 0.25f : -0.25f)) < 0.3f)
                return true;
        }
        return false;
    };
    bool redDown = false;
    ASSERT_TRUE(app.StepUntil(
        [&] {
            const bool want = coming(true);
            if (want && !redDown) app.Touch(1).DownWorld(testing::kRedHalf);
            if (!want && redDown) app.Touch(1).Up();
            redDown = want;
            if (blueToo && coming(false)) app.Tap(false);
            return app.GameOvers() > 0;
        },
        300));
    if (redDown) app.Touch(1).Up();
}

TEST(ChameleonMatch, TwoPlayersShootAtTheBeetlesTheySee) {
    ChameleonApp app(4);
    ASSERT_TRUE(app.StartPvp());
    ASSERT_NO_FATAL_FAILURE(PlayWatching(app, true));
    const std::string winner = app.Hub().Last("OnGameOver")->Args;
    const Chameleon_GameManager* gm = app.Gm();
    EXPECT_EQ(winner == "Red" ? gm->ScoreRed : gm->ScoreBlue, gm->WinScore);
    EXPECT_GT(gm->ScoreRed + gm->ScoreBlue, gm->WinScore) << "both sides ate";
    testing::ExpectResultPanelThenHome(app, winner == "Red" ? "RED WIN" : "BLUE WIN");
    EXPECT_TRUE(app.Analytics().Has("play_PVP_Chameleon"));
}

class ChameleonBotMatch : public ::testing::TestWithParam<BotLevel> {};

TEST_P(ChameleonBotMatch, AgainstTheBotAtEachLevel) {
    ChameleonApp app(6);
    ASSERT_TRUE(app.StartBot(GetParam()));
    ASSERT_NO_FATAL_FAILURE(PlayWatching(app, false));
    const std::string winner = app.Hub().Last("OnGameOver")->Args;
    testing::ExpectResultPanelThenHome(app, winner == "Red" ? "RED WIN" : "BLUE WIN");
    EXPECT_TRUE(app.Analytics().Has("play_BOT_Chameleon"));
}

INSTANTIATE_TEST_SUITE_P(Chameleon, ChameleonBotMatch,
                         ::testing::Values(BotLevel::Easy, BotLevel::Normal, BotLevel::Hard),
                         [](const auto& info) { return framework::ToString(info.param); });

TEST(ChameleonMatch, TheExitButtonAndScoreLineCoverNoPartOfThePlay) {
    const struct { int Width, Height; } screens[] = {{1080, 1920}, {1080, 2400}, {1536, 2048}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.Width) + "x" + std::to_string(screen.Height));
        ChameleonApp app(1, screen.Width, screen.Height);
        ASSERT_TRUE(app.StartPvp());
        const engine::Rect covers[] = {app.ExitRect(), app.ScoreLineRect()};
        for (const char* part : {"Turntable", "ChameleonRed", "ChameleonBlue"}) {
            const engine::Rect r = app.Find(part)->GetComponent<engine::SpriteRenderer>()->Bounds();
            for (const engine::Rect& cover : covers) EXPECT_FALSE(cover.Overlaps(r)) << part;
        }
        // A beetle's ring and the tongues' reach still meet on every screen: a shot at a
        // beetle held on the line eats it.
        app.StillDisc();
        app.Face(app.Beetle(0), true);
        app.Tap(true);
        app.StepSeconds(0.4);
        EXPECT_FALSE(app.Shown(app.Beetle(0)));
    }
}

}  // namespace
}  // namespace games
