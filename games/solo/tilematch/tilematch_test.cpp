// Tile match played through the menu as a player would: the deal, triples, the full bar
// and the revive, the timer, Undo and Hint, and the ends that must always come.
#include <gtest/gtest.h>

#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "games/solo/tilematch/test_util.h"
#include "services/testing/fake_ad_mediation.h"

namespace games {
namespace {

using services::testing::FakeAdMediation;
using testing::GridLevelText;
using testing::TileMatchApp;

constexpr const char* kRevive = "GameShell/RevivePanel/SelfPopup/";

TEST(TileMatchPlay, TheDealFollowsTheStoredLevel) {
    struct Case {
        int Level, Cards;
        const char* Clock;  // ten seconds a kind
    };
    const Case cases[] = {{1, 42, "02 : 20"}, {4, 54, "03 : 00"}, {200, 90, "05 : 00"}};
    for (const Case& c : cases) {
        TileMatchApp app(c.Level);
        ASSERT_TRUE(app.Play(false));
        EXPECT_EQ(app.Clock(), c.Clock) << c.Level;
        app.StepSeconds(2.3);
        TileMatch_CardController* board = app.Board();
        EXPECT_EQ(board->CardCount, c.Cards) << c.Level;
        EXPECT_EQ(board->ListTotalCard.size(), static_cast<size_t>(c.Cards));
        EXPECT_EQ(board->ListTotalCard.front()->CardIndex, 1) << "indices start at 1";
        EXPECT_EQ(app.Score(), engine::Format("<color=#F0684B>{0}</color>", c.Cards));
        int tappable = 0;
        for (TileMatch_MainCard* card : board->ListTotalCard) tappable += card->Button->Interactable;
        EXPECT_EQ(tappable, c.Cards) << "every card can be tapped once it has landed";
        // The level's own file: the first card of the deal is the file's first.
        auto level = TileMatch_LoadLevel(c.Level);
        ASSERT_TRUE(level);
        EXPECT_EQ(board->ListTotalCard.front()->Id, level->Cards.front().Id);
        EXPECT_NEAR(board->ListTotalCard.front()->OriginPos.x, level->Cards.front().X, 1e-4);
    }
}

// A level file that cannot be read gives one clear line, and the board deals at random.
TEST(TileMatchPlay, ABrokenLevelFileFallsBackToARandomDeal) {
    TileMatchApp app(1, std::string("{\"Cards\":[[0,0,0,0]"));
    ASSERT_TRUE(app.Play());
    EXPECT_EQ(app.Board()->CardCount, 42);
    EXPECT_EQ(app.CountLog("TileMatchLevels/Level_1 is not a level file"), 1);
}

TEST(TileMatchPlay, AThirdCardMakesATripleThatLeavesAfterTheCheck) {
    TileMatchApp app(1, GridLevelText());
    ASSERT_TRUE(app.Play());
    auto kind0 = app.OnBoard(0);
    ASSERT_EQ(kind0.size(), 3u);
    ASSERT_TRUE(app.TapAndSettle(kind0[0]));
    // A second tap before the card reaches the bar does not put it in twice.
    ASSERT_TRUE(app.Tap(kind0[1]));
    app.Touch(1).Down(0, 0);  // nowhere near a card
    app.Step();
    app.Touch(1).Up();
    app.StepSeconds(0.6);
    ASSERT_EQ(app.InBar(), 2);
    ASSERT_TRUE(app.Tap(kind0[2]));
    app.StepSeconds(0.1 + 0.2);  // in the bar, the check still waiting
    EXPECT_EQ(app.InBar(), 3);
    EXPECT_EQ(app.Board()->CardCount, 42);
    // A game frozen meanwhile still settles its bar: the check waits in real time.
    engine::Time::SetTimeScale(0);
    app.StepSeconds(0.2);
    EXPECT_EQ(app.InBar(), 0);
    EXPECT_EQ(app.Board()->CardCount, 39);
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(app.Score(), "<color=#F0684B>39</color>");
    app.StepSeconds(1.5);
    for (TileMatch_MainCard* c : kind0) EXPECT_FALSE(c->gameObject()->ActiveSelf()) << "back in the pool";
    EXPECT_EQ(app.Results(), 0);
}

// Seven in the bar with a triple among them is no loss; a full bar without one offers the
// revive; after the revive a second full bar ends the level at once.
TEST(TileMatchPlay, FullBarsOfferOneReviveThenLose) {
    TileMatchApp app(1, GridLevelText());
    ASSERT_TRUE(app.Play());
    for (int kind : {0, 1, 2})
        for (int i = 0; i < 2; ++i) ASSERT_TRUE(app.TapAndSettle(app.OnBoard(kind).front()));
    ASSERT_EQ(app.InBar(), 6);
    ASSERT_TRUE(app.TapAndSettle(app.OnBoard(0).front()));
    EXPECT_EQ(app.InBar(), 4) << "the triple is checked before the full bar";
    EXPECT_EQ(app.Hub().Count("OnShowRevivePopup"), 0);

    for (int kind : {3, 3, 4}) ASSERT_TRUE(app.TapAndSettle(app.OnBoard(kind).front()));
    ASSERT_EQ(app.InBar(), 7);
    EXPECT_EQ(app.Hub().Count("OnShowRevivePopup"), 1);
    EXPECT_EQ(app.Results(), 0);
    const std::string stopped = app.Clock();
    app.StepSeconds(1.5);
    EXPECT_EQ(app.Clock(), stopped) << "the timer stops while the offer is open";

    const int before = app.Timer()->RemainingDuration;
    app.StepSeconds(1.5);  // the panel's buttons become usable
    ASSERT_TRUE(app.ClickButton(std::string(kRevive) + "WatchAdsButton"));
    app.StepSeconds(1);
    ASSERT_EQ(app.Hub().Count("OnRevive"), 1);
    EXPECT_EQ(app.InBar(), 0) << "the bar's cards went back to the board";
    EXPECT_EQ(app.Timer()->RemainingDuration, before + 70 - 1) << "half of 140 s, a second gone";
    EXPECT_EQ(app.Board()->CardCount, 39);

    for (int kind : {1, 1, 2, 2, 3, 3, 4}) ASSERT_TRUE(app.TapAndSettle(app.OnBoard(kind).front()));
    EXPECT_EQ(app.Hub().Count("OnShowRevivePopup"), 1) << "one offer a level";
    ASSERT_EQ(app.Results(), 1);
    EXPECT_EQ(app.Result(), "Lose");
}

// With nothing to offer a revive the full bar still ends the level (the recorder, which
// hears every event, is taken off; a listener of the result alone counts the ends).
TEST(TileMatchPlay, AFullBarWithNobodyToOfferARevive_Loses) {
    TileMatchApp app(1, GridLevelText());
    ASSERT_TRUE(app.Play());
    engine::Destroy(app.Find("GameShell/RevivePanel"));
    app.Hub().Detach();
    std::vector<framework::SinglePlayerWinEnum> ends;
    framework::CustomEventManager::Instance()->OnGameOver_SinglePlayer.Add(
        app.Find("TileMatchCanvas"), [&](framework::SinglePlayerWinEnum e) { ends.push_back(e); });
    app.Step();
    ASSERT_FALSE(framework::CustomEventManager::Instance()->OnShowRevivePopup.HasListeners());
    for (int kind : {0, 0, 1, 1, 2, 2, 3}) ASSERT_TRUE(app.TapAndSettle(app.OnBoard(kind).front()));
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], framework::SinglePlayerWinEnum::Lose);
}

