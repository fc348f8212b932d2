// Road crossing: the bot at each level: the lanes it sees, what it looks for in the row
// ahead and in its own, when it decides (the level's pause after each decision), its
// wait after a point, and its one decision loop across deaths.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/time.h"
#include "games/chase/crossyroad/test_field.h"

namespace games {
namespace {

using framework::BotLevel;
using testing::CrossyRoadField;

// The blue crosser's hops: when each began (its jump sound) and which way it went (+1 up
// the screen, -1 down), seen frame by frame while the test steps through Watch.
struct BlueHops {
    std::vector<int> Way;
    std::vector<double> At;
    std::vector<float> From;
};

// A field without traffic of its own, the bot playing blue at `level`.
struct BotField : CrossyRoadField {
    BlueHops Hops;
    explicit BotField(BotLevel level, bool pvp = false) {
        StopTraffic();
        EXPECT_TRUE(pvp ? StartTwoPlayers() : StartBot(level));
    }
    float Pause(BotLevel level) const { return Blue->BotLevelDict.at(level); }
    // Steps, noting the blue crosser's hops.
    bool Watch(double seconds, const std::function<bool()>& until = {}) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            const float y = Pos(Blue).y;
            const int jumps = App.CountSound("CrossyRoad_Jump");
            App.Step();
            if (App.CountSound("CrossyRoad_Jump") > jumps) {
                Hops.At.push_back(engine::Time::NowPrecise());
                Hops.From.push_back(y);
                Hops.Way.push_back(0);
            }
            for (size_t h = 0; h < Hops.Way.size(); ++h)
                if (Hops.Way[h] == 0 && engine::Time::NowPrecise() >= Hops.At[h] + 0.1)
                    Hops.Way[h] = Pos(Blue).y > Hops.From[h] ? 1 : -1;
            if (until && until()) return true;
        }
        return !until;
    }
    void ClearHops() { Hops = {}; }
};

// Every vehicle and log goes into the list of the lane whose spawner stands at its
// parent's y, one frame after it is shown, and out when it leaves; any other y is not
// a lane.
TEST(CrossyRoadBot, ListsFollowEachLanesTraffic) {
    BotField f(BotLevel::Normal);
    EXPECT_EQ(f.Blue->LaneDict.size(), 6u);
    EXPECT_EQ(f.Blue->LaneDict.at(1), &f.Blue->CarListLane_1);
    EXPECT_EQ(f.Blue->LaneDict.at(2), &f.Blue->WoodListLane_2);
    EXPECT_EQ(f.Blue->LaneDict.at(5), &f.Blue->WoodListLane_5);
    std::vector<CrossyRoad_Car*> placed;
    for (int lane = 1; lane <= 6; ++lane) placed.push_back(f.Place(lane, 1.0f));
    EXPECT_TRUE(f.Blue->CarListLane_1.empty()) << "not in the frame it is shown";
    f.App.Step();
    for (int lane = 1; lane <= 6; ++lane) {
        SCOPED_TRACE(lane);
        const auto& list = *f.Blue->LaneDict.at(lane);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0], placed[static_cast<size_t>(lane - 1)]);
    }
    // A spawner standing anywhere else is not a lane.
    for (float y : {-2.15f, 0.0f, 3.0f}) {
        engine::GameObject* holder = engine::GameObject::Create("Elsewhere");
        holder->transform()->SetPosition({0, y, 0});
        engine::GameObject::Create("Car_9", holder->transform())->AddComponent<CrossyRoad_Car>();
        EXPECT_EQ(CrossyRoad_Blue::LaneOfSpawnerY(y), 0) << y;
    }
    f.App.Step();
    for (int lane = 1; lane <= 6; ++lane) EXPECT_EQ(f.Blue->LaneDict.at(lane)->size(), 1u) << lane;
    // Leaving the field takes it out again.
    placed[3]->SetSpeed(100, -1);
    f.App.Step(5);
    EXPECT_TRUE(f.Blue->CarListLane_4.empty());
}

TEST(CrossyRoadBot, TheRowAheadByItsY) {
    BotField f(BotLevel::Normal);
    using L = CrossyRoad_LaneEnum;
    struct Case {
        float Y;
        L Lane;
    };
    for (Case c : {Case{-2.71f, L::None}, Case{-2.7f, L::Lane_1}, Case{-1.61f, L::Lane_1},
                   Case{-1.6f, L::Lane_2}, Case{-0.86f, L::Lane_2}, Case{-0.85f, L::Lane_3},
                   Case{-0.01f, L::Lane_3}, Case{0, L::Lane_4}, Case{0.59f, L::Lane_4},
                   Case{0.6f, L::Lane_5}, Case{1.39f, L::Lane_5}, Case{1.4f, L::Lane_6},
                   Case{2.69f, L::Lane_6}, Case{2.7f, L::None}}) {
        f.Blue->CheckLane(c.Y);
        EXPECT_EQ(f.Blue->Lane, c.Lane) << c.Y;
    }
}

