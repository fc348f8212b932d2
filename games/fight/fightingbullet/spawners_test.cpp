// FightingBullet's queues, corn pickups and bot: three Small chickens first, then the
// weighted refill; the 3-second cooldown that loses early taps; corn that comes to an
// empty lane after 20 seconds, or not, and upgrades whoever reaches it; the bot's lane
// requests at its level's interval.
#include <gtest/gtest.h>

#include <map>

#include "engine/time.h"
#include "games/fight/fightingbullet/test_util.h"

namespace games {
namespace {

using framework::BotLevel;
using testing::FightingBulletApp;

bool HasCorn(FightingBulletApp& app, int lane) {
    for (engine::Transform* t : app.Lane(lane)->transform()->Children())
        if (t->gameObject()->ActiveSelf() && t->GetComponent<FightingBullet_Corn>()) return true;
    return false;
}

double Since(FightingBulletApp& app, const char* event) {
    return engine::Time::NowPrecise() - app.Hub().First(event)->GameTime;
}

TEST(FightingBulletQueue, ThreeSmallFirstThenHalfNormalThreeTenthsSmallAFifthBig) {
    FightingBulletApp app;
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/PVPButton"));
    app.StepSeconds(1);
    FightingBullet_SpawnChicken* red = app.Spawner(true);
    ASSERT_EQ(red->Queue.size(), 3u);
    for (const auto* t : red->Queue) EXPECT_EQ(t, &red->Small);
    EXPECT_EQ(red->ImageIconSlot1->GetSprite(), red->Small.ImageChickenIcon);
    EXPECT_EQ(red->ImageIconSlot3->GetSprite(), red->Small.ImageChickenIcon);
    ASSERT_TRUE(app.WaitForPlay());
    // Sends take the head; the queue is full again the next frame.
    app.StepSeconds(3.1);
    ASSERT_TRUE(app.Tap(true, 1));
    EXPECT_EQ(app.Reds(1)[0]->ChickenEnum, ChickenEnum::Small);
    EXPECT_EQ(red->Queue.size(), 3u);
    EXPECT_EQ(red->ImageIconSlot3->GetSprite(), red->Queue[2]->ImageChickenIcon);
    std::map<const FightingBullet_ChickenTemplate*, int> drawn;
    for (int i = 0; i < 10000; ++i) {
        red->Random();
        ++drawn[red->Queue.back()];
        red->Queue.pop_back();
    }
    EXPECT_NEAR(drawn[&red->Normal], 5000, 250);
    EXPECT_NEAR(drawn[&red->Small], 3000, 250);
    EXPECT_NEAR(drawn[&red->Big], 2000, 250);
}

TEST(FightingBulletQueue, ATapInsideTheCooldownIsLost) {
    FightingBulletApp app;
    ASSERT_TRUE(app.StartPvp());
    app.StepSeconds(2.8);
    ASSERT_TRUE(app.Tap(true, 2));
    EXPECT_TRUE(app.Reds(2).empty()) << "the first send is possible 3 s after the start";
    EXPECT_NEAR(app.Spawner(true)->CooldownLayer->FillAmount, 2.84f / 3, 0.02f);
    app.StepSeconds(0.2);
    ASSERT_TRUE(app.Tap(true, 2));
    ASSERT_EQ(app.Reds(2).size(), 1u);
    EXPECT_EQ(app.CountSound("FightingBullet_SpawnChicken"), 1);
    EXPECT_FALSE(app.Lane(2)->ImageFutureSpawnRed->gameObject()->ActiveSelf());
    EXPECT_FALSE(app.Lane(4)->ImageFutureSpawnRed->gameObject()->ActiveSelf())
        << "every lane's red preview";
    EXPECT_TRUE(app.Lane(4)->ImageFutureSpawnBlue->gameObject()->ActiveSelf());
    app.StepSeconds(1);
    ASSERT_TRUE(app.Tap(true, 3));
    EXPECT_TRUE(app.Reds(3).empty()) << "a second later: lost";
    app.StepSeconds(1.95);
    ASSERT_TRUE(app.Tap(true, 3));
    EXPECT_EQ(app.Reds(3).size(), 1u) << "three seconds after the first send";
    // Each side has its own cooldown.
    ASSERT_TRUE(app.Tap(false, 3));
    EXPECT_EQ(app.Blues(3).size(), 1u);
}

TEST(FightingBulletCornPickup, AnEmptyLaneDecidesOnceAfterTwentySecondsPlaceOrNot) {
    int placed = 0, decided = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        FightingBulletApp app(seed);
        ASSERT_TRUE(app.StartPvp());
        // Lane 2 holds a chicken standing in it past the 20 seconds: it waits.
        FightingBullet_Chicken* standing = app.Send(true, 2);
        FightingBulletApp::PutAt(standing, -300);
        app.Gm()->OnChickenMove.Raise(ChickenMoveEnum::DontMove, standing);
        app.StepSeconds(19.9);
        for (int i = 1; i <= 5; ++i) EXPECT_TRUE(app.Lane(i)->IsSpawnObstacle) << i;
        app.StepSeconds(1);
        EXPECT_TRUE(app.Lane(2)->IsSpawnObstacle) << "a lane with a chicken waits";
        for (int i : {1, 3, 4, 5}) {
            FightingBuller_StadiumLine* lane = app.Lane(i);
            decided += !lane->IsSpawnObstacle;
            placed += HasCorn(app, i);
        }
        // Lane 2 empties: it decides too.
        FightingBulletApp::PutAt(standing, 600);
        app.StepSeconds(1);
        EXPECT_FALSE(app.Lane(2)->IsSpawnObstacle);
    }
    EXPECT_EQ(decided, 48);
    EXPECT_GE(placed, 14);
    EXPECT_LE(placed, 34);
}

TEST(FightingBulletCornPickup, TheFirstChickensInReachEatIt) {
    FightingBulletApp app;
    ASSERT_TRUE(app.StartPvp());
    FightingBuller_StadiumLine* lane = app.Lane(3);
    lane->IsSpawnObstacle = false;  // only this test's corn
    FightingBullet_Corn* corn =
        FightingBullet_PlaceCorn(lane->Corn, lane->transform(), lane->PositionSpawn, lane);
    ASSERT_NE(corn, nullptr);
    // A Small red and a Big blue reach it in the same frame: both eat, it goes once.
    FightingBullet_Chicken* red = app.Send(true, 3, ChickenEnum::Small);
    FightingBullet_Chicken* blue = app.Send(false, 3, ChickenEnum::Big);
    int eaten = 0;
    app.Gm()->OnIsPawnObstacle.Add(red, [&] { ++eaten; });
    FightingBulletApp::PutAt(red, -200);
    FightingBulletApp::PutAt(blue, 200);
    app.Step(44);  // 112 units from the corn: both out of reach (0.57 world is 109.4)
    EXPECT_TRUE(corn->gameObject()->ActiveSelf());
    ASSERT_TRUE(app.StepUntil([&] { return !corn->gameObject()->ActiveSelf(); }, 0.2));
    EXPECT_EQ(eaten, 2) << "in the same frame";
    EXPECT_EQ(red->Power, 20);
    EXPECT_EQ(red->Dame, 3);
    EXPECT_EQ(blue->Power, 40) << "a Big one is not changed";
    EXPECT_EQ(blue->Dame, 5);
    EXPECT_EQ(app.CountSound("FightingBullet_EatCorn"), 2);
    // Every lane counts from 0 again.
    for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(app.Lane(i)->IsSpawnObstacle) << i;
        EXPECT_LT(app.Lane(i)->TimeSpawn, 0.1f) << i;
    }
}

