// The tile-pair puzzle through the menu, as a player plays it: the level laid out, pairs
// chosen by tapping the cards, removal with its line and sounds, the win, the time bar
// with its one revive, the hint, and the fallbacks for levels that cannot be played.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/log.h"
#include "framework/testing/scratch_assets.h"
#include "games/solo/pikachu/test_util.h"

namespace games {
namespace {

using engine::Vector2Int;
using services::testing::FakeAdMediation;
using testing::PikachuApp;

constexpr const char* kRevive = "GameShell/RevivePanel/SelfPopup/";

std::map<int, int> PictureCounts(const Pikachu_SpawnCard* board) {
    std::map<int, int> n;
    for (const Pikachu_MainCard* c : board->CardList) ++n[c->Id];
    return n;
}

TEST(PikachuPlay, TheStoredLevelChoosesTheFileAndItsCardsComeInPairs) {
    struct Case {
        int Stored;
        int Cards;  // the shipped file's count
    };
    for (const Case& c : {Case{1, 24}, Case{10, 96}, Case{11, 24}, Case{2, 36}}) {
        PikachuApp app(c.Stored);
        ASSERT_TRUE(app.Play());
        Pikachu_SpawnCard* board = app.Board();
        ASSERT_EQ(static_cast<int>(board->CardList.size()), c.Cards) << "stored level " << c.Stored;
        EXPECT_EQ(board->TotalCard, c.Cards);
        EXPECT_EQ(app.Gm()->RemainCardQty, c.Cards);
        for (const auto& [id, n] : PictureCounts(board)) EXPECT_EQ(n % 2, 0) << "picture " << id;
        // Every card stands in its own cell, and the table holds its picture there.
        std::set<std::pair<int, int>> cells;
        for (const Pikachu_MainCard* card : board->CardList) {
            EXPECT_TRUE(cells.insert({card->TableNumber.x, card->TableNumber.y}).second);
            EXPECT_EQ(board->Table.Get(card->TableNumber), card->Id);
        }
    }
}

// Level 1's mask as the file gives it: the first row the top, its first value the right.
TEST(PikachuPlay, TheMasksFirstRowIsTheTopAndItsFirstValueTheRightmostCell) {
    PikachuApp app;
    framework::testing::ScratchAssets assets(app.DataDir());
    PikachuLevel l = PikachuLevel::Empty();
    l.BoardData[0][0] = l.BoardData[11][7] = true;
    assets.Write("PikachuLevel/Level_1.txt", PikachuLevel_ToJson(l));
    ASSERT_TRUE(app.Play());
    std::set<std::pair<int, int>> cells;
    for (const Pikachu_MainCard* card : app.Board()->CardList)
        cells.insert({card->TableNumber.x, card->TableNumber.y});
    EXPECT_EQ(cells, (std::set<std::pair<int, int>>{{8, 12}, {1, 1}}));
    // The two cells' places on the screen: top right and bottom left.
    const Pikachu_MainCard* top = app.At({8, 12});
    const Pikachu_MainCard* bottom = app.At({1, 1});
    EXPECT_GT(top->transform()->Position().x, 0);
    EXPECT_GT(top->transform()->Position().y, bottom->transform()->Position().y);
    EXPECT_LT(bottom->transform()->Position().x, 0);
}

TEST(PikachuPlay, AMatchedPairGoesWithItsLineAndAWrongPairStaysWithItsSound) {
    PikachuApp app;
    ASSERT_TRUE(app.Play());
    Pikachu_SpawnCard* board = app.Board();

    // A wrong second choice: both lose their highlight, the wrong-pair sound plays, and
    // the next tap starts a new attempt.
    auto [w1, w2] = app.WrongPair();
    ASSERT_TRUE(w1 && w2);
    app.Tap(w1);
    EXPECT_TRUE(w1->IsChoose);
    EXPECT_TRUE(w1->HighLightButton->ActiveSelf());
    app.Tap(w2);
    app.Step();
    EXPECT_FALSE(w1->IsChoose);
    EXPECT_FALSE(w2->IsChoose);
    EXPECT_FALSE(w1->HighLightButton->ActiveSelf());
    EXPECT_FALSE(w2->HighLightButton->ActiveSelf());
    EXPECT_EQ(app.CountSound("Pikachu_DontEat"), 1);
    EXPECT_EQ(board->ClickCount, 0);
    EXPECT_EQ(board->CardList.size(), 24u);

    // The same card twice is no pair.
    app.Tap(w1);
    app.Tap(w1);
    app.Step();
    EXPECT_EQ(app.CountSound("Pikachu_DontEat"), 2);
    EXPECT_EQ(board->CardList.size(), 24u);

    // A pair that can be joined: the line is drawn along its path at once, the cards go
    // 0.2 s later with the eat sound, the score and the count follow a frame after.
    auto [a, b] = app.RemovablePair();
    ASSERT_TRUE(a && b);
    const Vector2Int ca = a->TableNumber, cb = b->TableNumber;
    app.Tap(a);
    app.Tap(b);
    app.Step();
    auto* line = engine::FindObjectOfType<engine::LineRenderer>();
    ASSERT_NE(line, nullptr);
    ASSERT_GE(line->PositionCount(), 2);
    EXPECT_NEAR(line->GetPosition(0).x, a->transform()->Position().x, 1e-3f);
    EXPECT_NEAR(line->GetPosition(line->PositionCount() - 1).y, b->transform()->Position().y, 1e-3f);
    EXPECT_FLOAT_EQ(line->StartWidth, 0.1f);
    EXPECT_TRUE(a->gameObject()->ActiveSelf());
    app.StepSeconds(0.22f);
    EXPECT_FALSE(a->gameObject()->ActiveSelf());
    EXPECT_FALSE(b->gameObject()->ActiveSelf());
    EXPECT_EQ(app.CountSound("Pikachu_Eat"), 1);
    app.Step(2);
    EXPECT_EQ(board->CardList.size(), 22u);
    EXPECT_EQ(app.Gm()->RemainCardQty, 22);
    EXPECT_TRUE(board->Table.IsEmpty(ca));
    EXPECT_TRUE(board->Table.IsEmpty(cb));
    EXPECT_EQ(app.Gm()->Score, 10);
    EXPECT_EQ(app.Score(), "<color=#F0684B>10</color>");
    EXPECT_FALSE(line->gameObject()->ActiveInHierarchy()) << "the line goes back 0.2 s after it came";
}

// A card chosen while a pair is on its way out starts the next attempt; the cards of that
// pair take no taps, so nothing is removed or scored twice.
TEST(PikachuPlay, AChoiceDuringARemovalStartsTheNextAttemptAndTheLeavingCardsTakeNoTaps) {
    PikachuApp app;
    ASSERT_TRUE(app.Play());
    Pikachu_SpawnCard* board = app.Board();
    auto [a, b] = app.RemovablePair();
    ASSERT_TRUE(a && b);
    app.Tap(a);
    app.Tap(b);
    // Under way: a tap on a leaving card does nothing.
    app.Tap(a);
    EXPECT_EQ(board->ClickCount, 0);
    Pikachu_MainCard* third = nullptr;
    for (Pikachu_MainCard* c : board->CardList)
        if (c != a && c != b) third = c;
    app.Tap(third);
    app.StepSeconds(0.4f);
    EXPECT_EQ(board->CardList.size(), 22u);
    EXPECT_TRUE(third->gameObject()->ActiveSelf());
    EXPECT_TRUE(third->IsChoose);
    EXPECT_EQ(board->ClickCount, 1);
    EXPECT_EQ(board->Card_1, third);
    EXPECT_EQ(app.Gm()->Score, 10);
}

TEST(PikachuPlay, TheLastPairWinsOnceWithTheFullScoreAndTheClockStops) {
    PikachuApp app;
    ASSERT_TRUE(app.Play());
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(app.RemovePair()) << "pair " << i;
    app.Step(2);
    EXPECT_EQ(app.Results("Win"), 1);
    EXPECT_EQ(app.Results("Lose"), 0);
    EXPECT_EQ(app.Score(), "<color=#F0684B>120</color>");
    EXPECT_FALSE(app.TimeLine()->Counting());
    const float left = app.TimeLine()->CurrentTime;
    app.StepSeconds(1);
    EXPECT_FLOAT_EQ(app.TimeLine()->CurrentTime, left);
    // The framework raises the stored level and returns to the menu; the cards go back.
    EXPECT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnShowMiniMenu") > 0; }, 5));
    app.Step();
    EXPECT_EQ(app.Hub().Count("OnShowRevivePopup"), 0);
    EXPECT_EQ(engine::Settings::GetInt("Level_Pikachu", 0), 2);
    EXPECT_EQ(app.ReadText("GameShell/MainMenu/LevelText"), "Level 2");
    // Level 2 is played next with its own time.
    ASSERT_TRUE(app.Play());
    EXPECT_EQ(app.Board()->CardList.size(), 36u);
    app.Step();
    EXPECT_FLOAT_EQ(app.TimeLine()->TotalTime, app.TimeLine()->TotalTimeInput * 36 / 96);
}

TEST(PikachuPlay, TimeRunsOutToOneReviveOfHalfTheTimeThenTheLoss) {
    PikachuApp app;
    app.Ads().Available = true;
    app.Ads().ShowOutcome = FakeAdMediation::Outcome::RewardThenClose;
    ASSERT_TRUE(app.Play());
    Pikachu_TimeLine* time = app.TimeLine();
    app.Step();
    // A quarter of the board: a quarter of the time.
    EXPECT_FLOAT_EQ(time->TotalTime, time->TotalTimeInput * 24 / 96);
    const float full = time->FirstWidthBar;
    ASSERT_GT(full, 0);
    app.StepSeconds(time->TotalTime / 2);
    EXPECT_NEAR(app.Bar()->SizeDelta().x, full / 2, full * 0.02f);
    ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnShowRevivePopup") > 0; }, time->TotalTime));
    EXPECT_EQ(app.Hub().Count("OnGameOver_SinglePlayer"), 0);
    app.StepSeconds(1);
    ASSERT_TRUE(app.ClickButton(std::string(kRevive) + "WatchAdsButton"));
    ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnRevive") > 0; }, 10));
    app.Step();
    EXPECT_TRUE(time->HasShowRevivePopup);
    EXPECT_NEAR(app.Bar()->SizeDelta().x, full / 2, full * 0.02f);
    EXPECT_TRUE(time->Counting());
    // A pair can still be taken after the revive.
    EXPECT_TRUE(app.RemovePair());
    ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnGameOver_SinglePlayer") > 0; },
                              time->TotalTime / 2 + 1));
    EXPECT_EQ(app.Results("Lose"), 1);
    EXPECT_EQ(app.Hub().Count("OnShowRevivePopup"), 1) << "no second offer";
    // The cards take no taps after the end.
    auto [a, b] = app.RemovablePair();
    ASSERT_TRUE(a);
    app.Tap(a);
    EXPECT_FALSE(a->IsChoose);
}

