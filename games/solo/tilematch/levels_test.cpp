// The series as data: the kinds a level number gives, the level file's checks, and every
// authored level loaded and won by the careful player.
#include <gtest/gtest.h>

#include "games/solo/tilematch/levels.h"
#include "games/solo/tilematch/solver.h"
#include "games/solo/tilematch/test_util.h"

namespace games {
namespace {

TEST(TileMatchLevels, KindsFollowTheLevelNumberWithHalvesToEven) {
    struct Case {
        int Level, Kinds;
    };
    // log2(3) = 1.58 and log2(6) = 2.58 round up; log2(181) = 7.4999 stays at 7; the
    // stored level is never below 1 in play, but a broken store must not break the deal.
    const Case cases[] = {{0, 14},  {1, 14},  {2, 16},  {3, 18},  {5, 18},   {6, 20},  {11, 20},
                          {12, 22}, {22, 22}, {23, 24}, {46, 26}, {181, 28}, {182, 30}, {1000, 30}};
    for (const Case& c : cases) EXPECT_EQ(TileMatch_PairCount(c.Level), c.Kinds) << c.Level;
}

TEST(TileMatchLevels, BrokenFilesAreRefusedWithTheReason) {
    struct Case {
        const char* Text;
        const char* Reason;
    };
    const Case cases[] = {
        {"", "not JSON"},
        {"[1,2]", "not a JSON object"},
        {"{\"cards\":[]}", "no \"Cards\" list"},
        {"{\"Cards\":[]}", "no card"},
        {"{\"Cards\":[[0,0,0]]}", "card 0 is not [kind, x, y, angle]"},
        {"{\"Cards\":[[0.5,0,0,0]]}", "card 0 has a value that is no number"},
        {"{\"Cards\":[[\"0\",0,0,0]]}", "card 0 has a value that is no number"},
        {"{\"Cards\":[[30,0,0,0]]}", "card 0 has kind 30"},
        {"{\"Cards\":[[-1,0,0,0]]}", "card 0 has kind -1"},
        {"{\"Cards\":[[0,1.7,0,0]]}", "card 0 lies outside the deal area"},
        {"{\"Cards\":[[0,0,3.9,0]]}", "card 0 lies outside the deal area"},
        {"{\"Cards\":[[0,0,0,51]]}", "card 0 is turned more than 50 degrees"},
        {"{\"Cards\":[[0,0,0,0],[0,0,0,0]]}", "kind 0 has 2 cards, not 3"},
        {"{\"Cards\":[[1,0,0,0],[1,0,0,0],[1,0,0,0]]}", "kind 0 has 0 cards, not 3"},
        {"{\"Cards\":[[[[[0]]]]]}", "not JSON"},  // deeper than a level ever is
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseTileMatchLevel(c.Text, &error)) << c.Text;
        EXPECT_NE(error.find(c.Reason), std::string::npos) << c.Text << " gave: " << error;
    }
    std::string error;
    auto ok = ParseTileMatchLevel(testing::GridLevelText(), &error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->Kinds, 14);
    EXPECT_EQ(ok->Cards.size(), 42u);
}

// Every file of the series loads as its own level's deal and the careful player clears it
// with the scene's bar of seven; levels past the series borrow a deal of their size.
TEST(TileMatchLevels, EveryAuthoredLevelLoadsAndIsWinnable) {
    testing::TileMatchApp app;  // the app's assets
    for (int n = 1; n <= kTileMatchAuthoredLevels; ++n) {
        std::optional<TileMatchLevel> level = TileMatch_LoadLevel(n);
        ASSERT_TRUE(level) << "level " << n;
        EXPECT_EQ(level->Kinds, TileMatch_PairCount(n)) << "level " << n;
        EXPECT_TRUE(TileMatch_Solve(*level, 7)) << "level " << n << " cannot be won";
    }
    for (int n : {201, 202, 5000}) {
        std::optional<TileMatchLevel> level = TileMatch_LoadLevel(n);
        ASSERT_TRUE(level) << "level " << n;
        EXPECT_EQ(level->Kinds, 30);
    }
    EXPECT_EQ(app.CountLog("TileMatch"), 0);
}

// The careful player never takes a buried card, and knows a bar it cannot finish.
TEST(TileMatchLevels, TheCarefulPlayerTakesOnlyWhatShows) {
    // One card under another exactly: only the top one can be taken.
    std::vector<TileMatchPlayCard> cards = {{0, 0, 0, 0}, {1, 0, 0, 0}};
    EXPECT_FALSE(TileMatch_FreePoint(cards, 0));
    EXPECT_TRUE(TileMatch_FreePoint(cards, 1));
    // Turned by 45 degrees over a card of its size, the corners of the one below show.
    cards[1].Angle = 45;
    EXPECT_TRUE(TileMatch_FreePoint(cards, 0));
    // With the bar one short of full and no third card in reach, no move is safe.
    std::vector<TileMatchPlayCard> apart = {{2, -1, 0, 0}, {3, 1, 0, 0}};
    std::vector<int> bar(4, 0);
    bar[0] = 2, bar[1] = 2, bar[2] = 1, bar[3] = 1;
    EXPECT_EQ(TileMatch_BestMove(apart, bar, 6, 7), -1);
    bar[2] = 2;  // now the kind-2 card is a triple
    EXPECT_EQ(TileMatch_BestMove(apart, bar, 6, 7), 0);
}

}  // namespace
}  // namespace games