// What the bot looks for, with vehicles standing where each case puts them (x from the
// bot's column; lanes 1 and 3 run right, 4 and 6 left).
struct LookCase {
    const char* Name;
    float BotY;
    int Lane;
    float X, Row;  // the vehicle: x from the bot, row above its lane's line
    int Look;      // 0 river, 1 row ahead, 2 own road
    bool Sees;
    int CurrentLane = 0;  // for the own-road look: the lane asked about
};
void PrintTo(const LookCase& c, std::ostream* os) {
    *os << c.Name;
}
class Looks : public ::testing::TestWithParam<LookCase> {};

TEST_P(Looks, WhatTheBotSees) {
    const LookCase& c = GetParam();
    BotField f(BotLevel::Normal, /*pvp=*/true);  // no decisions of its own to disturb the look
    f.Put(f.Blue, 0.2f, c.BotY);
    f.Place(c.Lane, 0.2f + c.X, c.Row);
    f.App.Step();
    bool seen = false;
    switch (c.Look) {
        case 0:
            seen = f.Blue->IsCheckRiver(c.Lane);
            break;
        case 1:
            seen = f.Blue->IsCheckNextRoad(c.Lane);
            break;
        default:
            seen = f.Blue->IsCheckCurrentRoad(c.CurrentLane);
            break;
    }
    EXPECT_EQ(seen, c.Sees);
}

INSTANTIATE_TEST_SUITE_P(
    CrossyRoadBot, Looks,
    ::testing::Values(
        // A log under the bot: within 0.3 of its column.
        LookCase{"LogRightUnder", 1.80f, 5, 0, 0, 0, true},
        LookCase{"LogJustWithin", 1.80f, 5, -0.29f, 0, 0, true},
        LookCase{"LogTooFar", 1.80f, 5, 0.32f, 0, 0, false},
        // The row ahead: a vehicle that has passed the column by more than 0.8, up to 2.0.
        LookCase{"PassedByOne", 3.24f, 6, -1.0f, 0.36f, 1, true},
        LookCase{"PassedByJustOverPointEight", 3.24f, 6, -0.82f, 0.36f, 1, true},
        LookCase{"PassedByPointEight", 3.24f, 6, -0.78f, 0.36f, 1, false},
        LookCase{"PassedByTwo", 3.24f, 6, -1.99f, 0.36f, 1, true},
        LookCase{"PassedByMoreThanTwo", 3.24f, 6, -2.02f, 0.36f, 1, false},
        LookCase{"StillComing", 3.24f, 6, 1.0f, 0.36f, 1, false},
        LookCase{"TwoRowsAhead", 3.24f, 6, -1.0f, -0.36f, 1, false},
        LookCase{"TruckOnTheMiddleLine", 2.52f, 6, -1.0f, 0, 1, false},
        LookCase{"RightwardLanePassed", -1.80f, 1, 1.0f, -0.36f, 1, true},
        // Its own road: a vehicle coming within 1.8, or 1.4 for the small "Car_1".
        LookCase{"ComingWithin", 2.52f, 6, 1.7f, 0.36f, 2, true, 6},
        LookCase{"ComingTooFar", 2.52f, 6, 1.82f, 0.36f, 2, false, 6},
        LookCase{"GoneBy", 2.52f, 6, -0.5f, 0.36f, 2, false, 6},
        LookCase{"SmallCarWithin", -2.52f, 1, -1.35f, -0.36f, 2, true, 1},
        LookCase{"SmallCarTooFar", -2.52f, 1, -1.45f, -0.36f, 2, false, 1},
        LookCase{"TruckBesideIt", 2.52f, 6, 1.0f, 0, 2, true, 6},
        LookCase{"InTheRowBelowIt", 2.52f, 6, 1.0f, -0.36f, 2, false, 6},
        LookCase{"AfterARiverOrTheFarSide", 2.52f, 6, 1.0f, 0.36f, 2, false, 0},
        LookCase{"AtItsStart", 3.24f, 6, 1.0f, 0.36f, 2, false, 6}),
    [](const auto& info) { return std::string(info.param.Name); });

class Rhythm : public ::testing::TestWithParam<BotLevel> {};

// A car that has just passed in the row ahead and one coming in that row: the bot hops
// onto the row, sees the one coming and hops back, sees the passed one and hops on again:
// one decision after another, each the level's pause plus a frame after the last.
TEST_P(Rhythm, ItDecidesAtItsLevelsPace) {
    const BotLevel level = GetParam();
    BotField f(level);
    f.Place(6, -1.0f, 0.36f);  // passed
    f.Place(6, 1.5f, 0.36f);   // coming (and never arriving)
    f.Watch(4);
    const BlueHops& h = f.Hops;
    ASSERT_GE(h.Way.size(), 4u);
    const double step = f.Pause(level) + 1.0 / 60;
    for (size_t i = 0; i + 1 < h.Way.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(h.Way[i], i % 2 == 0 ? -1 : 1);
        EXPECT_NEAR(h.At[i + 1] - h.At[i], step, 0.5 / 60);
    }
    EXPECT_NEAR(static_cast<double>(h.Way.size()), 4 / step, 1.01);
    EXPECT_FALSE(f.Blue->IsDead);
}