// The clock reads 00 : 00 for a whole second before the time is up; the first time-out
// offers the revive (declined: a loss), a time-out after a revive loses at once.
TEST(TileMatchPlay, TimeOuts) {
    {
        TileMatchApp app(1, GridLevelText());
        app.Timer()->DurationPerPair = 1;  // 14 seconds
        ASSERT_TRUE(app.Play());
        ASSERT_TRUE(app.StepUntil([&] { return app.Clock() == "00 : 00"; }, 20));
        app.StepSeconds(0.95);
        EXPECT_EQ(app.Hub().Count("OnShowRevivePopup"), 0);
        app.StepSeconds(0.1);
        EXPECT_EQ(app.Hub().Count("OnShowRevivePopup"), 1);
        app.StepSeconds(1.5);
        ASSERT_TRUE(app.ClickButton(std::string(kRevive) + "WatchAdsButton"));
        app.Step();
        ASSERT_EQ(app.Hub().Count("OnRevive"), 1);
        EXPECT_EQ(app.Timer()->RemainingDuration, -1 + 7) << "half of 14 s";
        ASSERT_TRUE(app.StepUntil([&] { return app.Results() > 0; }, 10));
        EXPECT_EQ(app.Result(), "Lose");
        EXPECT_EQ(app.Hub().Count("OnShowRevivePopup"), 1);
    }
    {
        TileMatchApp app(1, GridLevelText());
        app.Timer()->DurationPerPair = 1;
        ASSERT_TRUE(app.Play());
        ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnShowRevivePopup") > 0; }, 20));
        app.StepSeconds(1.5);
        ASSERT_TRUE(app.ClickButton(std::string(kRevive) + "CloseButton"));
        app.Step();
        ASSERT_EQ(app.Results(), 1);
        EXPECT_EQ(app.Result(), "Lose");
    }
}

