// The memory card bot: its memory kept from every card turned up, its choice of two
// cards when it has never-seen cards, one left, or none, and how often it takes a pair
// it knows at each level.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "games/board/matchingpairs/test_util.h"

namespace games {
namespace {

using framework::BotLevel;
using testing::MatchingPairsApp;
using Memory = std::vector<std::pair<int, std::vector<int>>>;

// The card of the same picture as `index` (its partner).
int PartnerOf(MatchingPairsApp& app, int index) {
    const auto cards = app.Cards();
    for (int k = 0; k < static_cast<int>(cards.size()); ++k)
        if (k != index &&
            cards[static_cast<size_t>(k)]->Id == cards[static_cast<size_t>(index)]->Id)
            return k;
    return -1;
}
// A free card whose picture is neither of two.
int OtherThan(MatchingPairsApp& app, std::initializer_list<int> avoid) {
    const auto cards = app.Cards();
    for (int k = 0; k < static_cast<int>(cards.size()); ++k) {
        bool ok = app.Free(cards[static_cast<size_t>(k)]);
        for (int a : avoid)
            ok = ok && cards[static_cast<size_t>(k)]->Id != cards[static_cast<size_t>(a)]->Id;
        if (ok) return k;
    }
    return -1;
}

// Every card turned up, by either player, goes into the memory: first sight of a
// picture, then its second card (the pair is known), never the same card twice, and a
// pair taken off leaves it.
TEST(MatchingPairsMemory, KeepsEveryCardTurnedUp) {
    MatchingPairsApp app;
    ASSERT_TRUE(app.StartPvp());
    ASSERT_TRUE(app.UntilDealt());
    MatchingPairs_CardController* m = app.Controller();
    auto turn = [&](int a, int b) {
        app.Tap(a);
        app.Tap(b);
        ASSERT_TRUE(app.UntilChecked());
    };
    auto id = [&](int k) { return app.Card(k)->Id; };
    const int c = 0, d = OtherThan(app, {c});
    turn(c, d);
    EXPECT_EQ(m->CardTypePosDict, (Memory{{id(c), {c}}, {id(d), {d}}}));
    EXPECT_TRUE(m->CoupleList.empty());
    EXPECT_EQ(std::count(m->UnrevealList.begin(), m->UnrevealList.end(), c), 0);
    EXPECT_EQ(std::count(m->UnrevealList.begin(), m->UnrevealList.end(), d), 0);
    EXPECT_EQ(m->UnrevealList.size(), static_cast<size_t>(m->CardCount - 2));

    // The same card seen again adds nothing; its partner makes the pair known.
    const int f = OtherThan(app, {c, d});
    turn(c, f);
    EXPECT_EQ(m->CardTypePosDict, (Memory{{id(c), {c}}, {id(d), {d}}, {id(f), {f}}}));
    const int e = PartnerOf(app, c);
    const int g = OtherThan(app, {c, d, f});
    turn(e, g);
    EXPECT_EQ(m->CardTypePosDict,
              (Memory{{id(c), {c, e}}, {id(d), {d}}, {id(f), {f}}, {id(g), {g}}}));
    EXPECT_EQ(m->CoupleList, std::vector<int>{id(c)});
    turn(c, g);  // both already seen: unchanged
    EXPECT_EQ(m->CardTypePosDict,
              (Memory{{id(c), {c, e}}, {id(d), {d}}, {id(f), {f}}, {id(g), {g}}}));

    // Taken by a player: out of the memory, so the bot never aims at it.
    turn(c, e);
    EXPECT_EQ(m->CardTypePosDict, (Memory{{id(d), {d}}, {id(f), {f}}, {id(g), {g}}}));
    EXPECT_TRUE(m->CoupleList.empty());
}

// The bot's choice when it does not take a known pair: one never-seen card from each
// half of the deal order; with one never-seen card left, it and a seen card of the first
// picture in the memory; with none, the last known pair whatever the roll, or else the
// first seen card of the oldest known pair and the second of the next, a certain miss.
TEST(MatchingPairsBot, ChoosesFromWhatItHasNeverSeenThenFromWhatItKnows) {
    MatchingPairsApp app;
    ASSERT_TRUE(app.StartBot(BotLevel::Easy));
    ASSERT_TRUE(app.UntilDealt());
    MatchingPairs_CardController* m = app.Controller();

    m->UnrevealList = {2, 5, 7, 8, 11};
    m->CardTypePosDict = {};
    m->CoupleList = {};
    std::set<int> firsts, seconds;
    app.ClearLogs();
    for (int i = 0; i < 200; ++i) {
        const std::vector<int> pick = m->GetRandomUnrevealCards();
        ASSERT_EQ(pick.size(), 2u);
        firsts.insert(pick[0]);
        seconds.insert(pick[1]);
    }
    EXPECT_EQ(firsts, (std::set<int>{2, 5}));
    EXPECT_EQ(seconds, (std::set<int>{7, 8, 11}));
    EXPECT_EQ(app.CountLog("GetRandomUnrevealCards 1"), 200);

    m->UnrevealList = {9};
    m->CardTypePosDict = {{4, {3, 6}}, {1, {0}}};
    std::set<int> partners;
    for (int i = 0; i < 50; ++i) {
        const std::vector<int> pick = m->GetRandomUnrevealCards();
        ASSERT_EQ(pick.size(), 2u);
        EXPECT_EQ(pick[0], 9);
        partners.insert(pick[1]);
    }
    EXPECT_EQ(partners, (std::set<int>{3, 6}));

    m->UnrevealList = {};
    m->CardTypePosDict = {{4, {3, 6}}};
    m->CoupleList = {4};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(m->GetRevealCardForBot(), (std::vector<int>{3, 6}));

    m->CardTypePosDict = {{4, {3, 6}}, {7, {1, 10}}, {2, {5, 12}}};
    m->CoupleList = {7, 4, 2};
    EXPECT_EQ(m->GetRandomUnrevealCards(), (std::vector<int>{1, 6}));
}

class MatchingPairsBotLevel : public ::testing::TestWithParam<std::pair<BotLevel, double>> {};

// With a pair known and cards still unseen, the bot takes the pair 2, 4 or 6 times in 10
// by level, and otherwise turns up cards it has never seen.
TEST_P(MatchingPairsBotLevel, TakesAKnownPairByItsLevelsWeight) {
    const auto [level, share] = GetParam();
    MatchingPairsApp app(11);
    ASSERT_TRUE(app.StartBot(level));
    ASSERT_TRUE(app.UntilDealt());
    MatchingPairs_CardController* m = app.Controller();
    m->UnrevealList = {0, 1, 2, 5, 6, 8, 10, 11, 12, 13};
    m->CardTypePosDict = {{3, {4, 9}}};
    m->CoupleList = {3};
    int known = 0;
    const int draws = 2000;
    for (int i = 0; i < draws; ++i) {
        const std::vector<int> pick = m->GetRevealCardForBot();
        ASSERT_EQ(pick.size(), 2u);
        if (pick == std::vector<int>{4, 9}) {
            ++known;
        } else {
            for (int k : pick)
                EXPECT_NE(std::count(m->UnrevealList.begin(), m->UnrevealList.end(), k), 0);
        }
    }
    EXPECT_NEAR(static_cast<double>(known) / draws, share, 0.04);
}

INSTANTIATE_TEST_SUITE_P(Levels, MatchingPairsBotLevel,
                         ::testing::Values(std::pair{BotLevel::Easy, 0.2},
                                           std::pair{BotLevel::Normal, 0.4},
                                           std::pair{BotLevel::Hard, 0.6}),
                         [](const auto& info) { return framework::ToString(info.param.first); });

}  // namespace
}  // namespace games