INSTANTIATE_TEST_SUITE_P(CrossyRoadBot, Rhythm,
                         ::testing::Values(BotLevel::Easy, BotLevel::Normal, BotLevel::Hard),
                         [](const auto& info) { return framework::ToString(info.param); });

// A river ahead: the bot waits for a log under its column and hops onto it; from a river
// it never hops back. Past the last lane it hops onto the far side, scores, and rests
// 0.7 s and its pause before the next decision.
TEST(CrossyRoadBot, RiversAndTheFarSide) {
    for (BotLevel level : {BotLevel::Easy, BotLevel::Hard}) {
        SCOPED_TRACE(framework::ToString(level));
        BotField f(level);
        f.Put(f.Blue, 0, 1.80f);
        f.Watch(1.5);
        EXPECT_TRUE(f.Hops.Way.empty()) << "no log";
        CrossyRoad_Car* log = f.Place(5, 0.45f, 0, 0.1f);  // drifting right, away
        f.Watch(1.5);
        EXPECT_TRUE(f.Hops.Way.empty()) << "a log beside the column";
        log->SetSpeed(0.15f, -1);  // drifting back under it
        ASSERT_TRUE(f.Watch(4, [&] { return !f.Hops.Way.empty(); }));
        EXPECT_LE(std::fabs(log->transform()->Position().x), 0.3f + 0.15f / 60 * 3);
        f.Watch(0.3);
        EXPECT_EQ(f.Blue->transform()->Parent(), log->transform());
        EXPECT_EQ(f.Blue->CurrentLane, 0);
        // Something coming in the road it left: no hop back from a river.
        f.Place(6, 1.0f, -0.36f);
        f.Watch(1.5);
        EXPECT_EQ(f.Hops.Way, std::vector<int>{-1});

        f.Blue->transform()->SetParent(f.Blue->Parent);
        f.Put(f.Blue, 0, -2.52f);
        f.Place(6, -1.0f, 0.36f);  // waiting at its start for the next decision
        f.ClearHops();
        ASSERT_TRUE(f.Watch(4, [&] { return f.Hops.At.size() >= 2; }));
        EXPECT_EQ(f.Manager->BlueScore, 1);
        EXPECT_EQ(f.Hops.From[0], -2.52f);
        EXPECT_EQ(f.Hops.From[1], -kCrossyRoadRedStartY);
        EXPECT_NEAR(f.Hops.At[1] - f.Hops.At[0], 0.7 + f.Pause(level) + 1.0 / 60, 0.5 / 60);
    }
}

// A death stops the decisions; a second hit during it starts the death over; back at its
// start the bot decides again in one loop, at its level's pace.
TEST(CrossyRoadBot, OneDecisionLoopAcrossDeaths) {
    BotField f(BotLevel::Hard);
    f.Place(6, -1.0f, 0.36f);
    f.Place(6, 1.5f, 0.36f);
    ASSERT_TRUE(f.Watch(2, [&] { return !f.Hops.At.empty() && !f.Blue->PlayerTween.IsActive(); }));
    EXPECT_NEAR(f.Pos(f.Blue).y, 2.52f, 1e-4);
    // Two cars coming fast along its row, the second 0.3 s behind the first.
    f.Place(6, 1.0f, 0.36f, 4);
    f.Place(6, 2.2f, 0.36f, 4);
    ASSERT_TRUE(f.Watch(2, [&] { return f.App.CountSound("CrossyRoad_CarCrash") == 2; }));
    const double second = engine::Time::NowPrecise();
    const size_t before = f.Hops.At.size();
    ASSERT_TRUE(f.Watch(2, [&] { return !f.Blue->IsDead; }));
    EXPECT_NEAR(engine::Time::NowPrecise() - second, 1.0, 1.5 / 60);
    EXPECT_EQ(f.Hops.At.size(), before) << "no decisions while dead";
    f.ClearHops();
    f.Watch(3);
    ASSERT_GE(f.Hops.At.size(), 4u);
    for (size_t i = 1; i < f.Hops.At.size(); ++i)
        EXPECT_NEAR(f.Hops.At[i] - f.Hops.At[i - 1], 0.25 + 1.0 / 60, 0.5 / 60) << i;
}

// In a two-player match the blue crosser makes no move of its own.
TEST(CrossyRoadBot, NoBotInATwoPlayerMatch) {
    BotField f(BotLevel::Hard, /*pvp=*/true);
    f.Place(6, -1.0f, 0.36f);
    f.Watch(3);
    EXPECT_TRUE(f.Hops.Way.empty());
}

}  // namespace
}  // namespace games
