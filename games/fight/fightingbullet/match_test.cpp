// Whole FightingBullet matches through the menu: two people tapping lane buttons at
// their ends at the same time, each with a finger of their own, and one person against
// the bot at each level. Each match ends with one result, the panel and the way home,
// and never touches the score line.
#include <gtest/gtest.h>

#include "games/fight/fightingbullet/test_util.h"

namespace games {
namespace {

using framework::BotLevel;
using testing::FightingBulletApp;

// Both players press their lane's button in the same frame, with fingers of their own.
void TapBoth(FightingBulletApp& app, int redLane, int blueLane) {
    engine::Vector2 r, b;
    ASSERT_TRUE(app.ScreenPointOf("FightingBullet/ButtonRedLine" + std::to_string(redLane), r));
    ASSERT_TRUE(app.ScreenPointOf("FightingBullet/ButtonBlueLine" + std::to_string(blueLane), b));
    app.Touch(1).Down(r.x, r.y);
    app.Touch(2).Down(b.x, b.y);
    app.Step();
    app.Touch(1).Up();
    app.Touch(2).Up();
    app.Step();
}

void ExpectPanelThenHome(FightingBulletApp& app, const std::string& text) {
    testing::ExpectResultPanelThenHome(app, text);
    EXPECT_EQ(app.Hub().Count("OnSetScore"), 0) << "the game has no score line";
}

TEST(FightingBulletMatch, TwoPlayersTapTheirLanesAtOnce) {
    FightingBulletApp app;
    ASSERT_TRUE(app.StartPvp());
    // Red keeps to the left lanes, blue to the right ones; blue also meets red in lane 3.
    int round = 0;
    while (app.GameOvers() == 0 && round < 60) {
        app.StepSeconds(3.05);
        const int redLane = 1 + round % 3, blueLane = 3 + round % 3;
        ASSERT_NO_FATAL_FAILURE(TapBoth(app, redLane, blueLane));
        // Both sends went out in that frame (a spawn point in the shared lane 3 may be
        // held by the other side's chickens).
        if (app.GameOvers() == 0 && redLane != 3) {
            EXPECT_LT(app.Spawner(true)->CooldownTimer, 0.1f) << round;
        }
        if (app.GameOvers() == 0 && blueLane != 3) {
            EXPECT_LT(app.Spawner(false)->CooldownTimer, 0.1f) << round;
        }
        ++round;
    }
    ASSERT_EQ(app.GameOvers(), 1);
    const std::string winner = app.Hub().Last("OnGameOver")->Args;
    // The loser's bar is empty, the winner's is not.
    FightingBullet_LineCorn* loser = app.Corn(winner == "Blue");
    FightingBullet_LineCorn* other = app.Corn(winner == "Red");
    EXPECT_EQ(loser->CornNumberTex->GetText(), "0");
    EXPECT_EQ(loser->CornLineBar->FillAmount, 0);
    EXPECT_GT(other->CurrentCorn, 0);
    ExpectPanelThenHome(app, winner == "Red" ? "RED WIN" : "BLUE WIN");
    EXPECT_TRUE(app.Analytics().Has("play_PVP_FightingBullet"));
}

class FightingBulletBotMatch : public ::testing::TestWithParam<BotLevel> {};

TEST_P(FightingBulletBotMatch, AgainstTheBotAtEachLevel) {
    FightingBulletApp app(5);
    ASSERT_TRUE(app.StartBot(GetParam()));
    int lane = 0;
    ASSERT_TRUE(app.StepUntil(
        [&] {
            if (app.Spawner(true)->CooldownTimer > 3.2f) app.Tap(true, 1 + (lane++ % 5));
            return app.GameOvers() > 0;
        },
        400));
    EXPECT_GT(app.Find("FightingBullet/SpawnBlueChicken")->transform()->ChildCount(), 3)
        << "the bot sent chickens";
    const std::string winner = app.Hub().Last("OnGameOver")->Args;
    ExpectPanelThenHome(app, winner == "Red" ? "RED WIN" : "BLUE WIN");
    EXPECT_TRUE(app.Analytics().Has("play_BOT_FightingBullet"));
}

INSTANTIATE_TEST_SUITE_P(FightingBullet, FightingBulletBotMatch,
                         ::testing::Values(BotLevel::Easy, BotLevel::Normal, BotLevel::Hard),
                         [](const auto& info) { return framework::ToString(info.param); });

}  // namespace
}  // namespace games

namespace games {
namespace {

TEST(FightingBulletMatch, TheSharedExitButtonCoversNoLaneAndNoControl) {
    FightingBulletApp app;
    ASSERT_TRUE(app.StartPvp());
    const engine::Rect exit = app.ExitRect();
    std::vector<std::string> parts;
    for (int i = 1; i <= 5; ++i)
        for (const char* p : {"Lane", "ButtonRedLine", "ButtonBlueLine"})
            parts.push_back(p + std::to_string(i));
    for (const char* side : {"Red", "Blue"}) {
        const std::string end = std::string(side) + "End/";
        for (const char* p : {"CooldownBack", "Slot1", "Slot2", "Slot3"})
            parts.push_back(end + side + p);
        parts.push_back(end + side + "Corn");
        parts.push_back(end + side + "Corn/CornNumberTex");
    }
    for (const std::string& p : parts) {
        engine::GameObject* go = app.Find("FightingBullet/" + p);
        ASSERT_NE(go, nullptr) << p;
        EXPECT_FALSE(exit.Overlaps(go->rectTransform()->WorldRect())) << p;
    }
}

}  // namespace
}  // namespace games