TEST(FightingBulletCornPickup, AStandaloneSpawnerServesItsLaneFromTheScenesStart) {
    FightingBulletApp app;
    // A scene may add one beside a lane's own timer (here lane 2, which it can serve).
    FightingBuller_StadiumLine* lane = app.Lane(2);
    lane->IsSpawnObstacle = false;
    auto* standalone = app.Find("FightingBullet")->AddComponent<FightingBullet_SpawnObstacle>();
    standalone->StadiumLine = lane;
    standalone->Corn = lane->Corn;
    standalone->PositionSpawn = lane->PositionSpawn;
    // It counts in the menu already, and always places once its lane number comes up.
    app.StepSeconds(21);
    EXPECT_FALSE(standalone->IsSpawnObstacle);
    EXPECT_EQ(standalone->TimeSpawn, 0);
    EXPECT_EQ(app.GameOvers(), 0);
    EXPECT_EQ(app.Hub().Count("OnNewGame"), 0);
    EXPECT_NE(app.Find("FightingBullet/FightingBullet_Corn (1)"), nullptr);
    app.Gm()->OnIsPawnObstacle.Raise();
    EXPECT_TRUE(standalone->IsSpawnObstacle);
}

class FightingBulletBot : public ::testing::TestWithParam<BotLevel> {};