TEST(TileMatchPlay, ClearingEveryCardWins) {
    TileMatchApp app(1, GridLevelText());
    ASSERT_TRUE(app.Play());
    // The grid's kinds, then the pile's from the top down: each kind's cards lie together.
    for (int kind : {0, 1, 2, 3, 4, 5, 6, 13, 12, 11, 10, 9, 8, 7})
        for (int i = 0; i < 3; ++i) {
            auto cards = app.OnBoard(kind);
            ASSERT_FALSE(cards.empty());
            ASSERT_TRUE(app.TapAndSettle(cards.back())) << kind;
        }
    app.StepSeconds(1);
    ASSERT_EQ(app.Results(), 1);
    EXPECT_EQ(app.Result(), "Win");
    EXPECT_EQ(app.Board()->CardCount, 0);
}

// Undo takes back the last card still in the bar, never an eaten one; a video closed
// early changes nothing; the blocker comes down after every answer.
TEST(TileMatchBoosters, UndoTakesBackTheLastCardStillInTheBar) {
    TileMatchApp app(1, GridLevelText());
    ASSERT_TRUE(app.Play());
    ASSERT_TRUE(app.ClickButton(TileMatchApp::kUndo));
    EXPECT_TRUE(app.Ads().Shows.empty()) << "nothing to take back: no video";

    for (int kind : {0, 0, 1, 0}) ASSERT_TRUE(app.TapAndSettle(app.OnBoard(kind).front()));
    ASSERT_EQ(app.InBar(), 1);
    TileMatch_MainCard* kept = app.Board()->ListCardInCardHolder.front();
    ASSERT_EQ(kept->Id, 1);

    app.Ads().ShowOutcome = FakeAdMediation::Outcome::CloseWithoutReward;
    ASSERT_TRUE(app.ClickButton(TileMatchApp::kUndo));
    EXPECT_TRUE(app.Blocked());
    app.StepSeconds(2);  // the answer after a close comes once its grace has run out
    EXPECT_FALSE(app.Blocked());
    EXPECT_EQ(app.InBar(), 1);

    app.Ads().ShowOutcome = FakeAdMediation::Outcome::RewardThenClose;
    ASSERT_TRUE(app.ClickButton(TileMatchApp::kUndo));
    app.StepSeconds(1);
    ASSERT_EQ(app.Ads().Shows.size(), 2u);
    EXPECT_EQ(app.Ads().Shows[1], "TileMatch_Undo");
    EXPECT_FALSE(app.Blocked());
    EXPECT_EQ(app.InBar(), 0);
    EXPECT_EQ(app.OnBoard(1).size(), 3u);
    EXPECT_TRUE(kept->Button->Interactable);
    const engine::Vector3 at = kept->transform()->Position();
    EXPECT_NEAR(at.x, kept->OriginPos.x, 1e-3);
    EXPECT_NEAR(at.y, kept->OriginPos.y, 1e-3);
    // Nothing left to take back: the eaten kind stays eaten.
    ASSERT_TRUE(app.ClickButton(TileMatchApp::kUndo));
    EXPECT_EQ(app.Ads().Shows.size(), 2u);
    EXPECT_EQ(app.Board()->CardCount, 39);
}

