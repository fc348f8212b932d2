// Road crossing: the score and its one result, and the traffic: what each kind of
// spawner makes and when, which way things face and travel, where they leave the field,
// and the looping pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render.h"
#include "engine/time.h"
#include "games/chase/crossyroad/test_field.h"

namespace games {
namespace {

using framework::SideEnum;
using R = CrossyRoad_RedScoreEnum;
using B = CrossyRoad_BlueScoreEnum;
using testing::CrossyRoadField;

struct ScoreCase {
    const char* Name;
    std::vector<std::pair<R, B>> Calls;
    const char* LastScore;
    const char* Winner;  // "" for none yet
};
void PrintTo(const ScoreCase& c, std::ostream* os) {
    *os << c.Name;
}
class Score : public ::testing::TestWithParam<ScoreCase> {};

// Every call shows the score; the first side at WinScore wins, once, red before blue when
// both get there in one call; later points only move the score line.
TEST_P(Score, FirstToTheWinScoreWinsOnce) {
    const ScoreCase& c = GetParam();
    CrossyRoadField f;
    ASSERT_TRUE(f.StartTwoPlayers());
    f.Manager->WinScore = 2;
    int own = 0;
    engine::Subscriptions subs;
    subs.Add(f.Manager->OnGameOver, f.Manager, [&](bool v) {
        EXPECT_TRUE(v);
        // The hub has heard the result already.
        EXPECT_EQ(f.App.Hub().Count("OnGameOver"), 1);
        ++own;
    });
    for (auto [r, b] : c.Calls) f.Manager->SetScore(r, b);
    EXPECT_EQ(f.App.Hub().Count("OnSetScore"), static_cast<int>(c.Calls.size()));
    EXPECT_EQ(f.App.Hub().Last("OnSetScore")->Args, c.LastScore);
    const std::string winner = c.Winner;
    EXPECT_EQ(f.App.Hub().Count("OnGameOver"), winner.empty() ? 0 : 1);
    EXPECT_EQ(own, winner.empty() ? 0 : 1);
    if (!winner.empty()) {
        EXPECT_EQ(f.App.Hub().First("OnGameOver")->Args, winner);
    }
}

INSTANTIATE_TEST_SUITE_P(
    CrossyRoad, Score,
    ::testing::Values(
        ScoreCase{"OnePointEach", {{R::Add, B::None}, {R::None, B::Add}}, "1 1", ""},
        ScoreCase{"RedReachesTwo",
                  {{R::Add, B::None}, {R::None, B::Add}, {R::Add, B::None}},
                  "2 1",
                  "Red"},
        ScoreCase{"BlueReachesTwo", {{R::None, B::Add}, {R::None, B::Add}}, "0 2", "Blue"},
        ScoreCase{"BothInOneCallRedFirst", {{R::Add, B::Add}, {R::Add, B::Add}}, "2 2", "Red"},
        ScoreCase{"LatePointsOnlyMoveTheScore",
                  {{R::None, B::Add},
                   {R::None, B::Add},
                   {R::Add, B::None},
                   {R::Add, B::None},
                   {R::Add, B::None}},
                  "3 2",
                  "Blue"},
        ScoreCase{"NoPointIsStillShown", {{R::None, B::None}}, "0 0", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CrossyRoadScore, NothingIsShownBeforeTheFirstPoint) {
    CrossyRoadField f;
    ASSERT_TRUE(f.StartTwoPlayers());
    f.App.StepSeconds(3);
    EXPECT_EQ(f.App.Hub().Count("OnSetScore"), 0);
}

// What a spawner made, in order: the template's name, the row (y from its own line),
// the time.
struct Made {
    std::string Name;
    float Row;
    double At;
};

// Everything a lane's spawner makes from now on, as the bot's lists hear of it.
struct SpawnLog {
    std::vector<Made> Made_;
    engine::Subscriptions Subs;
    SpawnLog(CrossyRoadField& f, float laneY) {
        Subs.Add(f.Manager->OnAddCarList, f.Manager, [this, laneY](CrossyRoad_Car* car) {
            const engine::Vector3 p = car->transform()->Position();
            if (std::fabs(car->transform()->Parent()->Position().y - laneY) > 1e-4f) return;
            std::string name = car->gameObject()->name();
            Made_.push_back(
                {name.substr(0, name.find(' ')), p.y - laneY, engine::Time::NowPrecise()});
        });
    }
};

// A two-row road: a car on its upper row, then without end: a car on the lower row, one
// on the upper, a truck on its own line, one more on the upper row. Random waits (from
// RandomTimeSpawnMin to Max) after the first and after the lower and last upper cars,
// TimeSpawn_2 after the second upper car and the truck. Nothing before play starts.
TEST(CrossyRoadTraffic, TwoRowRoadMakesItsCarsAndTrucksInItsOrder) {
    CrossyRoadField f;
    auto* lane = f.App.Find<CrossyRoad_SpawnCarLane_1>("SpawnLane_1");
    lane->RandomTimeSpawnMin = lane->RandomTimeSpawnMax = 1.0f;
    lane->TimeSpawn_2 = 0.5f;
    f.App.Step();
    EXPECT_NEAR(lane->SpawnPointCar_1.y, -2.52f, 1e-5);
    EXPECT_NEAR(lane->SpawnPointCar_2.y, -1.80f, 1e-5);
    EXPECT_EQ(lane->SpawnPointCar_1.x, lane->transform()->Position().x);
    SpawnLog log(f, -2.16f);
    f.App.StepSeconds(2);
    EXPECT_TRUE(log.Made_.empty()) << "before play";
    ASSERT_TRUE(f.StartTwoPlayers());
    const double start = f.App.Hub().First("OnNewGame")->GameTime;
    f.App.StepSeconds(7.2);
    const std::vector<Made>& made = log.Made_;
    const Made want[] = {{"Car_1", 0.36f, 0},   {"Car_1", -0.36f, 1.0}, {"Car_1", 0.36f, 2.0},
                         {"Car_Truck", 0, 2.5}, {"Car_1", 0.36f, 3.0},  {"Car_1", -0.36f, 4.0},
                         {"Car_1", 0.36f, 5.0}, {"Car_Truck", 0, 5.5},  {"Car_1", 0.36f, 6.0}};
    ASSERT_GE(made.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(made[i].Name, want[i].Name);
        EXPECT_NEAR(made[i].Row, want[i].Row, 1e-3);
        // Each joins the bot's lists one frame after it was made.
        EXPECT_NEAR(made[i].At - start, want[i].At + 1.0 / 60, 1.5 / 60);
    }
}

// A one-row road waits its first delay once; a spawner already spawning starts again at
// once. Random waits are drawn from the whole range, ends included.
TEST(CrossyRoadTraffic, OneRowRoadWaitsItsFirstDelayOnlyOnce) {
    CrossyRoadField f;
    auto* lane = f.App.Find<CrossyRoad_SpawnCarLane_3>("SpawnLane_3");
    lane->FirstDelayTime = 1.5f;
    lane->RandomTimeSpawnMin = lane->RandomTimeSpawnMax = 2.0f;
    SpawnLog log(f, -0.36f);
    ASSERT_TRUE(f.StartTwoPlayers());
    const double start = f.App.Hub().First("OnNewGame")->GameTime;
    f.App.StepSeconds(4);
    ASSERT_EQ(log.Made_.size(), 2u);
    EXPECT_NEAR(log.Made_[0].At - start, 1.5 + 1.0 / 60, 1.5 / 60);
    EXPECT_NEAR(log.Made_[1].At - start, 3.5 + 1.0 / 60, 1.5 / 60);
    EXPECT_EQ(lane->SpawnCount, 2);
    // The game starting again finds it spawning: no first delay this time.
    const double again = engine::Time::NowPrecise();
    f.Manager->OnStartGame.Raise();
    f.App.StepSeconds(0.1);
    ASSERT_EQ(log.Made_.size(), 3u);
    EXPECT_NEAR(log.Made_[2].At - again, 1.0 / 60, 1.5 / 60);

    float lo = 10, hi = -10;
    for (int i = 0; i < 4000; ++i) {
        const float t = lane->SpawnTime(1, 1.001f);
        lo = std::min(lo, t);
        hi = std::max(hi, t);
    }
    EXPECT_GE(lo, 1);
    EXPECT_LE(hi, 1.001f);
    EXPECT_EQ(lane->SpawnTime(2, 2), 2);
}

// A spawner right of the middle turns what it makes by 180 degrees; the way things
// travel comes only from the spawner's direction. They leave the field at |x| = 6.
TEST(CrossyRoadTraffic, FacingTravelAndLeavingTheField) {
    CrossyRoadField f;
    auto* right = f.App.Find<CrossyRoad_SpawnCarLane_3>("SpawnLane_4");
    auto* left = f.App.Find<CrossyRoad_SpawnCarLane_3>("SpawnLane_3");
    ASSERT_GT(right->transform()->Position().x, 0);
    ASSERT_LT(left->transform()->Position().x, 0);
    right->SetDirection = 1;  // travelling right although it stands on the right
    right->SetSpeed = 3;
    ASSERT_TRUE(f.StartTwoPlayers());
    f.App.StepSeconds(0.2);
    auto* turned = right->transform()->GetChild(0)->GetComponent<CrossyRoad_Car>();
    EXPECT_NEAR(turned->transform()->EulerAngles().z, 180, 1e-3);
    EXPECT_EQ(right->Rotation, engine::Vector3(0, 0, 180));
    EXPECT_EQ(turned->Speed, 3);
    EXPECT_EQ(turned->Direction, 1);
    const float x0 = turned->transform()->Position().x;
    f.App.Step(6);
    EXPECT_NEAR(turned->transform()->Position().x - x0, 3 * 6.0 / 60, 1e-3);
    EXPECT_EQ(left->Rotation, engine::Vector3(0, 0, 0));

    // Leaving: exactly at 6 it goes (and leaves the bot's lists first), at 5.99 it stays.
    f.StopTraffic();
    int removed = 0;
    engine::Subscriptions subs;
    subs.Add(f.Manager->OnRemoveCarList, f.Manager, [&](CrossyRoad_Car*) { ++removed; });
    for (float x : {6.0f, -6.0f, 5.99f, -5.99f}) {
        SCOPED_TRACE(x);
        removed = 0;
        CrossyRoad_Car* car = f.Place(4, x);
        engine::Ref<engine::GameObject> go(car->gameObject());
        f.App.Step(2);
        const bool gone = std::fabs(x) >= 6;
        EXPECT_EQ(removed, gone ? 1 : 0);
        EXPECT_EQ(go && go->ActiveSelf(), !gone);
    }
}

// Logs and water loop their pictures every 0.2 s, and a log taken again from its pool
// loops again.
TEST(CrossyRoadTraffic, LogsAndWaterLoopTheirPictures) {
    CrossyRoadField f;
    auto* water = f.App.Find<CrossyRoad_AnimationWood>("Water_2");
    ASSERT_NE(water, nullptr);
    ASSERT_EQ(water->SpriteList.size(), 2u);
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        shown.push_back(water->SelfSprite->GetSprite()->Name);
        f.App.StepSeconds(0.2);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"CrossyRoad_Water_2_1", "CrossyRoad_Water_2_2",
                                               "CrossyRoad_Water_2_1", "CrossyRoad_Water_2_2",
                                               "CrossyRoad_Water_2_1"}));

