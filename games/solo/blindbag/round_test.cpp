// A round on the board: dealing (the new player's script included), opening under the
// finger, the wished-style bonus, the reward rules in their order, the scoring, the
// more-bags button and the end of a round.
#include <gtest/gtest.h>

#include "services/testing/fake_ad_mediation.h"
#include "games/solo/blindbag/testing/test_util.h"

namespace games {
namespace {

using testing::BlindBagApp;
using R = BlindBag_RewardType;
using S = BlindBag_ToyStyle;
using services::testing::FakeAdMediation;

// The rewards the round announces, in order.
struct Rewards {
    std::vector<R> Seen;
    // The handler captures this at construction, so rewards announced earlier are missed and the
    // object must stay where it was built: a copy would have a list of its own while the handler
    // went on filling the first one.
    explicit Rewards(BlindBagApp& app) {
        app.Gc()->OnGetReward.Add([this](R r) { Seen.push_back(r); });
    }
    int Count(R r) const { return static_cast<int>(std::count(Seen.begin(), Seen.end(), r)); }
};

// The first reward in the round's order of priority and its cells (by index).
std::pair<R, std::vector<int>> FirstReward(BlindBagApp& app) {
    // Walks PriorityCheck and stops at the first type whose check returns cells, so a lower reward
    // on the same board stays unseen. The cell pointers become indexes in the order they came
    // back, which lets a case pin that order too; -1 with no cells stands for a board that scores
    // nothing.
    BlindBag_RoundController* round = app.Round();
    for (R r : round->PriorityCheck) {
        auto cells = round->CheckConditionReward(r);
        if (cells.empty()) continue;
        std::vector<int> at;
        for (auto* c : cells)
            for (int i = 0; i < 10; ++i)
                if (round->BagCells[i] == c) at.push_back(i);
        return {r, at};
    }
    return {static_cast<R>(-1), {}};
}

// Equal letters mean equal toys and _ a cell without one, so a board reads as a pattern from cell
// 0 to cell 9. The twelve letters below are twelve different styles.
constexpr S _ = S::None;
constexpr S A = S::Ox, B = S::Rat, C = S::Tiger, D = S::Rabbit, E = S::Dragon, F = S::Snake,
            G = S::Horse, H = S::Goat, I = S::Monkey, J = S::Rooster, K = S::Dog, L = S::Pig;

TEST(BlindBagRewards, TheBoardScoresItsFirstRewardInOrder) {
    struct Case {
        const char* Name;
        std::vector<S> Board;
        // The stock decides the boards with holes: an empty board or a few leftovers score at 0,
        // while the same boards with 3 or 1 bags left return no reward.
        int Stock;
        R Type;
        std::vector<int> Cells;
    };
    const R none = static_cast<R>(-1);
    const Case cases[] = {
        {"a line of four beats a line of three and a pair",
         {A, A, A, B, B, C, D, E, F, A}, 5, R::FourLiner, {0, 1, 2, 9}},
        {"the last two cells of a row and cell 9", {B, A, A, C, D, E, F, G, H, A}, 5, R::ThreeLiner, {1, 2, 9}},
        {"a column", {A, B, C, A, D, E, A, F, G, H}, 5, R::ThreeLiner, {0, 3, 6}},
        {"the line through cell 5 to cell 9, in table order", {B, C, D, E, F, A, G, A, H, A}, 5, R::ThreeLiner, {9, 5, 7}},
        {"cells 1, 2 and 3 form no line", {B, A, A, A, C, D, E, F, G, H}, 5, R::OnePair, {1, 2}},
        {"pairs lowest cell first", {A, C, B, D, E, F, G, B, A, H}, 5, R::OnePair, {0, 8}},
        {"ten different toys", {A, B, C, D, E, F, G, H, I, J}, 5, R::TenUnique, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"five pairs", {A, B, C, D, E, E, C, D, A, B}, 5, R::FivePair, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"every style at least twice beats a line", {A, A, A, A, B, B, B, C, C, C}, 5, R::FivePair,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"an empty board with no bags left", {_, _, _, _, _, _, _, _, _, _}, 0, R::FullClear,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"an empty board with bags left deals", {_, _, _, _, _, _, _, _, _, _}, 3, none, {}},
        {"leftovers with no bags left", {A, _, B, _, _, K, _, _, _, L}, 0, R::FullNotClear, {0, 2, 5, 9}},
        {"leftovers with bags left deal", {A, _, B, _, _, K, _, _, _, L}, 1, none, {}},
        {"nine different toys and a hole: no ten", {A, B, C, D, E, F, G, H, I, _}, 2, none, {}},
    };
    BlindBagApp app;
    // With no wish set, none of the toys on these boards can count as the wished one.
    app.Gc()->SpecialStyle = S::None;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // One app serves all the cases, so both the board and the stock are replaced before each
        // search; a stock left from the case before could turn a deal into a clear.
        app.PutBoard(c.Board);
        app.Round()->RemainedBagCount = c.Stock;
        auto [type, cells] = FirstReward(app);
        EXPECT_EQ(type, c.Type);
        EXPECT_EQ(cells, c.Cells);
    }
}

// The four A toys in cells 0, 1, 2 and 9 score first and bring 10 bags to a stock of 0. The two B
// toys in cells 3 and 4 are still there for the next search and score as a pair. Pig is the wish
// because the board has none, which keeps wish bonuses out of the count.
TEST(BlindBagRewards, ABoardScoresOneRewardAfterAnotherAmongTheToysLeft) {
    BlindBagApp app;
    Rewards rewards(app);
    app.Gc()->SpecialStyle = S::Pig;
    app.PutBoard({A, A, A, B, B, C, D, E, F, A});
    app.Round()->RemainedBagCount = 0;
    app.Round()->IsDelay = false;
    // Called directly in place of a finger opening the last bag. With IsDelay false the notice and
    // the 10 bags are there on return, before any time is stepped.
    app.Round()->OnOneBagOpen();
    EXPECT_EQ(app.Text("TextNoti"), "4-Liner");
    EXPECT_EQ(app.Round()->RemainedBagCount, 10);
    app.StepSeconds(4);
    // The line's cells are empty; the pair is next, then the stock deals again.
    ASSERT_GE(rewards.Seen.size(), 2u);
    EXPECT_EQ(rewards.Seen[0], R::FourLiner);
    EXPECT_EQ(rewards.Seen[1], R::OnePair);
    EXPECT_EQ(app.Round()->ToyCollected, 4 + 2);
}

// Follows the stock through a whole first board: 20 after the deal, 23 after three wish bonuses of
// one bag, 29 after the line of three adds 6.
TEST(BlindBagRound, ANewPlayersFirstBoardFollowsTheScriptAndScoresItsLine) {
    BlindBagApp app;
    Rewards rewards(app);
    ASSERT_TRUE(app.StartRound(1));  // the wish: Ox, the catalogue's second entry
    EXPECT_EQ(app.Gc()->SpecialStyle, S::Ox);
    app.StepSeconds(2.5);
    const auto& script = BlindBag_GameConfig::ScriptWhenNewUser();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(app.Cell(i)->BagInside->CurrentToyStyle, script[i]) << i;
    EXPECT_EQ(app.Round()->RemainedBagCount, 20);

    app.SlideAll();
    // Three wished toys, one bag each, and each only once.
    EXPECT_EQ(rewards.Count(R::Favorite), 3);
    EXPECT_EQ(app.Round()->RemainedBagCount, 23);
    // The search waits a second after the last opening of a full deal.
    app.StepSeconds(0.9);
    EXPECT_EQ(rewards.Count(R::ThreeLiner), 0);
    app.StepSeconds(0.2);
    EXPECT_EQ(rewards.Count(R::ThreeLiner), 1);  // Ox in cells 0, 4 and 8
    EXPECT_EQ(app.Text("TextNoti"), "3-Liner");
    EXPECT_EQ(app.Round()->RemainedBagCount, 29);
    app.StepSeconds(2.5);
    EXPECT_EQ(app.Text("NumberOfToy"), "x3");
    // The three Ox toys that leave with the line are not paid as wishes a second time.
    EXPECT_EQ(rewards.Count(R::Favorite), 3);
}

// The five bags take the script's index from 32 to 37. Snake parts the earlier Goat from the two
// that follow, and once those two stand together the remaining two bags come out as the wish,
// Dragon. The player still counts as new until one more bag is dealt.
TEST(BlindBagRound, TheScriptsGoatPairTurnsTheLastScriptedBagsIntoTheWish) {
    BlindBagApp app;
    BlindBag_GameController* gc = app.Gc();
    BlindBag_RoundController* round = app.Round();
    gc->SpecialStyle = S::Dragon;
    gc->NewUserScriptIndex = 32;  // bag 33 is next
    round->LastSpawn = S::Goat;
    app.PutBoard({});
    round->RemainedBagCount = 5;
    round->SpawnBags();
    const S dealt[] = {S::Snake, S::Goat, S::Goat, S::Dragon, S::Dragon};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(app.Cell(i)->BagInside->CurrentToyStyle, dealt[i]) << i;
    EXPECT_TRUE(gc->IsTimeToSpecialSpawnMark);
    EXPECT_TRUE(gc->IsNewUser());
    app.PutBoard({});
    round->RemainedBagCount = 1;
    round->SpawnBags();  // the 38th bag
    EXPECT_NE(app.Cell(0)->BagInside, nullptr);
    EXPECT_FALSE(gc->IsNewUser());
}

TEST(BlindBagRound, AFullClearCountsTenToysAndDealsItsBags) {
    BlindBagApp app;
    Rewards rewards(app);
    BlindBag_RoundController* round = app.Round();
    app.PutBoard({});
    round->RemainedBagCount = 0;
    round->IsDelay = false;
    const int before = round->ToyCollected;
    round->OnOneBagOpen();
    EXPECT_EQ(app.Text("TextNoti"), "Full Clear");
    app.StepSeconds(1.5);
    // The set is all ten cells, empty as they are: ten toys counted.
    EXPECT_EQ(round->ToyCollected, before + 10);
    // The clear adds 30 bags to a stock of 0 and ten of them go straight onto the board; cell 9
    // holding a bag shows that the deal reached the last cell.
    EXPECT_EQ(round->RemainedBagCount, 30 - 10);  // and the new bags dealt
    EXPECT_NE(app.Cell(9)->BagInside, nullptr);
}

// Only a video that ends with its reward adds bags. Each outcome gets a new app, so a stock or a
// locked button from one case can't reach the next.
TEST(BlindBagRound, TheMoreBagsButtonAnswersEveryVideoOnce) {
    struct Case {
        FakeAdMediation::Outcome Outcome;
        int Added;
    };
    const Case cases[] = {{FakeAdMediation::Outcome::RewardThenClose, 20},
                          {FakeAdMediation::Outcome::CloseWithoutReward, 0},
                          {FakeAdMediation::Outcome::ShowFailed, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Outcome));
        BlindBagApp app;
        ASSERT_TRUE(app.StartRound());
        app.StepSeconds(2.5);
        app.Ads().ShowOutcome = c.Outcome;
        // Read after the first deal has settled, so the difference measured later comes from the
        // video alone.
        const int stock = app.Round()->RemainedBagCount;
        ASSERT_TRUE(app.ClickButton("BlindBagCanvas/Layout/GetMoreBag"));
        app.StepSeconds(8);
        EXPECT_EQ(app.Round()->RemainedBagCount, stock + c.Added);
        // Stops the test here if no video was asked for, since back() on an empty list is
        // undefined.
        ASSERT_FALSE(app.Ads().Shows.empty());
        EXPECT_EQ(app.Ads().Shows.back(), "BlindBag_MoreBag");
        // The button is usable again whatever the answer was.
        EXPECT_TRUE(app.Round()->GetMoreBag->IsInteractable());
    }
}

