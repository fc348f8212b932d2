// HandSlap's bot at each level (b = 0.3, 0.15, 0 s): blue's right hand slaps again
// 0.5 + b to 1.5 + b seconds after its last slap came back, and its left hand pulls away
// 0 to b + 0.15 seconds after each red slap (skipped while it still swings); it stops
// slapping at the end. In a two-player match there is no bot.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "games/reflex/handslap/test_util.h"

namespace games {
namespace {

using framework::BotLevel;
using testing::HandQuarter;
using testing::HandSlapApp;

struct BotCase {
    BotLevel Level;
    double B;
};
void PrintTo(const BotCase& c, std::ostream* os) {
    *os << framework::ToString(c.Level);
}

constexpr double kFrame = 1.0 / 60;

class HandSlapBot : public ::testing::TestWithParam<BotCase> {};

TEST_P(HandSlapBot, SlapsOnARandomTimerAndPullsAwayFromRedsSlaps) {
    const double b = GetParam().B;
    HandSlapApp app(9);
    ASSERT_TRUE(app.StartBot(GetParam().Level));
    app.Watch();
    // Red slaps every 1.3 s for 25 s (the match goes on: neither side gets to 20).
    for (int i = 0; i < 19; ++i) {
        app.Tap(HandQuarter::RedRight);
        app.StepSecondsWatching(1.3 - 2 * kFrame);
    }
    const auto& slaps = app.Swings[static_cast<int>(HandQuarter::BlueRight)];
    ASSERT_GT(slaps.size(), 12u);
    std::vector<double> waits = {slaps[0]};
    for (size_t i = 1; i < slaps.size(); ++i) waits.push_back(slaps[i] - slaps[i - 1] - 0.6);
    for (double w : waits) {
        EXPECT_GE(w, b + 0.5 - 2 * kFrame);
        EXPECT_LE(w, b + 1.5 + 2 * kFrame);
    }
    // Spread over the whole range.
    EXPECT_LT(*std::min_element(waits.begin(), waits.end()), b + 0.75);
    EXPECT_GT(*std::max_element(waits.begin(), waits.end()), b + 1.25);

    // Each red slap (seen a frame after the tap's frame, as the blue pull is) and the
    // blue left hand's pull that follows it.
    const auto& red = app.Swings[static_cast<int>(HandQuarter::RedRight)];
    const auto& pulls = app.Swings[static_cast<int>(HandQuarter::BlueLeft)];
    ASSERT_EQ(red.size(), 19u);
    ASSERT_EQ(pulls.size(), red.size()) << "the pulls are 1.3 s apart: never skipped";
    double longest = 0;
    for (size_t i = 0; i < red.size(); ++i) {
        const double delay = pulls[i] - red[i];
        EXPECT_GE(delay, -kFrame / 2) << i;
        EXPECT_LE(delay, b + 0.15 + 1.5 * kFrame) << i;
        longest = std::max(longest, delay);
    }
    EXPECT_GT(longest, 0.7 * (b + 0.15));
}

INSTANTIATE_TEST_SUITE_P(HandSlap, HandSlapBot,
                         ::testing::Values(BotCase{BotLevel::Easy, 0.3},
                                           BotCase{BotLevel::Normal, 0.15},
                                           BotCase{BotLevel::Hard, 0}),
                         [](const auto& info) { return framework::ToString(info.param.Level); });

TEST(HandSlapBotPlay, APullDueWhileTheHandStillSwingsIsSkipped) {
    HandSlapApp app;
    ASSERT_TRUE(app.StartBot(BotLevel::Hard));
    app.Blue()->StopAllCoroutines();  // its slaps aside
    app.Watch();
    // Red's one slapping hand cannot slap twice within a pull's 0.6 s; two slap notices
    // 0.2 s apart stand for it: the second reaction falls due while the left hand is out.
    app.Gm()->OnBotDown.Raise();
    app.StepWatching(12);
    app.Gm()->OnBotDown.Raise();
    app.StepSecondsWatching(1);
    EXPECT_EQ(app.Swings[static_cast<int>(HandQuarter::BlueLeft)].size(), 1u);
}

TEST(HandSlapBotPlay, TheBotFinishesItsSlapAndStopsAtTheEnd) {
    HandSlapApp app;
    ASSERT_TRUE(app.StartBot(BotLevel::Hard));
    app.Watch();
    app.StepSecondsWatching(5);
    ASSERT_GT(app.Swings[static_cast<int>(HandQuarter::BlueRight)].size(), 1u);
    app.Gm()->RedScores = 19;
    app.Tap(HandQuarter::RedRight);
    // Red's slap lands unless the hard bot pulls away in time; then end the match anyway.
    app.StepSecondsWatching(0.5);
    if (app.GameOvers() == 0) app.Gm()->SetScore(true);
    ASSERT_EQ(app.GameOvers(), 1);
    const size_t slaps = app.Swings[static_cast<int>(HandQuarter::BlueRight)].size();
    app.StepSecondsWatching(2.3);
    EXPECT_LE(app.Swings[static_cast<int>(HandQuarter::BlueRight)].size(), slaps + 1)
        << "at most the one under way";
    EXPECT_FALSE(app.Blue()->IsCanBotUp);
}

TEST(HandSlapBotPlay, NoBotBetweenTwoPlayers) {
    HandSlapApp app;
    ASSERT_TRUE(app.StartPvp());
    app.Watch();
    app.Tap(HandQuarter::RedRight);
    app.StepSecondsWatching(10);
    EXPECT_TRUE(app.Swings[static_cast<int>(HandQuarter::BlueRight)].empty());
    EXPECT_TRUE(app.Swings[static_cast<int>(HandQuarter::BlueLeft)].empty());
}

}  // namespace
}  // namespace games
