// FightingBullet's lanes: chickens lined up in a lane meet and push by summed power, a
// lane takes eight chickens a side and a free spawn point, the bot names its lane, a
// leaving chicken lowers its side's sums in every lane, and a neutral chicken the scene
// put in a lane is pushed by whoever reaches it.
#include <gtest/gtest.h>

#include "engine/scene_builder.h"
#include "engine/time.h"
#include "games/fight/fightingbullet/test_util.h"

namespace games {
namespace {

using testing::FightingBulletApp;
using Kind = ChickenEnum;

// Sends the chickens into `lane` and lines them up: red's front at -55, blue's at +55
// (touching, 110 canvas units apart is within 0.57 world units), each file 100 apart.
void Lineup(FightingBulletApp& app, int lane, const std::vector<Kind>& reds,
            const std::vector<Kind>& blues) {
    // Each one off its spawn point at once, so the next can be sent.
    for (size_t i = 0; i < reds.size(); ++i) {
        FightingBullet_Chicken* c = app.Send(true, lane, reds[i]);
        ASSERT_NE(c, nullptr);
        FightingBulletApp::PutAt(c, -50 - 100.0f * i);
    }
    for (size_t i = 0; i < blues.size(); ++i) {
        FightingBullet_Chicken* c = app.Send(false, lane, blues[i]);
        ASSERT_NE(c, nullptr);
        FightingBulletApp::PutAt(c, 50 + 100.0f * i);
    }
    for (size_t i = 0; i < reds.size(); ++i)
        FightingBulletApp::PutAt(app.Reds(lane)[i], -50 - 100.0f * i);
    for (size_t i = 0; i < blues.size(); ++i)
        FightingBulletApp::PutAt(app.Blues(lane)[i], 50 + 100.0f * i);
}

struct PushCase {
    const char* Name;
    std::vector<Kind> Reds, Blues;  // front first
    int Way;                        // +1: the whole group goes up, -1: down, 0: it stands
    bool Standoff;                  // the equal-power display is up
};
void PrintTo(const PushCase& c, std::ostream* os) {
    *os << c.Name;
}

class FightingBulletPush : public ::testing::TestWithParam<PushCase> {};

TEST_P(FightingBulletPush, TheStrongerSideDrivesTheWholeGroup) {
    const PushCase& c = GetParam();
    FightingBulletApp app;
    ASSERT_TRUE(app.StartPvp());
    ASSERT_NO_FATAL_FAILURE(Lineup(app, 3, c.Reds, c.Blues));
    FightingBullet_Chicken* red = app.Reds(3)[0];
    FightingBullet_Chicken* blue = app.Blues(3)[0];
    app.Step(30);
    // Each moved by its state at two units a frame: both fronts went the same way.
    EXPECT_NEAR(FightingBulletApp::Y(red), -50 + c.Way * 60.0f, 2.5f);
    EXPECT_NEAR(FightingBulletApp::Y(blue), 50 + c.Way * 60.0f, 2.5f);
    EXPECT_EQ(app.Lane(3)->RatioPower->ActiveSelf(), c.Standoff);
    if (c.Standoff) {
        EXPECT_EQ(app.Lane(3)->PowerRedText->GetText(), app.Lane(3)->PowerBlueText->GetText());
        EXPECT_NEAR(app.Lane(3)->RatioPower->transform()->Position().y,
                    red->transform()->Position().y, 1e-3f);
    }
    EXPECT_TRUE(red->PushFx->ActiveSelf());
    EXPECT_TRUE(blue->PushFx->ActiveSelf());
    // The pushed-back side leaves at its own start without damage.
    if (c.Way != 0) {
        ASSERT_TRUE(
            app.StepUntil([&] { return (c.Way > 0 ? app.Blues(3) : app.Reds(3)).empty(); }, 10));
        EXPECT_FALSE((c.Way > 0 ? blue : red)->gameObject()->ActiveSelf());
        EXPECT_EQ(app.Corn(true)->CurrentCorn, 20);
        EXPECT_EQ(app.Corn(false)->CurrentCorn, 20);
    }
}

INSTANTIATE_TEST_SUITE_P(
    FightingBullet, FightingBulletPush,
    ::testing::Values(
        PushCase{"EqualPowersBothStop", {Kind::Small}, {Kind::Small}, 0, false},
        PushCase{"TwentyDrivesTenBack", {Kind::Normal}, {Kind::Small}, +1, false},
        PushCase{"ThreeTensInFileBeatTwenty",
                 {Kind::Small, Kind::Small, Kind::Small},
                 {Kind::Normal},
                 +1,
                 false},
        PushCase{"TwoBlueTensBeatOneRedTen", {Kind::Small}, {Kind::Small, Kind::Small}, -1, false},
        PushCase{"ThreeRedTensAgainstTwentyAndTenStandOff",
                 {Kind::Small, Kind::Small, Kind::Small},
                 {Kind::Normal, Kind::Small},
                 0,
                 true},
        PushCase{"TwoRedsAgainstTwoStandWithoutTheDisplay",
                 {Kind::Small, Kind::Small},
                 {Kind::Small, Kind::Small},
                 0,
                 false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(FightingBulletLanes, EightASideAndAFreeSpawnPoint) {
    FightingBulletApp app;
    ASSERT_TRUE(app.StartPvp());
    // Eight reds in lane 1, spread up the lane so the spawn point stays free.
    for (int i = 0; i < 8; ++i) {
        ASSERT_NE(app.Send(true, 1), nullptr) << i;
        FightingBulletApp::PutAt(app.Reds(1).back(), 200 - 70.0f * i);
    }
    EXPECT_EQ(app.Send(true, 1), nullptr) << "a ninth is refused";
    EXPECT_EQ(app.Reds(1).size(), 8u);
    // One reaches the far end: the next tap sends again.
    FightingBulletApp::PutAt(app.Reds(1)[0], 600);
    app.Step(2);
    EXPECT_EQ(app.Reds(1).size(), 7u);
    EXPECT_EQ(app.Corn(false)->CurrentCorn, 19);
    EXPECT_NE(app.Send(true, 1), nullptr);

    // The newest red still on its spawn point blocks the next; so does, in an empty
    // lane, a blue front chicken that came down to it.
    ASSERT_NE(app.Send(true, 2), nullptr);
    EXPECT_EQ(app.Send(true, 2), nullptr);
    EXPECT_EQ(app.Reds(2).size(), 1u);
    FightingBullet_Chicken* blue = app.Send(false, 4);
    ASSERT_NE(blue, nullptr);
    FightingBulletApp::PutAt(blue, -490);
    app.Gm()->OnChickenMove.Raise(ChickenMoveEnum::DontMove, blue);
    EXPECT_EQ(app.Send(true, 4), nullptr);
    FightingBulletApp::PutAt(blue, -380);
    EXPECT_NE(app.Send(true, 4), nullptr);
}

TEST(FightingBulletLanes, AgainstTheBotBlueButtonsDoNothingAndTheBotNamesItsLane) {
    FightingBulletApp app;
    ASSERT_TRUE(app.StartBot(framework::BotLevel::Normal));
    app.StepSeconds(3.1);
    EXPECT_TRUE(app.Tap(false, 2));
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(app.Blues(i).empty()) << i;
    app.Gm()->OnClickSpawnForBot.Raise(4);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(app.Blues(i).size(), i == 4 ? 1u : 0u) << i;
    EXPECT_EQ(app.CountSound("FightingBullet_SpawnChicken"), 0) << "the bot's sends are silent";
}

TEST(FightingBulletLanes, ALeavingChickenLowersItsSidesSumInEveryLane) {
    FightingBulletApp app;
    ASSERT_TRUE(app.StartPvp());
    ASSERT_NO_FATAL_FAILURE(Lineup(app, 1, {Kind::Small}, {Kind::Small}));
    app.Step();
    EXPECT_EQ(app.Lane(1)->PowerRed, 10);
    FightingBullet_Chicken* other = app.Send(true, 4, Kind::Normal);
    ASSERT_NE(other, nullptr);
    FightingBulletApp::PutAt(other, 600);  // at blue's end: it leaves in the next frame
    app.Step();
    EXPECT_EQ(app.Corn(false)->CurrentCorn, 17);
    EXPECT_EQ(app.Lane(4)->PowerRed, 0) << "0 - 20, raised back to 0";
    EXPECT_EQ(app.Lane(1)->PowerRed, 0) << "10 - 20, raised back to 0";
    EXPECT_EQ(app.Lane(1)->PowerBlue, 10);
    app.Step();
    EXPECT_EQ(app.Lane(1)->PowerRed, 10) << "its contact sums it again";
}

TEST(FightingBulletLanes, ANeutralChickenIsPushedByWhoeverReachesIt) {
    FightingBulletApp app;
    // The scene may put neutral chickens in a lane: one in lane 3, in its middle.
    FightingBuller_StadiumLine* lane = app.Lane(3);
    engine::Prefab white{"FightingBullet_White", [](engine::Transform* parent) {
                             engine::SceneMaker s;
                             engine::Ui root = s.Empty(parent, "WhiteChicken").Size(94, 94);
                             auto* c = root.Add<FightingBullet_Chicken>();
                             c->Side = framework::SideEnum::None;
                             c->ChickenEnum = ChickenEnum::White;
                             c->Power = 10;
                             engine::Ui fx = s.Empty(root, "PushFx");
                             fx.Active(false);
                             c->PushFx = fx;
                             return root.Go();
                         }};
    auto* w = engine::Instantiate<FightingBullet_Chicken>(
        white, app.Find("FightingBullet/SpawnRedChicken")->transform());
    w->transform()->SetPosition(lane->PositionSpawn->Position());
    w->SetWhiteData(lane->DestinationRed, lane->InitRedPos);
    lane->ListWhiteChickenInLine.push_back(w);
    ASSERT_TRUE(app.StartPvp());
    // A red Normal reaches it from below and drives it up to blue's end.
    FightingBullet_Chicken* red = app.Send(true, 3, Kind::Normal);
    FightingBulletApp::PutAt(red, -100);
    app.Step(10);
    EXPECT_EQ(w->ChickenMoveEnum, ChickenMoveEnum::MoveUp);
    EXPECT_FALSE(w->PushFx->ActiveSelf()) << "a neutral chicken shows no push";
    EXPECT_TRUE(red->PushFx->ActiveSelf());
    ASSERT_TRUE(app.StepUntil([&] { return lane->ListWhiteChickenInLine.empty(); }, 10));
    EXPECT_EQ(app.Corn(false)->CurrentCorn, 20) << "it takes no corn";
    EXPECT_EQ(red->ChickenMoveEnum, ChickenMoveEnum::MoveUp);
}

}  // namespace
}  // namespace games