TEST(BlindBagRound, DecliningTheOfferEndsTheRoundAndPaysItsToysOut) {
    BlindBagApp app;
    Rewards rewards(app);
    ASSERT_TRUE(app.StartRound());
    app.StepSeconds(2.5);
    BlindBag_RoundController* round = app.Round();
    // The last deal has left toys that match nothing and the stock is empty.
    app.PutBoard({A, K, C, _, _, _, _, _, _, _});
    round->RemainedBagCount = 0;
    // Seven toys collected earlier and the three leftovers make the ten that the popup shows and
    // the ten coins paid.
    round->ToyCollected = 7;
    round->IsDelay = false;
    round->OnOneBagOpen();
    EXPECT_EQ(app.Text("TextNoti"), "Recycle leftover zodiacs!");
    app.StepSeconds(0.4);
    // The offer waits for the recycling: it is still hidden at 0.4 seconds and up by 1.4.
    EXPECT_FALSE(app.Shown("BlindBagCanvas/SuggestBuyPopup/PopupBody"));
    app.StepSeconds(1.0);
    ASSERT_TRUE(app.Shown("BlindBagCanvas/SuggestBuyPopup/PopupBody"));
    EXPECT_EQ(app.ReadText("BlindBagCanvas/SuggestBuyPopup/PopupBody/MoreBagCountText"), "x20");
    ASSERT_TRUE(app.ClickButton("BlindBagCanvas/SuggestBuyPopup/PopupBody/CloseSuggestionBtn"));
    app.StepSeconds(1);
    // The round is over a second after the refusal, well before the end popup is checked at 4.8
    // seconds.
    EXPECT_FALSE(app.Gc()->IsOnGame);
    EXPECT_FALSE(app.Round()->GetMoreBag->IsInteractable());
    app.StepSeconds(3.8);
    ASSERT_TRUE(app.Shown("BlindBagCanvas/EndGamePopup/PopupBody"));
    EXPECT_EQ(app.ReadText("BlindBagCanvas/EndGamePopup/PopupBody/Rewards/ToyGottenText"), "x10");
    EXPECT_EQ(app.Money(), 10);  // paid at once
    app.StepSeconds(0.7);
    ASSERT_TRUE(app.ClickButton("BlindBagCanvas/EndGamePopup/PopupBody/TapToCloseCloseBtn"));
    app.StepSeconds(1);
    EXPECT_FALSE(app.Shown("BlindBagCanvas/EndGamePopup/PopupBody"));
    EXPECT_EQ(app.Text("StartBtn/Text"), "PLAY");
    EXPECT_EQ(app.Text("AmountOfMoney"), "10");
    // The next press asks for a wish again.
    ASSERT_TRUE(app.ClickButton("BlindBagCanvas/Layout/StartBtn"));
    app.StepSeconds(0.5);
    EXPECT_TRUE(app.Shown("BlindBagCanvas/WishPopup/PopupBody"));
    EXPECT_EQ(app.Text("NumberOfToy"), "x0");
}

TEST(BlindBagRound, TheStartButtonDoesNothingWhileARoundIsPlayed) {
    BlindBagApp app;
    ASSERT_TRUE(app.StartRound());
    app.StepSeconds(2.5);
    int starts = 0;
    // Subscribed after StartRound, so the start of the running round isn't counted and a single
    // new start would show.
    app.Gc()->OnStartGame.Add([&] { ++starts; });
    app.ClickButton("BlindBagCanvas/Layout/StartBtn");
    app.Step();
    EXPECT_EQ(starts, 0);
    EXPECT_FALSE(app.Shown("BlindBagCanvas/WishPopup/PopupBody"));
}

}  // namespace
}  // namespace games
