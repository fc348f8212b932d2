// FightingBullet's corn bars: numbers, popups and fill as corn is lost, the end when a
// bar runs out (also exactly at 0), nothing counted after the end, and popup labels that
// come back from the pool upright for red and opaque however soon they are reused.
#include <gtest/gtest.h>

#include "engine/tween.h"
#include "games/fight/fightingbullet/test_util.h"

namespace games {
namespace {

using framework::SideEnum;
using testing::FightingBulletApp;

// The popups shown so far, as their texts, in the order they came.
std::vector<engine::Text*> Popups(FightingBulletApp& app) {
    std::vector<engine::Text*> out;
    for (engine::Transform* t : app.Find("FightingBullet")->transform()->Children())
        if (t->gameObject()->name().rfind("FightingBullet_AddScore", 0) == 0)
            out.push_back(t->GetComponent<engine::Text>());
    return out;
}

TEST(FightingBulletCorn, LossesShowInTheNumberThePopupAndTheBar) {
    FightingBulletApp app;
    ASSERT_TRUE(app.StartPvp());
    FightingBullet_LineCorn* blue = app.Corn(false);
    EXPECT_EQ(blue->CornNumberTex->GetText(), "20");
    struct Step {
        int Lost;
        const char* Number;
        const char* Popup;
        float Fill;
    };
    const Step steps[] = {{3, "17", "-3", 0.85f}, {5, "12", "-5", 0.6f}, {3, "9", "-3", 0.45f}};
    for (const Step& s : steps) {
        app.Gm()->OnSetCornLine.Raise(s.Lost, SideEnum::Blue);
        EXPECT_EQ(blue->CornNumberTex->GetText(), s.Number);
        EXPECT_NEAR(blue->CornLineBar->FillAmount, s.Fill, 1e-5f);
        std::vector<engine::Text*> shown = Popups(app);
        ASSERT_FALSE(shown.empty());
        engine::Text* popup = shown.back();
        EXPECT_EQ(popup->GetText(), s.Popup);
        // Blue's popup is turned for the player at the top.
        EXPECT_NEAR(popup->transform()->LocalEulerAngles().z, 180, 1e-3f);
        EXPECT_EQ(app.Corn(true)->CornNumberTex->GetText(), "20") << "red's bar stays";
        app.StepSeconds(0.5);
    }
    // A popup rises to the centre line in a second and fades out in two.
    engine::Text* last = Popups(app).back();
    app.StepSeconds(0.6);
    EXPECT_NEAR(last->transform()->LocalPosition().y, 0, 1e-3f);
    EXPECT_GT(last->GetColor().a, 0.05f) << "still fading";
    app.StepSeconds(1);
    EXPECT_FALSE(last->gameObject()->ActiveSelf());
    EXPECT_EQ(app.Hub().Count("OnSetScore"), 0) << "the game has no score line";
    EXPECT_EQ(app.GameOvers(), 0);
}

TEST(FightingBulletCorn, AReusedPopupComesBackUprightAndOpaque) {
    FightingBulletApp app;
    ASSERT_TRUE(app.StartPvp());
    app.Gm()->OnSetCornLine.Raise(1, SideEnum::Blue);
    engine::Text* first = Popups(app).back();
    // Gone after its two-second fade, then handed out again within the fade back: for
    // red, upright, at full alpha, and only its own tweens on it.
    app.StepSeconds(2.1);
    ASSERT_FALSE(first->gameObject()->ActiveSelf());
    EXPECT_LT(first->GetColor().a, 0.5f);
    app.Gm()->OnSetCornLine.Raise(2, SideEnum::Red);
    engine::Text* again = Popups(app).back();
    ASSERT_EQ(again, first);
    EXPECT_TRUE(again->gameObject()->ActiveSelf());
    EXPECT_EQ(again->GetText(), "-2");
    EXPECT_NEAR(again->transform()->LocalEulerAngles().z, 0, 1e-3f);
    EXPECT_FLOAT_EQ(again->GetColor().a, 1);
    app.Step();
    EXPECT_LT(again->GetColor().a, 1) << "fading out, not back in";
    EXPECT_LT(again->transform()->Position().y, 0) << "from red's bar";
}

struct EndCase {
    const char* Name;
    std::vector<std::pair<int, SideEnum>> Losses;
    const char* Winner;
    const char* RedNumber;
    const char* BlueNumber;
};
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.Name;
}

class FightingBulletEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(FightingBulletEnd, TheFirstBarToRunOutLosesOnce) {
    const EndCase& c = GetParam();
    FightingBulletApp app;
    ASSERT_TRUE(app.StartPvp());
    std::vector<int> resultsAtGameEnd;
    app.Gm()->OnEndGame.Add(app.Corn(true), [&] { resultsAtGameEnd.push_back(app.GameOvers()); });
    // Two far ends in one frame, a late chicken after the end: all raised at once.
    for (auto [n, side] : c.Losses) app.Gm()->OnSetCornLine.Raise(n, side);
    app.Step();
    EXPECT_EQ(app.GameOvers(), 1);
    EXPECT_EQ(app.Hub().Last("OnGameOver")->Args, c.Winner);
    EXPECT_EQ(resultsAtGameEnd, std::vector<int>{0}) << "the game's end first, then the hub";
    EXPECT_EQ(app.Corn(true)->CornNumberTex->GetText(), c.RedNumber);
    EXPECT_EQ(app.Corn(false)->CornNumberTex->GetText(), c.BlueNumber);
    EXPECT_FALSE(app.Spawner(true)->IsNewGame);
    EXPECT_FALSE(app.Lane(1)->IsNewGame);
}

INSTANTIATE_TEST_SUITE_P(
    FightingBullet, FightingBulletEnd,
    ::testing::Values(
        EndCase{"RedRunsOutBlueWins",
                {{5, SideEnum::Red}, {5, SideEnum::Red}, {5, SideEnum::Red}, {6, SideEnum::Red}},
                "Blue",
                "0",
                "20"},
        EndCase{"ExactlyZeroEndsIt", {{15, SideEnum::Blue}, {5, SideEnum::Blue}}, "Red", "20", "0"},
        EndCase{
            "NothingCountsAfterTheEnd",
            {{19, SideEnum::Blue}, {3, SideEnum::Blue}, {5, SideEnum::Red}, {3, SideEnum::Blue}},
            "Red",
            "20",
            "0"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace games