// Hint clears the first kind, in deal order, whose three cards are all on the board; it
// asks nothing once the level has ended.
TEST(TileMatchBoosters, HintClearsAWholeKindFromTheBoard) {
    TileMatchApp app(1, GridLevelText());
    ASSERT_TRUE(app.Play());
    ASSERT_TRUE(app.TapAndSettle(app.OnBoard(7).back()));  // the pile's first kind is broken
    ASSERT_TRUE(app.ClickButton(TileMatchApp::kHint));
    app.StepSeconds(1);
    EXPECT_FALSE(app.Blocked());
    EXPECT_EQ(app.Ads().Shows.back(), "TileMatch_Hint");
    EXPECT_EQ(app.Board()->CardCount, 39);
    EXPECT_TRUE(app.OnBoard(8).empty()) << "kind 8 was the first whole one";
    EXPECT_EQ(app.OnBoard(7).size(), 2u);
    EXPECT_EQ(app.InBar(), 1);

    for (int kind : {0, 0, 1, 1, 2, 2}) ASSERT_TRUE(app.TapAndSettle(app.OnBoard(kind).front()));
    app.StepSeconds(1.5);
    ASSERT_TRUE(app.ClickButton(std::string(kRevive) + "CloseButton"));
    app.Step();
    ASSERT_EQ(app.Results(), 1);
    const size_t shows = app.Ads().Shows.size();
    ASSERT_TRUE(app.ClickButton(TileMatchApp::kHint));
    EXPECT_EQ(app.Ads().Shows.size(), shows);
}

}  // namespace
}  // namespace games

namespace games {
namespace {

// A level played again after a loss starts clean: a full deal, the whole time, and no
// Undo history pointing at the last level's cards (back in the pool by now).
TEST(TileMatchBoosters, ANewLevelStartsWithNoUndoHistory) {
    TileMatchApp app(1, GridLevelText());
    ASSERT_TRUE(app.Play());
    for (int kind : {0, 0, 1, 1, 2, 2, 3}) ASSERT_TRUE(app.TapAndSettle(app.OnBoard(kind).front()));
    app.StepSeconds(1.5);
    ASSERT_TRUE(app.ClickButton(std::string(kRevive) + "CloseButton"));
    ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnShowMiniMenu") > 0; }, 5));
    app.Step();
    ASSERT_TRUE(app.Play());
    EXPECT_EQ(app.Board()->CardCount, 42);
    EXPECT_EQ(app.InBar(), 0);
    EXPECT_TRUE(app.Find<TileMatch_ButtonReturn>(TileMatchApp::kUndo)->ListCardReturn.empty());
    const size_t shows = app.Ads().Shows.size();
    ASSERT_TRUE(app.ClickButton(TileMatchApp::kUndo));
    EXPECT_EQ(app.Ads().Shows.size(), shows);
    EXPECT_EQ(app.Results(), 1);
}

}  // namespace
}  // namespace games
