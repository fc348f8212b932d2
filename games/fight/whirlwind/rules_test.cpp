// WhirlwindBattle's match rules in a running two-player match: what a hit and a pickup
// do to health, axes and the displays, that every hit ends the turn for both, and that a
// decided match takes no further hit or pickup.
#include <gtest/gtest.h>

#include "games/fight/whirlwind/test_util.h"

namespace games {
namespace {

using framework::SideEnum;
using testing::WhirlwindApp;
using Item = WhirlwindBattle_ItemsEnum;

// Hearts shown by a side's display, or -1 when it shows the number instead.
int HeartsShown(WhirlwindApp& app, const std::string& side) {
    const std::string root = "WhirlwindBattle_Hud/" + side + "Health/";
    if (!app.Find(root + "HealthHeart")->ActiveSelf()) return -1;
    int n = 0;
    for (int i = 0; i < 3; ++i)
        n += app.Find(root + "HealthHeart/Heart" + std::to_string(i))->ActiveSelf();
    return n;
}

std::string NumberShown(WhirlwindApp& app, const std::string& side) {
    const std::string root = "WhirlwindBattle_Hud/" + side + "Health/HealthText";
    return app.Find(root)->ActiveSelf() ? app.ReadText(root + "/TextHeart") : "";
}

struct HealthCase {
    const char* Name;
    int Start;
    std::vector<bool> Steps;  // true: red is hit; false: red takes a heart
    int Hearts;               // -1: the number is shown
    std::string Number;
};
void PrintTo(const HealthCase& c, std::ostream* os) {
    *os << c.Name;
}

class WhirlwindHealth : public ::testing::TestWithParam<HealthCase> {};

TEST_P(WhirlwindHealth, HeartsUpToThreeAndTheNumberFromFour) {
    const HealthCase& c = GetParam();
    WhirlwindApp app;
    app.Gm()->HeathRed = c.Start;
    ASSERT_TRUE(app.StartPvp());
    EXPECT_EQ(app.Hub().Last("OnSetScore")->Args, std::to_string(c.Start) + " 3");
    int health = c.Start;
    for (bool hit : c.Steps) {
        if (hit) {
            app.Gm()->SetScore(SideEnum::Red);
            --health;
        } else {
            app.Gm()->OnIncreaseHeartOrAxe(SideEnum::Red, Item::HeartItem);
            ++health;
        }
        // The score line follows health, down on hits and up on hearts.
        EXPECT_EQ(app.Hub().Last("OnSetScore")->Args, std::to_string(health) + " 3");
    }
    EXPECT_EQ(HeartsShown(app, "Red"), c.Hearts);
    EXPECT_EQ(NumberShown(app, "Red"), c.Number);
    EXPECT_EQ(HeartsShown(app, "Blue"), 3) << "the other side's display stays";
}

INSTANTIATE_TEST_SUITE_P(
    Whirlwind, WhirlwindHealth,
    ::testing::Values(HealthCase{"ThreeHitOnceLeavesTwoHearts", 3, {true}, 2, ""},
                      HealthCase{"FiveHitOnceShowsFour", 5, {true}, -1, "4"},
                      HealthCase{"FourHitOnceShowsThreeHearts", 4, {true}, 3, ""},
                      HealthCase{"AHeartAtThreeShowsFour", 3, {false}, -1, "4"},
                      HealthCase{"HeartsHaveNoCap", 3, {false, false, false, false}, -1, "7"},
                      HealthCase{"BackFromTheNumberToHearts", 3, {false, true, true}, 2, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(WhirlwindRules, EveryHitEndsTheTurnForBothAndAxesGoBackToOne) {
    WhirlwindApp app;
    ASSERT_TRUE(app.StartPvp());
    WhirlwindBattle_GameManager* gm = app.Gm();
    for (int i = 0; i < 2; ++i) gm->OnIncreaseHeartOrAxe(SideEnum::Red, Item::AxeItem);
    gm->OnIncreaseHeartOrAxe(SideEnum::Red, Item::HeartItem);
    gm->OnIncreaseHeartOrAxe(SideEnum::Blue, Item::AxeItem);
    app.Step();
    EXPECT_EQ(gm->NumberRedAxe, 3);
    EXPECT_EQ(app.RedRing()->ShownLayout(), 3);
    EXPECT_EQ(app.BlueRing()->ShownLayout(), 2);
    // More axes than the ring has looks: the count still rises, the look stays.
    for (int i = 0; i < 5; ++i) gm->OnIncreaseHeartOrAxe(SideEnum::Red, Item::AxeItem);
    EXPECT_EQ(gm->NumberRedAxe, 8);
    EXPECT_EQ(app.RedRing()->ShownLayout(), 6);
    gm->OnIncreaseHeartOrAxe(SideEnum::Red, Item::AxeItem);
    EXPECT_EQ(app.RedRing()->ShownLayout(), 6);

    // Blue is hit: both stop, both rings stop turning, only blue looks dead.
    gm->SetScore(SideEnum::Blue);
    app.Step();
    EXPECT_EQ(app.Red()->Speed, 0);
    EXPECT_EQ(app.Blue()->Speed, 0);
    EXPECT_EQ(app.RedRing()->RotateDir, 0);
    EXPECT_EQ(app.BlueRing()->RotateDir, 0);
    EXPECT_EQ(app.Blue()->Picture->GetSprite(), app.Blue()->DeadSprite);
    EXPECT_NE(app.Red()->Picture->GetSprite(), app.Red()->DeadSprite);
    const float turned = app.RedRing()->transform()->EulerAngles().z;
    app.StepSeconds(0.5);
    EXPECT_EQ(app.RedRing()->transform()->EulerAngles().z, turned);

    app.StepSeconds(0.6);
    EXPECT_FALSE(app.Red()->gameObject()->ActiveSelf());
    EXPECT_EQ(gm->NumberRedAxe, 9) << "counts go back at the respawn, not before";
    ASSERT_TRUE(app.StepUntil([&] { return app.Red()->gameObject()->ActiveSelf(); }, 3.5));
    EXPECT_EQ(gm->NumberBlueAxe, 1);
    EXPECT_EQ(app.RedRing()->ShownLayout(), 1);
    EXPECT_EQ(app.BlueRing()->ShownLayout(), 1);
    EXPECT_EQ(app.RedRing()->RotateDir, 1);
    EXPECT_FALSE(app.RedRing()->IsRotateRight);
    EXPECT_EQ(gm->HeathRed, 4) << "health from hearts stays";
    EXPECT_EQ(gm->HeathBlue, 2);
    EXPECT_EQ(app.Blue()->Picture->GetSprite(), app.Blue()->MoveAnimationList[0]);
}

TEST(WhirlwindRules, TheDecidingHitIsTheLastThatCounts) {
    WhirlwindApp app;
    app.Gm()->HeathRed = 1;
    app.Gm()->HeathBlue = 1;
    ASSERT_TRUE(app.StartPvp());
    WhirlwindBattle_GameManager* gm = app.Gm();
    std::vector<int> hubResultsAtEnd;
    gm->OnEndGame.Add(app.Red(), [&] { hubResultsAtEnd.push_back(app.GameOvers()); });
    // Two hits in one physics step, each of them taking a side to 0: blue's came first.
    gm->SetScore(SideEnum::Blue);
    gm->SetScore(SideEnum::Red);
    // A fireball still flying, a side that is neither, a heart: none of them counts.
    gm->PlayerTringgerFireBall(SideEnum::Blue);
    gm->SetScore(SideEnum::None);
    gm->OnIncreaseHeartOrAxe(SideEnum::Blue, Item::HeartItem);
    app.StepSeconds(0.5);
    EXPECT_EQ(app.GameOvers(), 1);
    EXPECT_EQ(app.Hub().Last("OnGameOver")->Args, "Red");
    EXPECT_EQ(hubResultsAtEnd, std::vector<int>{0}) << "the game's own end comes first, once";
    EXPECT_EQ(app.Hub().Last("OnSetScore")->Args, "1 0");
    EXPECT_EQ(gm->HeathBlue, 0);
    EXPECT_EQ(HeartsShown(app, "Blue"), 0);
    EXPECT_EQ(app.Red()->Speed, 0) << "both runners stop at the end";
}

TEST(WhirlwindRules, AHitDuringThePauseEndsATurnOfItsOwn) {
    WhirlwindApp app;
    ASSERT_TRUE(app.StartPvp());
    WhirlwindBattle_GameManager* gm = app.Gm();
    int newTurns = 0;
    gm->OnNewTurn.Add(app.Red(), [&](SideEnum) { ++newTurns; });
    gm->SetScore(SideEnum::Red);
    app.StepSeconds(0.5);
    gm->PlayerTringgerFireBall(SideEnum::Blue);  // still standing: a hit like any other
    EXPECT_EQ(gm->HeathBlue, 2);
    app.StepSeconds(3.55);
    EXPECT_EQ(newTurns, 2) << "the first hit's respawn, red then blue";
    app.StepSeconds(0.5);
    EXPECT_EQ(newTurns, 4) << "and the second's, half a second later";
    EXPECT_EQ(app.Hub().Last("OnSetScore")->Args, "2 2");
}

}  // namespace
}  // namespace games