// The last pair matched just before the time runs out still leaves and wins: no revive
// offer opens under the result.
TEST(PikachuPlay, ALastPairMatchedAsTimeRunsOutWinsWithoutAReviveOffer) {
    PikachuApp app;
    framework::testing::ScratchAssets assets(app.DataDir());
    PikachuLevel l = PikachuLevel::Empty();
    l.BoardData[5][3] = l.BoardData[5][4] = true;
    assets.Write("PikachuLevel/Level_1.txt", PikachuLevel_ToJson(l));
    ASSERT_TRUE(app.Play());
    Pikachu_TimeLine* time = app.TimeLine();
    ASSERT_TRUE(app.StepUntil([&] { return time->CurrentTime < 0.1f; }, 10));
    auto [a, b] = app.RemovablePair();
    ASSERT_TRUE(a && b);
    app.Tap(a);
    app.Tap(b);
    app.StepSeconds(1);
    EXPECT_LE(time->CurrentTime, 0) << "the time ran out while the pair was leaving";
    EXPECT_EQ(app.Results("Win"), 1);
    EXPECT_EQ(app.Hub().Count("OnShowRevivePopup"), 0);
    EXPECT_EQ(app.Hub().Count("OnGameOver_SinglePlayer"), 1);
}

TEST(PikachuPlay, ClosingTheReviveOfferLoses) {
    PikachuApp app;
    ASSERT_TRUE(app.Play());
    ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnShowRevivePopup") > 0; }, 100));
    app.StepSeconds(0.5f);
    ASSERT_TRUE(app.ClickButton(std::string(kRevive) + "CloseButton"));
    app.Step(2);
    EXPECT_EQ(app.Results("Lose"), 1);
    EXPECT_FALSE(app.TimeLine()->Counting());
}

