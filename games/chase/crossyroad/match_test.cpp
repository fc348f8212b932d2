// Whole road-crossing matches through the menu, as players play them: two players who
// cross an empty field to a chosen result, a point landing after the result, a red
// player against the bot at each level; and the shared exit button and score line kept
// off the controls and the crossers' rows.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene.h"
#include "games/chase/crossyroad/test_field.h"
#include "games/chase/crossyroad/testing/sim_player.h"

namespace games {
namespace {

using framework::BotLevel;
using testing::CrossyRoadField;

struct MatchCase {
    const char* Name;
    const char* Crossings;  // who crosses each time: R or B
    const char* Winner;
    const char* Text;
};
void PrintTo(const MatchCase& c, std::ostream* os) {
    *os << c.Name;
}
class TwoPlayerMatch : public ::testing::TestWithParam<MatchCase> {};

// Nine hops cross the field; the first to three crossings wins, the panel says so and
// the players go home.
TEST_P(TwoPlayerMatch, FirstToThreeCrossingsWins) {
    const MatchCase& c = GetParam();
    CrossyRoadField f;
    f.StopTraffic();
    ASSERT_TRUE(f.StartTwoPlayers());
    EXPECT_TRUE(framework::GameConfig::IsPVPMode());
    // A log waiting on each river in the crossers' column.
    f.Place(2, 0);
    f.Place(5, 0);
    int red = 0, blue = 0;
    int own = 0;
    engine::Subscriptions subs;
    subs.Add(f.Manager->OnGameOver, f.Manager, [&](bool) {
        EXPECT_EQ(f.App.Hub().Count("OnGameOver"), 1) << "the hub hears it first";
        ++own;
    });
    const std::string crossings = c.Crossings;
    for (char who : crossings) {
        const bool isRed = who == 'R';
        for (int hop = 0; hop < 9; ++hop) f.Hop(isRed, true);
        (isRed ? red : blue) += 1;
        ASSERT_NE(f.App.Hub().Last("OnSetScore"), nullptr);
        EXPECT_EQ(f.App.Hub().Last("OnSetScore")->Args,
                  std::to_string(red) + " " + std::to_string(blue));
    }
    ASSERT_EQ(f.App.GameOvers(), 1);
    EXPECT_EQ(f.App.Hub().First("OnGameOver")->Args, c.Winner);
    EXPECT_EQ(own, 1);
    testing::ExpectResultPanelThenHome(f.App, c.Text);
    EXPECT_EQ(f.App.Analytics().Count("play_PVP_CrossyRoad"), 1);
}

INSTANTIATE_TEST_SUITE_P(CrossyRoad, TwoPlayerMatch,
                         ::testing::Values(MatchCase{"RedThreeNil", "RRR", "Red", "RED WIN"},
                                           MatchCase{"BlueThreeTwo", "RBRBB", "Blue", "BLUE WIN"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A hop already in the air when the other side wins still scores when it lands on the
// far side: the score line shows the point, and no second result goes out.
TEST(CrossyRoadMatch, APointLandingAfterTheResultOnlyMovesTheScore) {
    CrossyRoadField f;
    f.StopTraffic();
    ASSERT_TRUE(f.StartTwoPlayers());
    f.Manager->RedScore = f.Manager->BlueScore = 2;
    f.Put(f.Red, 0, 2.52f);
    f.Put(f.Blue, 0, -2.52f);
    f.App.Touch(3).DownWorld(CrossyRoadField::ButtonAt(false, true));
    f.App.Step(2);
    f.App.Touch(1).DownWorld(CrossyRoadField::ButtonAt(true, true));
    f.App.Step(2);
    f.App.Touch(1).Up();
    f.App.Touch(3).Up();
    f.App.StepSeconds(0.5);
    ASSERT_EQ(f.App.GameOvers(), 1);
    EXPECT_EQ(f.App.Hub().First("OnGameOver")->Args, "Blue");
    EXPECT_EQ(f.App.Scores().back(), "3 3");
    testing::ExpectResultPanelThenHome(f.App, "BLUE WIN");
}

class BotMatch : public ::testing::TestWithParam<BotLevel> {};

// A careful red player against the bot: the blue crosser makes its own way across the
// traffic, the match ends once and goes home.
TEST_P(BotMatch, ARedPlayerAgainstTheBotPlaysToOneResult) {
    CrossyRoadField f;
    ASSERT_TRUE(f.StartBot(GetParam()));
    EXPECT_FALSE(framework::GameConfig::IsPVPMode());
    testing::CrossyRoadSimPlayer red(5, /*blue=*/false);
    float lowest = f.Pos(f.Blue).y;
    for (int frame = 0; frame < 60 * 600 && f.App.Hub().Count("OnGameOver") == 0; ++frame) {
        red.Step(f.App);
        f.App.Step();
        lowest = std::min(lowest, f.Pos(f.Blue).y);
    }
    ASSERT_EQ(f.App.GameOvers(), 1);
    EXPECT_LT(lowest, 0) << "the bot got past the middle";
    const std::string winner = f.App.Hub().First("OnGameOver")->Args;
    EXPECT_EQ(winner == "Red" ? f.Manager->RedScore : f.Manager->BlueScore, 3);
    testing::ExpectResultPanelThenHome(f.App, winner == "Red" ? "RED WIN" : "BLUE WIN");
    EXPECT_EQ(f.App.Analytics().Count("play_BOT_CrossyRoad"), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, BotMatch,
                         ::testing::Values(BotLevel::Easy, BotLevel::Normal, BotLevel::Hard),
                         [](const auto& info) { return framework::ToString(info.param); });

// The shared exit button and score line cover no move button and neither crosser's
// column on its start and goal rows.
TEST(CrossyRoadMatch, TheExitButtonAndTheScoreLineKeepOffTheControlsAndTheCrossers) {
    CrossyRoadField f;
    ASSERT_TRUE(f.StartTwoPlayers());
    std::vector<engine::Rect> keepClear;
    const float r = kCrossyRoadButtonRadius;
    for (bool red : {true, false})
        for (bool forward : {true, false}) {
            const engine::Vector2 at = CrossyRoadField::ButtonAt(red, forward);
            keepClear.push_back(engine::Rect(at.x - r, at.y - r, 2 * r, 2 * r));
        }
    for (float y : {kCrossyRoadRedStartY, -kCrossyRoadRedStartY})
        keepClear.push_back(engine::Rect(-0.4f, y - 0.36f, 0.8f, 0.72f));
    for (const engine::Rect& shell : {f.App.ExitRect(), f.App.ScoreLineRect()})
        for (const engine::Rect& area : keepClear)
            EXPECT_FALSE(shell.Overlaps(area)) << "over " << area.x << "," << area.y;
}

}  // namespace
}  // namespace games