TEST_P(FightingBulletBot, AsksForARandomLaneAtItsLevelsInterval) {
    const double interval = GetParam() == BotLevel::Easy     ? 5.2
                            : GetParam() == BotLevel::Normal ? 5.0
                                                             : 4.6;
    FightingBulletApp app;
    app.Corn(true)->TotalCornInput = 10000;  // the bot's chickens must not end it
    ASSERT_TRUE(app.StartBot(GetParam()));
    std::vector<double> at;
    std::map<int, int> lanes;
    app.Gm()->OnClickSpawnForBot.Add(app.Lane(1), [&](int lane) {
        at.push_back(Since(app, "OnNewGame"));
        ++lanes[lane];
    });
    app.StepSeconds(interval * 60 + 0.5);
    ASSERT_EQ(at.size(), 60u);
    for (size_t i = 0; i < at.size(); ++i)
        EXPECT_NEAR(at[i], interval * static_cast<double>(i + 1), 2.5 / 60) << i;
    EXPECT_EQ(lanes.size(), 5u);
    for (auto [lane, n] : lanes) {
        EXPECT_GE(lane, 1);
        EXPECT_LE(lane, 5);
        EXPECT_GE(n, 4) << "lanes 1 to 5 evenly";
    }
    // The end: the wait already running makes its one more request, then it stops.
    app.StepSeconds(interval / 2);
    app.Gm()->OnEndGame.Raise();
    app.StepSeconds(interval * 3);
    EXPECT_EQ(at.size(), 61u);
}

INSTANTIATE_TEST_SUITE_P(FightingBullet, FightingBulletBot,
                         ::testing::Values(BotLevel::Easy, BotLevel::Normal, BotLevel::Hard),
                         [](const auto& info) { return framework::ToString(info.param); });

TEST(FightingBulletBotLanes, ARequestIntoAFullLaneIsLostNotRetried) {
    FightingBulletApp app;
    ASSERT_TRUE(app.StartBot(BotLevel::Hard));
    // Lane 3 full with eight blue chickens standing still.
    FightingBullet_SpawnChicken* blue = app.Spawner(false);
    app.StepSeconds(3.1);
    for (int i = 0; i < 8; ++i) {
        blue->CooldownTimer = 3.1f;
        app.Gm()->OnClickSpawnForBot.Raise(3);
        app.Step();
        FightingBullet_Chicken* c = app.Blues(3).back();
        FightingBulletApp::PutAt(c, 300 - 70.0f * static_cast<float>(i));
        app.Gm()->OnChickenMove.Raise(ChickenMoveEnum::DontMove, c);
        app.Step();  // the spawn point is seen free again
    }
    ASSERT_EQ(app.Blues(3).size(), 8u);
    blue->CooldownTimer = 3.1f;
    app.Gm()->OnClickSpawnForBot.Raise(3);
    app.Step();
    EXPECT_EQ(app.Blues(3).size(), 8u);
    EXPECT_GT(blue->CooldownTimer, 3) << "refused by the lane: the spawner never saw it";
}

}  // namespace
}  // namespace games
