// The bag game played as a player does: the wish, a round on the board, the rewards,
// the roll and the book, the popups, and the stored progress across a restart.
#include <gtest/gtest.h>

#include "games/solo/blindbag/testing/test_util.h"

namespace games {
namespace {

using testing::BlindBagApp;
using S = BlindBag_ToyStyle;

TEST(BlindBagRound, SlidingOverTheBoardOpensEverySealedBagOnce) {
    BlindBagApp app;
    ASSERT_TRUE(app.Shown("BlindBagCanvas/WishPopup/PopupBody"));
    ASSERT_TRUE(app.StartRound());
    app.StepSeconds(3);  // ten bags dealt, 0.2 s apart
    int opens = 0;
    for (auto* c : app.Round()->BagCells) {
        ASSERT_NE(c->BagInside, nullptr);
        EXPECT_FALSE(c->BagInside->IsOpened());
        auto previous = c->BagInside->OnOpen;
        c->BagInside->OnOpen = [&opens, previous] {
            ++opens;
            previous();
        };
    }
    app.SlideAll();
    EXPECT_EQ(opens, 10);
    EXPECT_TRUE(app.BoardOpen());
}

}  // namespace
}  // namespace games
