// WhackAMole's bot at each level: which of blue's hammers it swings and when, blind or
// only at a mole that is up, and that it plays only against a player.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "games/reflex/whackamole/test_util.h"

namespace games {
namespace {

using framework::BotLevel;
using testing::WhackAMoleApp;

struct BotCase {
    BotLevel Level;
    // (column, seconds after play started) in the first 10.2 seconds, with moles up in
    // columns 0 and 2 all along and never in 1 or 3.
    std::vector<std::pair<int, double>> Swings;
};

void PrintTo(const BotCase& c, std::ostream* os) {
    *os << framework::ToString(c.Level);
}

class WhackAMoleBot : public ::testing::TestWithParam<BotCase> {};

TEST_P(WhackAMoleBot, SwingsBlueHammersOnItsTimers) {
    const BotCase& c = GetParam();
    WhackAMoleApp app;
    ASSERT_TRUE(app.StartBot(c.Level));
    app.StillField();
    app.RecordBlueSwings();
    // WaitForPlay stepped one frame past the start.
    const double late = 1.0 / 60;
    app.Gm()->ShowMole(0, 1);
    app.Gm()->ShowMole(2, 1);
    // Blue's hammers really go: the last swing's hammer is on its way a moment after.
    app.StepSeconds(c.Swings.back().second + 0.2 - late);
    EXPECT_LT(app.HammerY(false, c.Swings.back().first), 1);
    app.StepSeconds(10.2 - c.Swings.back().second - 0.2);
    ASSERT_EQ(app.BlueSwings.size(), c.Swings.size());
    for (size_t i = 0; i < c.Swings.size(); ++i) {
        EXPECT_EQ(app.BlueSwings[i].first, c.Swings[i].first) << i;
        EXPECT_NEAR(app.BlueSwings[i].second + late, c.Swings[i].second, 1.5 / 60) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    WhackAMole, WhackAMoleBot,
    ::testing::Values(
        // Blind: column 0 at 3 s, column 2 two seconds later, every five seconds.
        BotCase{BotLevel::Easy, {{0, 3}, {2, 5}, {0, 8}, {2, 10}}},
        // Column 0 blind every 3.1 s; each pass starts one more watcher of columns 2 and
        // 3, the first looking 3.05 s after it started.
        BotCase{BotLevel::Normal, {{0, 3.1}, {2, 6.15}, {0, 6.2}, {2, 9.25}, {0, 9.3}}},
        // A watcher of columns 2 and 3 (every 5.05 s) and one of column 0 that also swings
        // column 1 blind (every 4.5 s).
        BotCase{BotLevel::Hard, {{0, 3}, {2, 3.05}, {1, 4.5}, {0, 7.5}, {2, 8.1}, {1, 9}}}),
    [](const auto& info) { return framework::ToString(info.param.Level); });

TEST(WhackAMoleBotPace, NormalGetsFasterAsTheMatchGoesOn) {
    WhackAMoleApp app;
    ASSERT_TRUE(app.StartBot(BotLevel::Normal));
    app.StillField();
    app.RecordBlueSwings();
    app.Gm()->ShowMole(2, 0);
    app.Gm()->ShowMole(3, 0);
    app.StepSeconds(40);
    // Swings at columns 2 and 3 in each ten seconds.
    int windows[4] = {};
    for (auto [column, at] : app.BlueSwings)
        if (column != 0 && at < 40) ++windows[static_cast<int>(at / 10)];
    for (int w = 1; w < 4; ++w) EXPECT_GT(windows[w], windows[w - 1]) << w;
}

TEST(WhackAMoleBotPace, NoBotInATwoPlayerMatch) {
    WhackAMoleApp app;
    ASSERT_TRUE(app.StartPvp());
    app.RecordBlueSwings();
    app.StepSeconds(12);
    EXPECT_TRUE(app.BlueSwings.empty());
    EXPECT_EQ(app.Hub().Count("OnSetScore"), 0);
}

}  // namespace
}  // namespace games
