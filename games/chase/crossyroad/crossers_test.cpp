// Road crossing: the crossers' hops, landing rules, rides, deaths and points, driven
// through their move buttons on a field whose traffic the test places.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time.h"
#include "games/chase/crossyroad/test_field.h"

namespace games {
namespace {

using engine::Vector3;
using testing::CrossyRoadField;

// What a crosser tells its buttons, in order.
struct Signals {
    std::vector<std::string> Got;
    engine::Subscriptions Subs;
    explicit Signals(CrossyRoad_GameManager* gm) {
        auto add = [&](engine::Event<>& e, const char* name) {
            Subs.Add(e, gm, [this, name] { Got.push_back(name); });
        };
        add(gm->OnBlockRedButtonUp, "BlockRedUp");
        add(gm->OnUnLockRedButtonUp, "UnLockRedUp");
        add(gm->OnBlockRedButtonDown, "BlockRedDown");
        add(gm->OnUnLockRedButtonDown, "UnLockRedDown");
        add(gm->OnBlockBlueButtonUp, "BlockBlueUp");
        add(gm->OnUnLockBlueButtonUp, "UnLockBlueUp");
        add(gm->OnBlockBlueButtonDown, "BlockBlueDown");
        add(gm->OnUnLockBlueButtonDown, "UnLockBlueDown");
    }
    std::vector<std::string> Take() {
        std::vector<std::string> r;
        r.swap(Got);
        return r;
    }
};

using Names = std::vector<std::string>;

struct LandingCase {
    const char* Name;
    bool Red;
    float PosY;
    Names Signals;
    const char* Score;  // "" when no point
    bool Dies;
};
void PrintTo(const LandingCase& c, std::ostream* os) {
    *os << c.Name;
}
class Landing : public ::testing::TestWithParam<LandingCase> {};

// The landing check at a y: at or behind the start no hop back; at the finish a point and
// back to the start; anywhere else the hop back is free, and a river off a log drowns.
TEST_P(Landing, RulesAtEachRow) {
    const LandingCase& c = GetParam();
    CrossyRoadField f;
    f.StopTraffic();
    ASSERT_TRUE(f.StartTwoPlayers());
    CrossyRoad_Red* crosser = c.Red ? f.Red : static_cast<CrossyRoad_Red*>(f.Blue);
    Signals signals(f.Manager);
    crosser->CheckPos(c.PosY);
    EXPECT_EQ(signals.Take(), c.Signals);
    const std::string score = c.Score;
    EXPECT_EQ(f.App.Hub().Count("OnSetScore"), score.empty() ? 0 : 1);
    if (!score.empty()) {
        EXPECT_EQ(f.App.Hub().Last("OnSetScore")->Args, score);
        EXPECT_EQ(f.App.CountSound("CrossyRoad_Finish"), c.Red ? 1 : 0)
            << "only red sounds its finish";
        EXPECT_NEAR(f.Pos(crosser).y, crosser->FirstPos.y, 1e-6);
    }
    EXPECT_EQ(crosser->IsDead, c.Dies);
    if (c.Dies) {
        EXPECT_EQ(crosser->SelfSprite->GetSprite(), crosser->DrowningSprite);
        EXPECT_EQ(f.App.CountSound("CrossyRoad_Drowning"), c.Red ? 1 : 0)
            << "only red sounds its drowning";
        // Dead, nothing is checked.
        crosser->CheckPos(0);
        EXPECT_TRUE(signals.Take().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    CrossyRoad, Landing,
    ::testing::Values(
        LandingCase{"RedOnItsStart", true, -3.24f, {"BlockRedDown"}, "", false},
        LandingCase{"RedBehindItsStart", true, -3.96f, {"BlockRedDown"}, "", false},
        LandingCase{"RedOnItsStartAfterRounding",
                    true,
                    -3.24f + 0.72f * 3 - 0.72f * 3 + 1e-6f,
                    {"BlockRedDown"},
                    "",
                    false},
        LandingCase{"RedOnARoad", true, -2.52f, {"UnLockRedDown"}, "", false},
        LandingCase{"RedJustOutsideTheRiver", true, -0.79f, {"UnLockRedDown"}, "", false},
        LandingCase{
            "RedOnTheFinishLine", true, 3.2f, {"BlockRedDown", "UnLockRedUp"}, "1 0", false},
        LandingCase{"RedPastTheFinish", true, 3.24f, {"BlockRedDown", "UnLockRedUp"}, "1 0", false},
        LandingCase{"RedInTheRiver",
                    true,
                    -1.08f,
                    {"UnLockRedDown", "BlockRedUp", "BlockRedDown"},
                    "",
                    true},
        LandingCase{"RedOnTheRiversNearEdge",
                    true,
                    -1.35f,
                    {"UnLockRedDown", "BlockRedUp", "BlockRedDown"},
                    "",
                    true},
        LandingCase{"RedOnTheRiversFarEdge",
                    true,
                    1.35f,
                    {"UnLockRedDown", "BlockRedUp", "BlockRedDown"},
                    "",
                    true},
        LandingCase{"BlueOnItsStart", false, 3.24f, {"BlockBlueDown"}, "", false},
        LandingCase{"BlueOnARoad", false, 0.36f, {"UnLockBlueDown"}, "", false},
        LandingCase{
            "BlueOnTheFinishLine", false, -3.2f, {"BlockBlueDown", "UnLockBlueUp"}, "0 1", false},
        LandingCase{"BlueInTheRiver",
                    false,
                    0.8f,
                    {"UnLockBlueDown", "BlockBlueUp", "BlockBlueDown"},
                    "",
                    true}),
    [](const auto& info) { return std::string(info.param.Name); });

// At the start only the forward button is free; a hop moves the crosser's y by one row in
// JumpTime, starting the frame after the press, with the hop frames and the jump sound;
// its landing check comes JumpTime + 0.01 s after it started. A hop that ends on the
// start line blocks the backward button again.
TEST(CrossyRoadCrossers, AHopAndItsLandingCheck) {
    CrossyRoadField f;
    f.StopTraffic();
    ASSERT_TRUE(f.StartTwoPlayers());
    CrossyRoad_ButtonBaseNew* forward = f.Button(true, true);
    CrossyRoad_ButtonBaseNew* back = f.Button(true, false);
    EXPECT_FALSE(forward->IsBlocked());
    EXPECT_TRUE(back->IsBlocked());
    EXPECT_EQ(f.Red->FirstPos.y, kCrossyRoadRedStartY);

    const int finger = CrossyRoadField::FingerOf(true, true);
    f.App.Touch(finger).DownWorld(CrossyRoadField::ButtonAt(true, true));
    f.App.Step(2);  // the press comes with the touch's first touching frame
    f.App.Touch(finger).Up();
    EXPECT_EQ(f.Pos(f.Red).y, kCrossyRoadRedStartY) << "the hop starts a frame after the press";
    EXPECT_EQ(f.App.CountSound("CrossyRoad_Jump"), 0);
    f.App.Step();
    EXPECT_EQ(f.App.CountSound("CrossyRoad_Jump"), 1);
    EXPECT_EQ(f.Red->SelfSprite->GetSprite(), f.Red->MoveAnimationList[0]) << "the hop's look";
    f.App.StepSeconds(0.1);
    EXPECT_NEAR(f.Pos(f.Red).y, kCrossyRoadRedStartY + 0.36f, 0.72f / 12 + 1e-3)
        << "half-way at half the time";
    EXPECT_EQ(f.Pos(f.Red).x, 0);
    EXPECT_TRUE(back->IsBlocked()) << "until the landing check";
    f.App.StepSeconds(0.1);
    EXPECT_EQ(f.Red->SelfSprite->GetSprite(), f.Red->MoveAnimationList[1]) << "standing again";
    f.App.StepSeconds(0.03);
    EXPECT_NEAR(f.Pos(f.Red).y, -2.52f, 1e-5);
    EXPECT_FALSE(back->IsBlocked());

    f.Hop(true, false);
    EXPECT_NEAR(f.Pos(f.Red).y, kCrossyRoadRedStartY, 1e-5);
    EXPECT_TRUE(back->IsBlocked());
    EXPECT_FALSE(forward->IsBlocked());
}

// A vehicle in mid-hop: the hop stops where it is, the crash look and sound, both buttons
// blocked and the crosser drawn under the traffic; one second later it stands at its
// start, with only its forward button free again.
TEST(CrossyRoadCrossers, HitInMidHopItWaitsASecondAndStartsAgain) {
    CrossyRoadField f;
    f.StopTraffic();
    ASSERT_TRUE(f.StartTwoPlayers());
    f.Place(1, 0, -0.36f);  // a car standing on the first row
    Signals signals(f.Manager);
    f.Press(true, true);
    ASSERT_TRUE(f.App.StepUntil([&] { return f.Red->IsDead; }, 1));
    const double hit = engine::Time::NowPrecise();
    const float stopped = f.Pos(f.Red).y;
    EXPECT_GT(stopped, kCrossyRoadRedStartY);
    EXPECT_LT(stopped, -2.52f);
    EXPECT_EQ(f.Red->SelfSprite->GetSprite(), f.Red->CarCrashSprite);
    EXPECT_EQ(f.App.CountSound("CrossyRoad_CarCrash"), 1);
    EXPECT_EQ(f.Red->SelfSprite->SortingOrder, 2);
    EXPECT_TRUE(f.Button(true, true)->IsBlocked());
    EXPECT_TRUE(f.Button(true, false)->IsBlocked());
    EXPECT_EQ(signals.Take(), (Names{"BlockRedUp", "BlockRedDown"}));
    f.App.StepSeconds(0.5);
    EXPECT_EQ(f.Pos(f.Red).y, stopped) << "no hop goes on";
    f.Press(true, true);  // a blocked button
    ASSERT_TRUE(f.App.StepUntil([&] { return !f.Red->IsDead; }, 2));
    EXPECT_NEAR(engine::Time::NowPrecise() - hit, 1.0, 1.5 / 60);
    EXPECT_EQ(f.Pos(f.Red), Vector3(0, kCrossyRoadRedStartY, 0));
    EXPECT_EQ(f.Red->SelfSprite->GetSprite(), f.Red->MoveAnimationList[1]);
    EXPECT_EQ(f.Red->SelfSprite->SortingOrder, 4);
    EXPECT_EQ(signals.Take(), (Names{"BlockRedDown", "UnLockRedUp"}));
    EXPECT_FALSE(f.Button(true, true)->IsBlocked());
    EXPECT_TRUE(f.Button(true, false)->IsBlocked());
}

// A second vehicle hitting a dead crosser sounds the crash again and starts the second
// over: the crosser returns once, a second after the last hit.
TEST(CrossyRoadCrossers, ASecondHitDuringADeathStartsItsSecondOver) {
    CrossyRoadField f;
    f.StopTraffic();
    ASSERT_TRUE(f.StartTwoPlayers());
    f.Put(f.Red, 0, -2.52f);
    f.Place(1, -1.5f, -0.36f, 3);  // reaches the crosser after about 0.33 s
    f.Place(1, -3.3f, -0.36f, 3);  // and 0.6 s after that
    Signals signals(f.Manager);
    ASSERT_TRUE(f.App.StepUntil([&] { return f.App.CountSound("CrossyRoad_CarCrash") == 2; }, 2));
    const double second = engine::Time::NowPrecise();
    EXPECT_TRUE(f.Red->IsDead);
    ASSERT_TRUE(f.App.StepUntil([&] { return !f.Red->IsDead; }, 2));
    EXPECT_NEAR(engine::Time::NowPrecise() - second, 1.0, 1.5 / 60);
    f.App.StepSeconds(1.5);
    const Names got = signals.Take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "UnLockRedUp"), 1) << "one return to the start";
    EXPECT_EQ(std::count(got.begin(), got.end(), "BlockRedUp"), 2) << "each hit blocks";
}

// Landing on a log: the crosser rides it; carried into a side wall it is back at its
// start at once, without the crash look or sound. A river with no log under the crosser
// at its landing check drowns it, also when a log comes just after.
TEST(CrossyRoadCrossers, LogsCarryRidersWallsSendThemHomeRiversDrownTheRest) {
    CrossyRoadField f;
    f.StopTraffic();
    ASSERT_TRUE(f.StartTwoPlayers());
    f.Put(f.Red, 0, -1.80f);
    CrossyRoad_Car* log = f.Place(2, 0.3f);
    f.Hop(true, true);
    EXPECT_FALSE(f.Red->IsDead);
    EXPECT_EQ(f.Red->transform()->Parent(), log->transform());
    log->SetSpeed(2, -1);
    f.App.StepSeconds(0.5);
    EXPECT_NEAR(f.Pos(f.Red).x, -1.0f, 0.05f) << "drifting with the log";
    ASSERT_TRUE(f.App.StepUntil([&] { return f.Pos(f.Red).y == kCrossyRoadRedStartY; }, 3));
    EXPECT_LT(log->transform()->Position().x, -2.5f) << "at the left wall";
    EXPECT_FALSE(f.Red->IsDead);
    EXPECT_EQ(f.Pos(f.Red), Vector3(0, kCrossyRoadRedStartY, 0));
    EXPECT_EQ(f.Red->transform()->Parent(), f.Red->Parent);
    EXPECT_EQ(f.App.CountSound("CrossyRoad_CarCrash"), 0);
    EXPECT_NE(f.Red->SelfSprite->GetSprite(), f.Red->CarCrashSprite);
    EXPECT_TRUE(f.Button(true, false)->IsBlocked());
    EXPECT_FALSE(f.Button(true, true)->IsBlocked());

    // No log at the landing check; one arrives a moment later and carries nobody.
    f.Put(f.Red, 0, -1.80f);
    CrossyRoad_Car* late = f.Place(2, 1.6f, 0, 3);
    f.Hop(true, true);
    EXPECT_TRUE(f.Red->IsDead);
    EXPECT_EQ(f.Red->SelfSprite->GetSprite(), f.Red->DrowningSprite);
    EXPECT_EQ(f.App.CountSound("CrossyRoad_Drowning"), 1);
    f.App.StepSeconds(0.4);
    EXPECT_LT(late->transform()->Position().x, 0) << "the log has passed";
    EXPECT_EQ(f.Red->transform()->Parent(), f.Red->Parent);
}

// Reaching the far side: a point, back at the start with the hop back blocked. Only the
// red crosser sounds its finish; both sound their hops.
TEST(CrossyRoadCrossers, BothSidesScoreAtTheFarSide) {
    CrossyRoadField f;
    f.StopTraffic();
    ASSERT_TRUE(f.StartTwoPlayers());
    f.Put(f.Red, 0, 2.52f);
    f.Put(f.Blue, 0, -2.52f);
    f.Hop(true, true);
    f.Hop(false, true);
    EXPECT_EQ(f.App.Hub().Last("OnSetScore")->Args, "1 1");
    EXPECT_EQ(f.App.CountSound("CrossyRoad_Finish"), 1);
    EXPECT_EQ(f.App.CountSound("CrossyRoad_Jump"), 2);
    EXPECT_EQ(f.Pos(f.Red), Vector3(0, kCrossyRoadRedStartY, 0));
    EXPECT_EQ(f.Pos(f.Blue), Vector3(0, -kCrossyRoadRedStartY, 0));
    for (bool red : {true, false}) {
        EXPECT_TRUE(f.Button(red, false)->IsBlocked());
        EXPECT_FALSE(f.Button(red, true)->IsBlocked());
    }
}

}  // namespace
}  // namespace games
