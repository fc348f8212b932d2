// The memory card game's deal, turns, scoring and end, played through taps on the cards:
// the set by mode and level, where each card lands, taps refused during the deal and a
// pair check and on the card just chosen, a pair and a miss with their timing and turn
// display, the end with the last pair face up, and the bot that opens by itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/time.h"
#include "games/board/matchingpairs/test_util.h"

namespace games {
namespace {

using engine::Vector3;
using framework::BotLevel;
using testing::MatchingPairsApp;

struct SetCase {
    const char* Name;
    bool Pvp;
    BotLevel Level;
    int Pairs, Rows;
};
class MatchingPairsDeal : public ::testing::TestWithParam<SetCase> {};

// Each picture twice, shuffled, every card in its place of the rows (3, then 4 a row,
// then 3), the set's frame shown, the memory's never-seen list in deal order, and no
// card turns until the deal has settled three seconds after play starts.
TEST_P(MatchingPairsDeal, DealsTheSetOfTheModeInItsRows) {
    const SetCase& c = GetParam();
    MatchingPairsApp app(4);
    ASSERT_TRUE(c.Pvp ? app.StartPvp() : app.StartBot(c.Level));
    MatchingPairs_CardController* ctl = app.Controller();
    int pairs = c.Pairs, rows = c.Rows;
    if (c.Pvp) {
        // Two players get one of the three sets by chance.
        const MatchingPair_CardSetConfig set = ctl->PairCountList[static_cast<size_t>(ctl->Ran)];
        pairs = set.PairCount;
        rows = set.RowCount;
    }
    ASSERT_EQ(ctl->CardCount, 2 * pairs);
    EXPECT_EQ(app.CountSound("MatchingPairs_Deal"), 2 * pairs);
    int frame = 0;
    for (engine::Transform* f : ctl->BoxLevel->transform()->Children())
        EXPECT_EQ(f->gameObject()->ActiveSelf(),
                  ctl->PairCountList[static_cast<size_t>(frame++)].PairCount == pairs);
    std::vector<int> order(static_cast<size_t>(2 * pairs));
    for (int k = 0; k < 2 * pairs; ++k) order[static_cast<size_t>(k)] = k;
    EXPECT_EQ(ctl->UnrevealList, order);

    // Taps during the deal do nothing.
    app.StepSeconds(1.7);
    app.Tap(0);
    EXPECT_TRUE(app.Card(0)->IsFaceDown());
    ASSERT_TRUE(app.UntilDealt());
    EXPECT_GE(engine::Time::NowPrecise() - app.Hub().First("OnNewGame")->GameTime, 3.0 - 1e-6);

    std::map<int, int> seen;
    const auto cards = app.Cards();
    for (int k = 0; k < 2 * pairs; ++k) {
        const MatchingPairs_MainCard* card = cards[static_cast<size_t>(k)];
        ++seen[card->Id];
        const Vector3 at = card->transform()->LocalPosition();
        const Vector3 want = MatchingPairs_CardController::CardPlace({pairs, rows}, k);
        EXPECT_NEAR(at.x, want.x, 1e-4f) << k;
        EXPECT_NEAR(at.y, want.y, 1e-4f) << k;
        EXPECT_TRUE(card->IsFaceDown());
        EXPECT_LE(std::fabs(engine::Mathf::DeltaAngle(card->transform()->LocalEulerAngles().z, 0)),
                  10.001f);
    }
    ASSERT_EQ(static_cast<int>(seen.size()), pairs);
    for (const auto& [id, n] : seen) EXPECT_EQ(n, 2) << id;
    // Rows of three sit off the middle, rows of four across it.
    EXPECT_EQ(MatchingPairs_CardController::CardPlace({pairs, rows}, 0),
              Vector3(-1.125f, (1 - rows) * 0.5625f, 0));
    EXPECT_EQ(MatchingPairs_CardController::CardPlace({pairs, rows}, 3),
              Vector3(-1.5f, ((1 - rows) * 0.48f + 0.945f) * 1.25f, 0));
    EXPECT_EQ(MatchingPairs_CardController::CardPlace({pairs, rows}, 2 * pairs - 1),
              Vector3(0.875f, (rows - 1) * 0.5625f, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Sets, MatchingPairsDeal,
    ::testing::Values(SetCase{"TwoPlayers", true, BotLevel::Normal, 0, 0},
                      SetCase{"EasyElevenPairs", false, BotLevel::Easy, 11, 6},
                      SetCase{"NormalThirteenPairs", false, BotLevel::Normal, 13, 7},
                      SetCase{"HardFifteenPairs", false, BotLevel::Hard, 15, 8}),
    [](const auto& info) { return std::string(info.param.Name); });

bool BannerShown(MatchingPairsApp& app, bool top) {
    return app.Find(top ? "MatchingPairsCanvas/BluePanel" : "MatchingPairsCanvas/RedPanel")
        ->ActiveSelf();
}

// A pair scores at once for the player on turn, who goes on; both cards go, half a
// second apart, and the next card may turn two seconds after the second. A miss turns
// both back, half a second apart, and passes the turn. Meanwhile no card turns, nor the
// card just chosen a second time.
TEST(MatchingPairsTurns, APairKeepsTheTurnAndAMissPassesIt) {
    MatchingPairsApp app;
    ASSERT_TRUE(app.StartPvp());
    ASSERT_TRUE(app.UntilDealt());
    MatchingPairs_GameManager* gm = app.Gm();
    ASSERT_TRUE(gm->IsRed) << "the top player opens";
    EXPECT_TRUE(BannerShown(app, true));

    const auto [a, b] = app.FindPair(true);
    app.Tap(a);
    app.Tap(a);  // the card just chosen, again
    EXPECT_EQ(gm->CountCard, 1);
    EXPECT_EQ(app.Controller()->FirstRevealed, app.Card(a));
    const double second = engine::Time::NowPrecise();
    app.Tap(b);
    const double checkStart = engine::Time::NowPrecise();
    EXPECT_EQ(app.Scores(), std::vector<std::string>{"0 1"})
        << "the top player's pair, shown bottom first";
    EXPECT_EQ(gm->RedScore, 1);
    // A third card during the check does nothing.
    const auto [c, d] = app.FindPair(false);
    app.Tap(c);
    EXPECT_TRUE(app.Card(c)->IsFaceDown());
    ASSERT_TRUE(app.StepUntil([&] { return !app.Card(a)->gameObject()->ActiveSelf(); }, 1));
    EXPECT_NEAR(engine::Time::NowPrecise() - checkStart, 0.5 + 0.15, 0.05);
    EXPECT_TRUE(app.Card(b)->gameObject()->ActiveSelf());
    ASSERT_TRUE(app.StepUntil([&] { return !app.Card(b)->gameObject()->ActiveSelf(); }, 1));
    ASSERT_TRUE(app.UntilChecked());
    EXPECT_NEAR(engine::Time::NowPrecise() - second, 2.0, 0.1);
    EXPECT_TRUE(gm->IsRed);
    EXPECT_TRUE(BannerShown(app, true));
    EXPECT_FALSE(BannerShown(app, false));
    EXPECT_EQ(gm->CountCard, 2);

    app.Tap(c);
    app.Tap(d);
    EXPECT_EQ(gm->CountCard, 4);
    app.StepSeconds(0.6);
    EXPECT_EQ(app.CountSound("MatchingPairs_Miss"), 1);
    ASSERT_TRUE(app.UntilChecked());
    EXPECT_TRUE(app.Card(c)->IsFaceDown());
    EXPECT_TRUE(app.Card(d)->IsFaceDown());
    EXPECT_EQ(gm->CountCard, 2);
    EXPECT_FALSE(gm->IsRed) << "the bottom player's turn";
    EXPECT_TRUE(BannerShown(app, false));
    EXPECT_FALSE(BannerShown(app, true));
    EXPECT_EQ(app.Scores().size(), 1u) << "a miss sends no score";
    // Two players: the turned-back cards sound as they turn.
    EXPECT_EQ(app.CountSound("MatchingPairs_TurnOff"), 2);
}

// The last pair ends the match at once: the result before the final score, the two
// cards left face up, and nothing more turns. The top player's six pairs against five
// win for blue.
TEST(MatchingPairsTurns, TheLastPairEndsTheMatchWithItsCardsFaceUp) {
    MatchingPairsApp app;
    for (auto& set : engine::FindObjectOfType<MatchingPairs_CardController>()->PairCountList)
        set = {11, 6};
    ASSERT_TRUE(app.StartPvp());
    ASSERT_TRUE(app.UntilDealt());
    MatchingPairs_GameManager* gm = app.Gm();
    // The top player takes six pairs in a row, misses, and the bottom player takes the
    // other five.
    for (int pair = 0; pair < 11; ++pair) {
        SCOPED_TRACE(pair);
        const auto [a, b] = app.FindPair(true);
        app.Tap(a);
        app.Tap(b);
        if (pair == 10) break;
        ASSERT_EQ(app.GameOvers(), 0);
        ASSERT_TRUE(app.UntilChecked());
        if (pair == 5) {
            const auto [c, d] = app.FindPair(false);
            app.Tap(c);
            app.Tap(d);
            ASSERT_TRUE(app.UntilChecked());
        }
    }
    ASSERT_EQ(app.GameOvers(), 1);
    EXPECT_EQ(gm->RedScore, 6);
    EXPECT_EQ(gm->BlueScore, 5);
    const auto& events = app.Hub().Events;
    EXPECT_EQ(events.back().Name, "OnSetScore");
    EXPECT_EQ(events.back().Args, "5 6");
    EXPECT_EQ(events[events.size() - 2].Name, "OnGameOver");
    EXPECT_EQ(events[events.size() - 2].Args, "Blue");
    MatchingPairs_MainCard* last = app.Controller()->SecondRevealed;
    MatchingPairs_MainCard* first = app.Controller()->FirstRevealed;
    ASSERT_NE(last, nullptr);
    app.StepSeconds(2);
    EXPECT_TRUE(first->gameObject()->ActiveSelf());
    EXPECT_TRUE(last->gameObject()->ActiveSelf());
    EXPECT_FALSE(last->IsFaceDown());
    testing::ExpectResultPanelThenHome(app, "BLUE WIN");
}

// Against the bot the top player opens as the scene has it: the bot starts its own first
// move once the deal has settled, and the person's taps wait for the person's turn.
TEST(MatchingPairsTurns, TheBotOpensByItselfWhenTheTopPlayerHasTheFirstTurn) {
    MatchingPairsApp app(2);
    ASSERT_TRUE(app.StartBot(BotLevel::Hard));
    ASSERT_TRUE(app.UntilDealt());
    EXPECT_TRUE(app.Gm()->IsRed);
    app.Tap(0);
    EXPECT_TRUE(app.Card(0)->IsFaceDown()) << "not the person's turn";
    const double dealt = engine::Time::NowPrecise();
    ASSERT_TRUE(app.StepUntil([&] { return app.Gm()->CountCard == 2; }, 2));
    EXPECT_NEAR(engine::Time::NowPrecise() - dealt, 1.0, 0.1);
    EXPECT_EQ(app.CountSound("MatchingPairs_TurnOn"), 0) << "the bot's cards turn silently";
}

}  // namespace
}  // namespace games
