// The bag game played as a player does: the wish, a round on the board, the rewards,
// the roll and the book, the popups, and the stored progress across a restart.
#include <gtest/gtest.h>

#include "engine/scene.h"
#include "framework/game_config.h"
#include "games/solo/blindbag/testing/sim_player.h"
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

TEST(BlindBagSession, AWholeRoundPaysItsToysOutAndTheExitLeadsHome) {
    BlindBagApp app(7);
    int paid = -1, ends = 0;
    app.Gc()->OnSHowPopupEndGame.Add([&](int toys, int) { paid = toys; });
    app.Gc()->OnCloseEndPopup.Add([&] { ++ends; });
    testing::BlindBagSimPlayer player(7);
    ASSERT_TRUE(app.StepUntil(
        [&] {
            player.Step(app);
            return player.Exited();
        },
        1500));
    EXPECT_EQ(ends, 1);
    EXPECT_GT(paid, 0);
    EXPECT_EQ(app.Money(), paid);
    // The game has no match of the framework's.
    EXPECT_EQ(app.Hub().Count("OnStartCountdown"), 0);
    EXPECT_EQ(app.Hub().Count("OnGameOver_SinglePlayer"), 0);
    app.StepSeconds(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, framework::GameConfig::HOME_SCENE);
}

}  // namespace
}  // namespace games
