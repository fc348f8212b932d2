// Whole memory card matches against the bot through the menu, a person tapping two
// free cards on each of their turns: the bot turns up only cards on the board, keeps
// its turn while it finds pairs, and the match ends once and goes home. The turn
// banners, the cards and the shell's exit button and score line keep clear of each
// other.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/physics.h"
#include "engine/time.h"
#include "games/board/matchingpairs/test_util.h"

namespace games {
namespace {

using framework::BotLevel;
using testing::MatchingPairsApp;

class MatchingPairsBotMatch : public ::testing::TestWithParam<BotLevel> {};

TEST_P(MatchingPairsBotMatch, APersonAgainstTheBotPlaysToOneResult) {
    MatchingPairsApp app(5);
    ASSERT_TRUE(app.StartBot(GetParam()));
    ASSERT_TRUE(app.UntilDealt());
    MatchingPairs_GameManager* gm = app.Gm();
    int botCards = 0, badBotCards = 0, botPairsThenMoves = 0;
    bool botJustScored = false;
    // Heard after the cards: the card named has just turned up for the bot, so it lay
    // face down on the board.
    auto check = [&](int index) {
        ++botCards;
        if (app.Controller()->CurrentCard != app.Card(index)) ++badBotCards;
    };
    engine::Subscriptions watch;
    watch.Add(gm->OnFirstRevealedBot, nullptr, [&](int i) {
        check(i);
        if (botJustScored) ++botPairsThenMoves;
        botJustScored = false;
    });
    watch.Add(gm->OnSecondRevealedBot, nullptr, [&](int i) { check(i); });
    int lastRed = 0;
    std::mt19937 rng(3);
    while (app.GameOvers() == 0 && engine::Time::NowPrecise() < 1200) {
        if (gm->RedScore > lastRed && gm->IsRed) botJustScored = true;
        lastRed = gm->RedScore;
        if (!gm->IsRed && app.Controller()->CanReveal() &&
            app.Controller()->FirstRevealed == nullptr) {
            std::vector<int> free;
            const auto cards = app.Cards();
            for (int k = 0; k < static_cast<int>(cards.size()); ++k)
                if (app.Free(cards[static_cast<size_t>(k)])) free.push_back(k);
            ASSERT_GE(free.size(), 2u);
            std::shuffle(free.begin(), free.end(), rng);
            app.Tap(free[0]);
            app.Tap(free[1]);
        }
        app.Step();
    }
    ASSERT_EQ(app.GameOvers(), 1);
    EXPECT_EQ(badBotCards, 0);
    EXPECT_GT(botCards, 10);
    // After a pair the bot went on by itself.
    EXPECT_GT(botPairsThenMoves, 0);
    EXPECT_EQ(gm->RedScore + gm->BlueScore, app.Controller()->CardCount / 2);
    const std::string winner = app.Hub().First("OnGameOver")->Args;
    EXPECT_EQ(winner, gm->BlueScore < gm->RedScore ? "Blue" : "Red");
    testing::ExpectResultPanelThenHome(app, winner == "Red" ? "RED WIN" : "BLUE WIN");
    EXPECT_EQ(app.Analytics().Count("play_BOT_MatchingPairs"), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, MatchingPairsBotMatch,
                         ::testing::Values(BotLevel::Easy, BotLevel::Normal, BotLevel::Hard),
                         [](const auto& info) { return framework::ToString(info.param); });

// On screens of several shapes the largest set of cards, its banners, and the shell's
// exit button and score line each keep to their own place, all in view.
TEST(MatchingPairsMatch, TheBannersCardsExitAndScoreLineKeepClearOfEachOther) {
    const struct { int W, H; } screens[] = {{1080, 1920}, {1536, 2048}, {1080, 2400}, {720, 1280}};
    for (const auto& sc : screens) {
        SCOPED_TRACE(std::to_string(sc.W) + "x" + std::to_string(sc.H));
        MatchingPairsApp app(1, sc.W, sc.H);
        ASSERT_TRUE(app.StartBot(BotLevel::Hard));
        ASSERT_TRUE(app.UntilDealt());
        const engine::Rect exit = app.ExitRect(), score = app.ScoreLineRect();
        const engine::Rect red =
            app.Find("MatchingPairsCanvas/RedPanel")->rectTransform()->WorldRect();
        const engine::Rect blue =
            app.Find("MatchingPairsCanvas/BluePanel")->rectTransform()->WorldRect();
        for (const engine::Rect& banner : {red, blue}) {
            EXPECT_FALSE(banner.Overlaps(exit));
            EXPECT_FALSE(banner.Overlaps(score));
        }
        const engine::Vector2 view = engine::Camera::Main()->HalfExtents();
        for (MatchingPairs_MainCard* c : app.Cards()) {
            const engine::Rect r = c->GetComponent<engine::Collider2D>()->Bounds();
            for (const engine::Rect& other : {exit, score, red, blue})
                EXPECT_FALSE(r.Overlaps(other)) << c->CardIndex;
            EXPECT_GE(r.xMin(), -view.x);
            EXPECT_LE(r.xMax(), view.x);
            EXPECT_GE(r.yMin(), -view.y);
            EXPECT_LE(r.yMax(), view.y);
        }
    }
}

}  // namespace
}  // namespace games
