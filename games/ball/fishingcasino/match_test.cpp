// Whole fishing casino matches through the menu: two players netting their own fish to
// the target, and a red player against the bot at each level with the spawner's fish.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/time.h"
#include "framework/game_config.h"
#include "games/ball/fishingcasino/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using testing::FishingCasinoApp;

class FishingCasinoTwoPlayers : public ::testing::TestWithParam<bool> {};

TEST_P(FishingCasinoTwoPlayers, TheFirstToTheTargetWins) {
    const bool redWins = GetParam();
    FishingCasinoApp app;
    ASSERT_TRUE(app.StartPvp());
    app.StopFish();
    // The winner nets one of its own fish a shot; the other nets the winner's.
    int shots = 0;
    while (app.GameOvers() == 0 && shots < 40) {
        app.PutFish(redWins, app.NetAt(redWins));
        app.PutFish(redWins, app.NetAt(!redWins));
        app.Tap(true);
        app.Tap(false);
        ASSERT_TRUE(app.UntilBack(true));
        ASSERT_TRUE(app.UntilBack(false));
        app.Step(2);
        ++shots;
    }
    ASSERT_EQ(app.GameOvers(), 1);
    EXPECT_EQ(shots, 10);
    EXPECT_EQ(app.Hub().First("OnGameOver")->Args, redWins ? "Red" : "Blue");
    EXPECT_EQ(app.LastScore(), redWins ? "20 0" : "0 20");
    testing::ExpectResultPanelThenHome(app, redWins ? "RED WIN" : "BLUE WIN");
}

INSTANTIATE_TEST_SUITE_P(Winners, FishingCasinoTwoPlayers, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Red" : "Blue"); });

class FishingCasinoBotMatch : public ::testing::TestWithParam<BotLevel> {};

// Red taps when a red fish swims near the point its net reaches, like a player watching
// the water; the bot nets blue's. Whoever gets there first, the match ends once.
TEST_P(FishingCasinoBotMatch, ARedPlayerAgainstTheBotPlaysToOneResult) {
    FishingCasinoApp app(5);
    ASSERT_TRUE(app.StartBot(GetParam()));
    const float reachY = -5 + app.RedNet()->EndY;
    const float netX = app.NetAt(true).x;
    int botShots = 0;
    bool wasBack = true;
    while (app.GameOvers() == 0 && engine::Time::NowPrecise() < 600) {
        bool near = false;
        for (auto* f : engine::FindObjectsOfType<FishingCasino_Fish>()) {
            const engine::Vector3 p = f->transform()->Position();
            near = near || (f->FishEnum == FishingCasino_FishEnum::RedFish &&
                            (Vector2(p.x, p.y) - Vector2(netX + 1.2f, reachY)).Magnitude() < 0.8f);
        }
        if (near && app.RedNet()->IsBackCurrentPos)
            app.Tap(true);
        else
            app.Step();
        if (wasBack && !app.BlueNet()->IsBackCurrentPos) ++botShots;
        wasBack = app.BlueNet()->IsBackCurrentPos;
    }
    ASSERT_EQ(app.GameOvers(), 1);
    EXPECT_GT(botShots, 0);
    const std::string winner = app.Hub().First("OnGameOver")->Args;
    EXPECT_EQ(winner == "Red" ? app.Gm()->RedScore : app.Gm()->BlueScore, 20);
    testing::ExpectResultPanelThenHome(app, winner == "Red" ? "RED WIN" : "BLUE WIN");
}

INSTANTIATE_TEST_SUITE_P(Levels, FishingCasinoBotMatch,
                         ::testing::Values(BotLevel::Easy, BotLevel::Normal, BotLevel::Hard),
                         [](const auto& info) { return framework::ToString(info.param); });

TEST(FishingCasinoMatch, TheNetsStayClearOfTheExitButtonAndTheScoreLine) {
    FishingCasinoApp app;
    ASSERT_TRUE(app.StartPvp());
    for (bool red : {true, false}) {
        const engine::Rect pad = app.Net(red)->Pad->WorldRect();
        EXPECT_FALSE(pad.Overlaps(app.ExitRect())) << red;
        EXPECT_FALSE(pad.Overlaps(app.ScoreLineRect())) << red;
    }
}

}  // namespace
}  // namespace games
