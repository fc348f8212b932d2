// Chameleon's bot at each level: blue's tongue shoots blind at a fixed interval from the
// start of play, silently, whatever is on the disc, until the match ends; in a
// two-player match there is no bot.
#include <gtest/gtest.h>

#include <vector>

#include "engine/time.h"
#include "games/reflex/chameleon/test_util.h"

namespace games {
namespace {

using framework::BotLevel;
using testing::ChameleonApp;

struct BotCase {
    BotLevel Level;
    double Interval;
};
void PrintTo(const BotCase& c, std::ostream* os) {
    *os << framework::ToString(c.Level);
}

// The game seconds after the start of play at which blue's tongue left its rest.
std::vector<double> BlueShots(ChameleonApp& app, double seconds) {
    const double start = engine::Time::NowPrecise() - 1.0 / 60;  // WaitForPlay's extra frame
    std::vector<double> shots;
    while (engine::Time::NowPrecise() - start < seconds) {
        const float before = app.TongueY(false);
        app.Step();
        if (before == 5 && app.TongueY(false) < 5)
            shots.push_back(engine::Time::NowPrecise() - start);
    }
    return shots;
}

class ChameleonBot : public ::testing::TestWithParam<BotCase> {};

TEST_P(ChameleonBot, ShootsBlindOnItsTimerSilently) {
    ChameleonApp app;
    ASSERT_TRUE(app.StartBot(GetParam().Level));
    const int sounds = app.CountSound("Chameleon_Shot");
    const std::vector<double> shots = BlueShots(app, 10);
    const double t = GetParam().Interval;
    ASSERT_EQ(shots.size(), static_cast<size_t>(10 / t));
    // The first a wait after the start (seen a frame or two later, as the tongue starts
    // moving), then one each wait.
    EXPECT_NEAR(shots[0], t, 2.5 / 60);
    for (size_t i = 1; i < shots.size(); ++i)
        EXPECT_NEAR(shots[i] - shots[0], t * static_cast<double>(i), 1.5 / 60) << i;
    EXPECT_EQ(app.CountSound("Chameleon_Shot"), sounds);
    // Taps in the top half do nothing against the bot.
    app.StepSeconds(0.5);
    app.Tap(false);
    EXPECT_EQ(app.TongueY(false), 5);
}

INSTANTIATE_TEST_SUITE_P(Chameleon, ChameleonBot,
                         ::testing::Values(BotCase{BotLevel::Easy, 2.2},
                                           BotCase{BotLevel::Normal, 1.9},
                                           BotCase{BotLevel::Hard, 1.8}),
                         [](const auto& info) { return framework::ToString(info.param.Level); });

TEST(ChameleonBotEnd, TheBotStopsAtTheEndAndIsAbsentBetweenTwoPlayers) {
    {
        ChameleonApp app;
        ASSERT_TRUE(app.StartBot(BotLevel::Hard));
        app.StepSeconds(2);
        app.Gm()->SetNewScore(app.Gm()->WinScore, true);
        ASSERT_EQ(app.GameOvers(), 1);
        app.StepSeconds(0.1);
        EXPECT_TRUE(BlueShots(app, 2).empty());
    }
    ChameleonApp app;
    ASSERT_TRUE(app.StartPvp());
    EXPECT_TRUE(BlueShots(app, 6).empty());
}

}  // namespace
}  // namespace games