    auto* river = f.App.Find<CrossyRoad_SpawnCarLane_3>("SpawnLane_5");
    river->SetSpeed = 40;  // out of the field at once, back to the pool
    ASSERT_TRUE(f.StartTwoPlayers());
    f.App.StepUntil([&] { return river->SpawnCount >= 3; }, 20);
    river->SetSpeed = 0;
    f.App.StepUntil([&] { return river->SpawnCount >= 4; }, 10);
    f.App.Step();
    CrossyRoad_AnimationWood* log = nullptr;
    for (engine::Transform* t : river->transform()->Children())
        if (t->gameObject()->ActiveSelf()) log = t->GetComponent<CrossyRoad_AnimationWood>();
    ASSERT_NE(log, nullptr);
    const std::string before = log->SelfSprite->GetSprite()->Name;
    f.App.StepSeconds(0.2);
    EXPECT_NE(log->SelfSprite->GetSprite()->Name, before) << "a reused log loops too";
}

TEST(CrossyRoadTraffic, SideWallsStandJustOutsideTheView) {
    CrossyRoadField f;
    f.App.Step();
    const float x = 5 * 1080.0f / 1920.0f + 0.4f;
    EXPECT_NEAR(f.App.Find("Walls/LeftBorder")->transform()->Position().x, -x, 1e-4);
    EXPECT_NEAR(f.App.Find("Walls/RightBorder")->transform()->Position().x, x, 1e-4);
}

}  // namespace
}  // namespace games