TEST(PikachuPlay, TheHintNeedsAVideoAndCardsThenBlinksThePairGreen) {
    PikachuApp app(1, 1, false);
    ASSERT_TRUE(app.Play());
    const std::string hint = "PikachuCanvas/HintButton";
    auto* button = app.Find<Pikachu_HintButton>(hint);
    EXPECT_FALSE(button->IsRewardAdsReady);
    EXPECT_EQ(button->AdsIconImage->GetSprite(), button->AdsNotAvailSprite);
    ASSERT_TRUE(app.ClickButton(hint));
    app.StepSeconds(1);
    EXPECT_TRUE(app.Ads().Shows.empty()) << "no video ready: no request";

    // A video comes: the icon changes; a paid-out video shows the pair the check found.
    app.Ads().Available = true;
    app.Ads().ShowOutcome = FakeAdMediation::Outcome::RewardThenClose;
    app.Ads().RaiseAvailable();
    app.Step();
    EXPECT_TRUE(button->IsRewardAdsReady);
    EXPECT_EQ(button->AdsIconImage->GetSprite(), button->AdsAvailSprite);
    Pikachu_SpawnCard* board = app.Board();
    ASSERT_TRUE(app.ClickButton(hint));
    // The video, then eleven legs of a quarter second each.
    app.StepSeconds(4);
    ASSERT_EQ(app.Ads().Shows.size(), 1u);
    EXPECT_EQ(app.Ads().Shows[0], "Pikachu_Hint");
    Pikachu_MainCard* first = app.At(board->FirstGridPos);
    Pikachu_MainCard* second = app.At(board->SecondGridPos);
    ASSERT_TRUE(first && second);
    const engine::Color green(0, 1, 0, 1);
    EXPECT_EQ(first->BackgroundImage->GetColor(), green);
    EXPECT_EQ(second->BackgroundImage->GetColor(), green);
    // Still green when a shuffle moves it; white again once tapped.
    board->Shuffle();
    app.Step();
    EXPECT_EQ(first->BackgroundImage->GetColor(), green);
    app.Tap(first);
    EXPECT_EQ(first->BackgroundImage->GetColor(), engine::Color::white());

    // No cards left: no request.
    app.Gm()->RemainCardQty = 0;
    ASSERT_TRUE(app.ClickButton(hint));
    app.StepSeconds(1);
    EXPECT_EQ(app.Ads().Shows.size(), 1u);
}

