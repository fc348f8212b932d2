// The roll for a collection mark, the showroom, the collection book, and the popups and
// bag counter around a round.
#include <gtest/gtest.h>

#include "services/testing/fake_ad_mediation.h"
#include "games/solo/blindbag/testing/test_util.h"

namespace games {
namespace {

using testing::BlindBagApp;
using S = BlindBag_ToyStyle;
using services::testing::FakeAdMediation;

constexpr const char* kShowroom = "BlindBagCanvas/Showroom/PopupBody";
constexpr const char* kBook = "BlindBagCanvas/CollectionPopup/PopupBody/";

BlindBag_CollectionRoller* Roller(BlindBagApp& app) {
    return app.Find<BlindBag_CollectionRoller>("BlindBagCanvas/Layout/CollectionRoller");
}

// The wish popup that opens with the scene, out of the way (a round of 30 bags starts).
void CloseWish(BlindBagApp& app) {
    // The first wait lets the popup finish opening so that its button takes the click; the second
    // lets it close again and uncover the screen.
    app.StepSeconds(0.5);
    app.ClickButton("BlindBagCanvas/WishPopup/PopupBody/StartBtn");
    app.StepSeconds(0.6);
}

// A tap (or two) on the book's cell of catalogue entry i.
void TapBookCell(BlindBagApp& app, int i, int taps = 1) {
    engine::Vector2 at;
    app.ScreenPointOf(std::string(kBook) + "BookCell" + std::to_string(i), at);
    // A tap takes three frames, one down and two after the release. Two taps therefore start three
    // frames apart, well inside the 0.2 s of a double tap.
    for (int t = 0; t < taps; ++t) {
        app.Touch(1).Down(at.x, at.y);
        app.Step();
        app.Touch(1).Up();
        app.Step(2);
    }
}

// Both flags for a sure win are in place, so the result does not hang on the seed, and cell 1
// holds the only wished toy.
TEST(BlindBagRoll, ANewPlayerAfterTheGoatPairGetsAMarkAndTheRoundGoesOnOnce) {
    BlindBagApp app;
    BlindBag_GameController* gc = app.Gc();
    gc->SpecialStyle = S::Dragon;
    gc->IsTimeToSpecialSpawnMark = true;
    app.PutBoard({S::Rat, S::Dragon, S::Ox});
    int calls = 0;
    gc->OnRollingCollection.Raise([&] { ++calls; });
    // The two waits end at 2.5 s and 2.7 s, one on each side of the moment the round should go on.
    app.StepSeconds(2.5);
    EXPECT_EQ(calls, 0);
    app.StepSeconds(0.2);
    EXPECT_EQ(calls, 1);  // 2.6 s after the roll
    BlindBag_Toy* toy = app.Cell(1)->BagInside->Toy;
    EXPECT_TRUE(toy->MarkAsCollection);
    EXPECT_EQ(toy->MarkHolder->ChildCount(), 1);
    EXPECT_FALSE(gc->IsNewUserotGetCollection());
    // Long enough for the glow's late switch-off to pass as well, which must not call the
    // continuation again.
    app.StepSeconds(3);
    EXPECT_EQ(calls, 1);

    // The only wished toy carries its mark: the next roll fails and goes on at once.
    gc->OnRollingCollection.Raise([&] { ++calls; });
    // Checked without a step in between, since a failed roll calls back before the event returns.
    // A lucky draw cannot spoil this, as there is no candidate left.
    EXPECT_EQ(calls, 2);
}

// Even the sure win of a new player needs a wished toy on the board, and a failed roll must not
// use that win up.
TEST(BlindBagRoll, ARollWithNoWishedToyFailsAtOnce) {
    BlindBagApp app;
    app.Gc()->SpecialStyle = S::Dragon;
    app.Gc()->IsTimeToSpecialSpawnMark = true;
    app.PutBoard({S::Rat, S::Ox});
    int calls = 0;
    app.Gc()->OnRollingCollection.Raise([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    app.StepSeconds(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(app.Gc()->IsNewUserotGetCollection());
}

TEST(BlindBagRoll, TheRollersIconChangesOneToyBeforeEachLimit) {
    BlindBagApp app;
    BlindBag_CollectionRoller* roller = Roller(app);
    app.Gc()->OnChooseSpecial.Raise(S::Rat);
    // Finds the stage by comparing sprites; -1 stands for an icon that is none of the four and
    // fails every comparison below.
    auto stage = [&] {
        for (int i = 0; i < 4; ++i)
            if (roller->RollingIcon->GetSprite() == roller->Sprites[i]) return i;
        return -1;
    };
    // Pairs of toys counted and the stage expected, just before and at each change: limits of 30,
    // 50 and 70 show at 29, 49 and 69.
    const std::pair<int, int> marks[] = {{28, 0}, {29, 1}, {48, 1}, {49, 2}, {68, 2}, {69, 3}};
    int counted = 0;
    for (auto [count, expected] : marks) {
        while (counted < count) {
            // Toys are raised singly because the size of the step enters the roller's test; a step
            // of 2 would change the icon earlier.
            app.Gc()->OnCollectToyInGame.Raise(1);
            ++counted;
        }
        EXPECT_EQ(stage(), expected) << count;
    }
    EXPECT_TRUE(roller->Glow->ActiveSelf());
    app.Gc()->OnChooseSpecial.Raise(S::Rat);
    EXPECT_EQ(stage(), 0);
    EXPECT_EQ(roller->CurrentCollected, 0);
}

TEST(BlindBagShowroom, ScoringAMarkedToyAddsThePieceAndTheRoundWaitsForTheShowroom) {
    BlindBagApp app;
    BlindBag_GameController* gc = app.Gc();
    CloseWish(app);
    gc->SpecialStyle = S::Dragon;
    app.PutBoard({S::Dragon, S::Dragon, S::Rat});
    app.Cell(0)->BagInside->Toy->MarkToCollection();
    app.Round()->RemainedBagCount = 5;
    app.Round()->IsDelay = false;
    int continued = 0;
    // Adds 1 for false and 100 for true, so a total of 1 proves a single call, and that it carried
    // false.
    gc->OnTryContinueProcess.Add([&](bool more) { continued += more ? 100 : 1; });
    app.Round()->OnOneBagOpen();  // the pair of Dragons
    app.StepSeconds(1.6);  // scored at 1.4 s; the showroom opens over 0.6 s
    EXPECT_EQ(gc->GetCollectionCount(S::Dragon), 1);
    EXPECT_EQ(app.Round()->CollectionCollected, 1);
    EXPECT_TRUE(app.Shown("BlindBagCanvas/Layout/OpenCollection/NotiNewCollection"));
    ASSERT_TRUE(app.Shown(kShowroom));
    // Taps before the opening has finished are ignored.
    app.ClickButton("BlindBagCanvas/Showroom/Grey");
    app.Step();
    EXPECT_TRUE(app.Shown(kShowroom));
    app.StepSeconds(1);
    ASSERT_TRUE(app.ClickButton("BlindBagCanvas/Showroom/Grey"));
    app.StepSeconds(1);
    EXPECT_FALSE(app.Shown(kShowroom));
    EXPECT_EQ(continued, 1);

    // The book shows the new piece once more, then only its cells.
    ASSERT_TRUE(app.ClickButton("BlindBagCanvas/Layout/OpenCollection"));
    // A piece shown during the round still counts as new for the book, so opening the book brings
    // the showroom up by itself.
    app.StepSeconds(1);
    EXPECT_TRUE(app.Shown(kShowroom));
    ASSERT_TRUE(app.ClickButton("BlindBagCanvas/Showroom/Grey"));
    app.StepSeconds(1);
    EXPECT_FALSE(app.Shown(kShowroom));
    // Closing a showroom opened from the book must not push the round on a second time.
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(app.ReadText(std::string(kBook) + "BookCell4/Count"), "x1");
}

TEST(BlindBagBook, BuyingAMissingStyleCostsItsPriceOrNothing) {
    // One coin short of the price, and exactly the price, which has to be enough.
    for (int coins : {385, 386}) {
        SCOPED_TRACE(coins);
        BlindBagApp app;
        app.Gc()->AddMoney(coins);
        CloseWish(app);
        ASSERT_TRUE(app.ClickButton("BlindBagCanvas/Layout/OpenCollection"));
        app.StepSeconds(0.6);
        TapBookCell(app, 6);  // Horse
        EXPECT_EQ(app.Find<BlindBag_CollectionPopup>("BlindBagCanvas/CollectionPopup")->CurrentChosen, S::Horse);
        ASSERT_TRUE(app.Shown(std::string(kBook) + "UnlockBtn"));
        app.ClickButton(std::string(kBook) + "UnlockBtn");
        app.StepSeconds(1);
        const bool bought = coins >= 386;
        EXPECT_EQ(app.Money(), bought ? 0 : coins);
        EXPECT_EQ(app.Gc()->GetCollectionCount(S::Horse), bought ? 1 : 0);
        // A purchase makes the piece a new one, so the showroom opens over the book at once; a
        // refused one opens nothing.
        EXPECT_EQ(app.Shown(kShowroom), bought);
        // The button goes when the style is owned and stays when the payment was refused.
        EXPECT_EQ(app.Shown(std::string(kBook) + "UnlockBtn"), !bought);
    }
}

TEST(BlindBagBook, ADoubleTapShowsACollectedStyleOnly) {
    BlindBagApp app;
    app.Gc()->OnCollectNewSpecial(S::Rat);
    // Without this the book would open the showroom for the Rat on its own, and the checks below
    // would say nothing about double taps.
    app.Gc()->GetNewCollectionToShow();  // already shown
    CloseWish(app);
    ASSERT_TRUE(app.ClickButton("BlindBagCanvas/Layout/OpenCollection"));
    app.StepSeconds(0.6);
    // The style without a piece comes first, while the showroom is still closed; after the Rat it
    // would be open either way.
    TapBookCell(app, 1, 2);  // Ox: no piece
    EXPECT_FALSE(app.Shown(kShowroom));
    TapBookCell(app, 0, 2);  // Rat, 3 frames apart
    EXPECT_TRUE(app.Shown(kShowroom));
}

TEST(BlindBagPopups, ThePlainStartDealsThirtyBagsAndTheCounterCountsUp) {
    BlindBagApp app;
    int initial = 0;
    app.Gc()->OnInitRemainedBags.Add([&](int n) { initial = n; });
    app.StepSeconds(0.5);
    EXPECT_EQ(app.ReadText("BlindBagCanvas/WishPopup/PopupBody/StartBtn/Count"), "x30");
    ASSERT_TRUE(app.ClickButton("BlindBagCanvas/WishPopup/PopupBody/StartBtn"));
    EXPECT_EQ(initial, 30);
    EXPECT_EQ(app.Round()->RemainedBagCount, 30);
    // Ends 0.05 s before the counter's first step, so the text must still be at its start while
    // the round already has its 30 bags.
    app.StepSeconds(1.45);
    EXPECT_EQ(app.Text("NumberOfBag"), "x0");  // 0.3 + 0.2 + 1 s before the first step
    app.StepSeconds(1.2);
    EXPECT_EQ(app.Text("NumberOfBag"), "x30");
    app.StepSeconds(1);
    EXPECT_FALSE(app.Shown("BlindBagCanvas/WishPopup/PopupBody"));
    EXPECT_EQ(app.Text("StartBtn/Text"), "START");
}

TEST(BlindBagPopups, TheVideoStartGivesSixtyBagsOnlyWhenItPaysOut) {
    for (auto outcome : {FakeAdMediation::Outcome::RewardThenClose, FakeAdMediation::Outcome::CloseWithoutReward}) {
        BlindBagApp app;
        const bool paid = outcome == FakeAdMediation::Outcome::RewardThenClose;
        SCOPED_TRACE(paid);
        app.Ads().ShowOutcome = outcome;
        int initial = 0;
        app.Gc()->OnInitRemainedBags.Add([&](int n) { initial = n; });
        app.StepSeconds(0.5);
        ASSERT_TRUE(app.ClickButton("BlindBagCanvas/WishPopup/PopupBody/StartAdsBtn"));
        // Leaves time for the video and, when it pays out, for the popup to close.
        app.StepSeconds(8);
        // The count stays 0 if the event is not raised, so an unpaid video must not start a round
        // at all.
        EXPECT_EQ(initial, paid ? 60 : 0);
        EXPECT_EQ(app.Shown("BlindBagCanvas/WishPopup/PopupBody"), !paid);
        // Holds for both outcomes: the button must not stay locked after a video.
        EXPECT_TRUE(app.Find<engine::Button>("BlindBagCanvas/WishPopup/PopupBody/StartAdsBtn")->Interactable);
    }
}

TEST(BlindBagPopups, TheEndPopupPaysAtOnceAndShowsThePiecesWon) {
    for (int collections : {2, 0}) {
        SCOPED_TRACE(collections);
        BlindBagApp app;
        app.Gc()->SpecialStyle = S::Dragon;
        app.Gc()->OnSHowPopupEndGame.Raise(37, collections);
        // Read before any frame has passed, so the money cannot depend on the popup's animation or
        // on a button in it.
        EXPECT_EQ(app.Money(), 37);
        app.Step();
        EXPECT_EQ(app.ReadText("BlindBagCanvas/EndGamePopup/PopupBody/Rewards/ToyGottenText"), "x37");
        EXPECT_EQ(app.Shown("BlindBagCanvas/EndGamePopup/PopupBody/Rewards/CollectionGottenGameObj"),
                  collections > 0);
        // With no pieces won the row is hidden, so its text is read only in the other case.
        if (collections > 0) {
            EXPECT_EQ(app.ReadText("BlindBagCanvas/EndGamePopup/PopupBody/Rewards/CollectionGottenGameObj/"
                                   "CollectionGottenText"),
                      "x2");
        }
    }
}

TEST(BlindBagPopups, TwentyBagsFlyFromTenSpotsWhileTheCounterCountsTwenty) {
    BlindBagApp app;
    app.StepSeconds(0.5);
    app.Gc()->OnAddNewBags.Raise(20);
    app.StepSeconds(0.25);
    // Bags in flight are children of the spots, so adding up the children over all ten spots
    // counts them.
    int flying = 0;
    for (int i = 0; i < 10; ++i)
        if (auto* spot = app.Find("BlindBagCanvas/Layout/Spot" + std::to_string(i)))
            flying += spot->transform()->ChildCount();
    EXPECT_EQ(flying, 10);
    EXPECT_EQ(app.Text("PlusBag"), "+20");
    app.StepSeconds(2.2);
    // No round was started here, so the counter begins at 0 and the whole 20 comes from the added
    // bags.
    EXPECT_EQ(app.Text("NumberOfBag"), "x20");
}

}  // namespace
}  // namespace games
