// HandSlap's rules: a tap in a quarter swings that player's hand there out and back,
// once until it is back; a slap that touches the hand facing it scores once for the
// slapper's side, whichever hand moved into the other, and a hand pulled away in time is
// not touched; the twentieth point ends the match, after which nothing counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "games/reflex/handslap/test_util.h"

namespace games {
namespace {

using testing::HandQuarter;
using testing::HandSlapApp;

TEST(HandSlapRules, ATapInAQuarterSwingsThatHandOutAndBack) {
    struct Case {
        HandQuarter Quarter;
        bool Pvp;
        float Rest, End;  // 0, 0: it does not swing
    };
    const Case cases[] = {
        {HandQuarter::RedLeft, true, -1.6f, -3.1f},   {HandQuarter::RedRight, true, -1.6f, 1.35f},
        {HandQuarter::BlueLeft, true, 1.6f, 3.1f},    {HandQuarter::BlueRight, true, 1.6f, -1.35f},
        {HandQuarter::RedRight, false, -1.6f, 1.35f}, {HandQuarter::BlueLeft, false, 1.6f, 1.6f},
        {HandQuarter::BlueRight, false, 1.6f, 1.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(HandSlapApp::HandName(c.Quarter)) +
                     (c.Pvp ? ", two players" : ", against the bot"));
        HandSlapApp app;
        ASSERT_TRUE(c.Pvp ? app.StartPvp() : app.StartBot(framework::BotLevel::Easy));
        if (!c.Pvp) app.Blue()->StopAllCoroutines();  // the bot's own slaps aside
        EXPECT_FLOAT_EQ(app.HandY(c.Quarter), c.Rest);
        app.Watch();
        app.Tap(c.Quarter);
        // A second tap while it swings is ignored.
        app.StepWatching(10);
        app.Tap(c.Quarter);
        app.StepWatching(18 - 12 - 2);
        EXPECT_NEAR(app.HandY(c.Quarter), c.End, 0.02f) << "out at 0.3 s";
        app.StepSecondsWatching(0.32);
        EXPECT_FLOAT_EQ(app.HandY(c.Quarter), c.Rest) << "back at 0.6 s";
        EXPECT_EQ(app.Swings[static_cast<int>(c.Quarter)].size(), c.End == c.Rest ? 0u : 1u);
        // Once back it swings again.
        app.Tap(c.Quarter);
        app.StepWatching(3);
        EXPECT_EQ(app.Swings[static_cast<int>(c.Quarter)].size(), c.End == c.Rest ? 0u : 2u);
    }
}

TEST(HandSlapRules, ASlapThatTouchesScoresOnceForTheSlapper) {
    struct Tap {
        double At;  // seconds from the first
        HandQuarter Quarter;
    };
    struct Case {
        const char* Name;
        std::vector<Tap> Taps;
        std::vector<std::string> Scores;
    };
    const std::vector<Case> cases = {
        {"red slaps blue's left hand at rest", {{0, HandQuarter::RedRight}}, {"1 0"}},
        {"blue slaps red's left hand at rest", {{0, HandQuarter::BlueRight}}, {"0 1"}},
        {"blue pulls away as red slaps",
         {{0, HandQuarter::RedRight}, {0.05, HandQuarter::BlueLeft}},
         {}},
        {"blue pulls away too late",
         {{0, HandQuarter::RedRight}, {0.2, HandQuarter::BlueLeft}},
         {"1 0"}},
        {"red pulls away first, then comes back into blue's slap: blue's point",
         {{0, HandQuarter::RedLeft}, {0.3, HandQuarter::BlueRight}},
         {"0 1"}},
        {"both slap at once: a point each",
         {{0, HandQuarter::RedRight}, {0, HandQuarter::BlueRight}},
         {"0 1", "1 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        HandSlapApp app;
        ASSERT_TRUE(app.StartPvp());
        double t = 0;
        for (size_t i = 0; i < c.Taps.size(); ++i) {
            app.StepSeconds(c.Taps[i].At - t);
            t = c.Taps[i].At;
            // Taps at the same moment land in the same frame.
            const bool together = i + 1 < c.Taps.size() && c.Taps[i + 1].At == t;
            app.Tap(c.Taps[i].Quarter, together ? 0 : 1);
        }
        app.StepSeconds(1.5);
        EXPECT_EQ(app.Scores(), c.Scores);
    }
}

TEST(HandSlapRules, TheTwentiethPointEndsTheMatchAndLaterSlapsCountNothing) {
    HandSlapApp app;
    ASSERT_TRUE(app.StartPvp());
    app.Gm()->RedScores = 19;
    app.Gm()->BlueScores = 18;
    app.Tap(HandQuarter::RedRight);
    app.StepSeconds(0.4);
    ASSERT_EQ(app.GameOvers(), 1);
    EXPECT_TRUE(app.Gm()->IsEndGame);
    // The score line shows 20 before the result names red.
    std::vector<std::string> names = app.Hub().Names();
    const auto over = std::find(names.begin(), names.end(), "OnGameOver");
    ASSERT_NE(over, names.begin());
    EXPECT_EQ(*(over - 1), "OnSetScore");
    EXPECT_EQ(app.Scores(), std::vector<std::string>{"20 18"});
    EXPECT_EQ(app.Hub().Last("OnGameOver")->Args, "Red");
    // A blue slap under way at the end, through red's hand held still: nothing.
    app.Blue()->OnRightHand({});
    app.StepSeconds(0.7);
    EXPECT_EQ(app.Scores().size(), 1u);
    EXPECT_EQ(app.Gm()->BlueScores, 18);
    testing::ExpectResultPanelThenHome(app, "RED WIN");
}

}  // namespace
}  // namespace games