// With no removable pair the board changes places in that frame: the same cells stay
// taken and every picture keeps its count.
TEST(PikachuPlay, ABoardWithNoPairIsShuffledWithinAFrameKeepingCellsAndPictures) {
    PikachuApp app;
    ASSERT_TRUE(app.Play());
    Pikachu_SpawnCard* board = app.Board();
    // Every picture on its own: no pair can be found, so every frame shuffles.
    int id = 0;
    for (Pikachu_MainCard* c : board->CardList) {
        c->Id = id++;
        board->Table.Set(c->TableNumber, c->Id);
    }
    std::map<int, Vector2Int> before;
    std::set<std::pair<int, int>> cells;
    for (Pikachu_MainCard* c : board->CardList) {
        before[c->Id] = c->TableNumber;
        cells.insert({c->TableNumber.x, c->TableNumber.y});
    }
    app.Step();
    int moved = 0;
    std::set<std::pair<int, int>> after;
    for (Pikachu_MainCard* c : board->CardList) {
        moved += before[c->Id] != c->TableNumber ? 1 : 0;
        after.insert({c->TableNumber.x, c->TableNumber.y});
        EXPECT_EQ(board->Table.Get(c->TableNumber), c->Id);
        EXPECT_NEAR(c->transform()->Position().x, board->CellWorldPoint(c->TableNumber).x, 1e-3f);
    }
    EXPECT_GT(moved, 0);
    EXPECT_EQ(after, cells);
    EXPECT_EQ(board->CardList.size(), 24u);
}

// A level that cannot be played (missing, malformed, odd) is logged and a full board is
// laid out instead, with its full time: never an empty board on a 0 s clock.
TEST(PikachuPlay, AnUnplayableLevelFallsBackToAFullBoardWithItsTime) {
    struct Case {
        const char* What;
        const char* Text;  // null: no file
        const char* Log;
    };
    const std::string three = "[true,true,true,false,false,false,false,false]";
    std::string odd = "{\"BoardData\":[" + three;
    for (int i = 1; i < 12; ++i) odd += ",[false,false,false,false,false,false,false,false]";
    odd += "]}";
    for (const Case& c : {Case{"missing", nullptr, "NOT EXIST"}, Case{"empty", "", "the level is empty"},
                          Case{"malformed", "{\"BoardData\":[[", "not JSON"},
                          Case{"odd", odd.c_str(), "odd number of cards (3)"}}) {
        PikachuApp app(3);
        framework::testing::ScratchAssets assets(app.DataDir());
        if (c.Text) assets.Write("PikachuLevel/Level_3.txt", c.Text);
        ASSERT_TRUE(app.Play());
        EXPECT_TRUE(app.HasLog(c.Log)) << c.What;
        EXPECT_TRUE(app.HasLog("laying out a full board instead")) << c.What;
        EXPECT_EQ(app.Board()->CardList.size(), 96u) << c.What;
        app.Step();
        EXPECT_FLOAT_EQ(app.TimeLine()->TotalTime, app.TimeLine()->TotalTimeInput) << c.What;
        EXPECT_TRUE(app.TimeLine()->Counting()) << c.What;
        app.StepSeconds(2);
        EXPECT_EQ(app.Hub().Count("OnShowRevivePopup"), 0) << c.What;
    }
}

}  // namespace
}  // namespace games
