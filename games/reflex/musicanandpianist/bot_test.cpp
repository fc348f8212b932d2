// MusicanAndPianist's bot: how many of red's arrows it answers at each level, its pace
// and Hard's bursts when it attacks, its silence in a two-player match, and its flag
// list kept bounded.
#include <gtest/gtest.h>

#include <vector>

#include "engine/time.h"
#include "games/reflex/musicanandpianist/test_util.h"

namespace games::testing {
namespace {

using Dir = MusicanAndPianist_ArrowDir;
using framework::BotLevel;

// Red sends a full turn of thirty arrows and the catches are counted through OnClickOnTime, so the
// whole path from flag to button to catch is exercised, not just the mask.
TEST(MusicanAndPianistBot, ItAnswersItsLevelsShareOfThirtyArrows) {
    struct Case {
        BotLevel Level;
        int Lo, Hi;
    };
    for (const Case& c : {Case{BotLevel::Easy, 15, 20}, Case{BotLevel::Normal, 22, 26},
                          Case{BotLevel::Hard, 27, 29}}) {
        for (uint64_t seed : {1u, 2u}) {
            MusicanAndPianistApp app(seed);
            ASSERT_TRUE(app.Play(false, c.Level, /*redAttacks=*/true));
            int caught = 0;
            app.Gm()->OnClickOnTime.Add(app.Gm(), [&] { ++caught; });
            for (int i = 0; i < 30; ++i) {
                app.Press(true, Dir::up);
                app.StepSeconds(0.5);
            }
            // Gives the last arrows time to be caught or to fly past, so that both the count and
            // the score are final.
            app.StepSeconds(2.5);
            EXPECT_GE(caught, c.Lo) << framework::ToString(c.Level);
            EXPECT_LE(caught, c.Hi) << framework::ToString(c.Level);
            // Only misses cost blue a point: with 17 caught, 13 are missed and the score must be
            // 17.
            EXPECT_EQ(app.Gm()->BlueScore, 30 - (30 - caught));
        }
    }
}

TEST(MusicanAndPianistBot, OnHardItSendsAtItsPaceWithBurstsOfOneDirection) {
    MusicanAndPianistApp app(5);
    ASSERT_TRUE(app.Play(false, BotLevel::Hard, /*redAttacks=*/false));
    const double start = engine::Time::NowPrecise();
    std::vector<std::pair<double, Dir>> sent;
    app.Gm()->OnCreateArrow.Add(app.Gm(), [&](Dir d) { sent.push_back({engine::Time::NowPrecise(), d}); });
    // Stops as soon as the last attack is spent, before the turn passes to red.
    ASSERT_TRUE(app.StepUntil([&] { return app.Gm()->AvailableAttackLeft == 0; }, 31));
    ASSERT_GE(sent.size(), 30u);
    // The bot waits 1 to 3 seconds before its first arrow; one frame is allowed either way, as
    // time moves in whole frames.
    EXPECT_GE(sent[0].first - start, 1 - 1.0 / 60);
    EXPECT_LE(sent[0].first - start, 3 + 1.0 / 60);
    bool burst = false;
    for (size_t i = 1; i < sent.size(); ++i) {
        const double gap = sent[i].first - sent[i - 1].first;
        EXPECT_GE(gap, 0.15 - 1e-6) << i;
        EXPECT_LE(gap, 0.5 + 2.0 / 60) << i;
        // A pause under a quarter second only inside a burst: the same direction again.
        if (gap < 0.25 - 1.0 / 60) {
            EXPECT_EQ(sent[i].second, sent[i - 1].second) << i;
            burst = true;
        }
    }
    EXPECT_TRUE(burst);
}

// Blue's turn is tried first, where an untouched count of 30 proves that nothing was sent. The
// turn is then set to red by hand, and one arrow must fly without being caught.
TEST(MusicanAndPianistBot, InATwoPlayerMatchItNeitherSendsNorCatches) {
    MusicanAndPianistApp app(3);
    ASSERT_TRUE(app.Play(true, BotLevel::Hard, /*redAttacks=*/false));
    app.StepSeconds(5);
    EXPECT_EQ(app.Gm()->AvailableAttackLeft, 30);
    app.Gm()->CurrentTurn = framework::SideEnum::Red;
    int caught = 0;
    app.Gm()->OnClickOnTime.Add(app.Gm(), [&] { ++caught; });
    app.Press(true, Dir::up);
    app.StepSeconds(3);
    EXPECT_EQ(caught, 0);
}

TEST(MusicanAndPianistBot, ItsFlagListStaysBoundedOverManyTurns) {
    MusicanAndPianistApp app(4);
    ASSERT_TRUE(app.Play(false, BotLevel::Normal, true));
    auto* bot = app.Bot();
    // 200 turns ask for 6000 flags, twice the limit. No frame is stepped in between, so each call
    // adds its flags before its first wait and no arrow uses them up.
    for (int i = 0; i < 200; ++i) bot->ActiveBot();
    EXPECT_LE(bot->AnswerMask.size(), MusicanAndPianist_Bot::kMaxAnswerFlags);
    EXPECT_GE(bot->AnswerMask.size(), MusicanAndPianist_Bot::kMaxAnswerFlags - 30);
}

}  // namespace
}  // namespace games::testing
