// Whole keep-away matches through the menu: two roles, a point a second to the passing
// side, the countdown between them, one result by the totals; and the shared exit button
// and score line kept off the field and the buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/scene.h"
#include "games/chase/piggyinthemiddle/test_field.h"
#include "games/common/side_walls.h"

namespace games {
namespace {

using engine::Vector2;
using testing::PiggyField;

struct MatchCase {
    const char* Name;
    double BlueHolds, RedHolds;  // seconds each role lasts before its ghost catches the ball
    const char* Score;           // the last score line
    const char* Winner;
};
void PrintTo(const MatchCase& c, std::ostream* os) {
    *os << c.Name;
}
class PiggyInTheMiddleTwoPlayers : public ::testing::TestWithParam<MatchCase> {};

// Nobody passes, so each ghost catches the ball in a passer's hands. Each full second of
// a role is a point for the passers (2.9 seconds: 2, under one: none); the first catch
// hides the role's actors, a countdown of "3", "2", "1" a second each brings the second
// role with both ghosts back in the middle facing up and the ball at one of its places;
// the second catch ends the match once, after the game's own end.
TEST_P(PiggyInTheMiddleTwoPlayers, TwoRolesThenTheHigherTotalWins) {
    const MatchCase& c = GetParam();
    PiggyField f;
    int ownEnds = 0, endTurns = 0;
    engine::Subscriptions subs;
    subs.Add(f.Manager->OnEndGame, f.Manager, [&] {
        EXPECT_EQ(f.App.GameOvers(), 0) << "the game's own objects hear it first";
        ++ownEnds;
    });
    subs.Add(f.Manager->OnEndTurn, f.Manager, [&](bool redGhostTurn) {
        EXPECT_TRUE(redGhostTurn);
        ++endTurns;
    });
    ASSERT_TRUE(f.StartPvp());
    EXPECT_EQ(f.App.Scores().front(), "0 0") << "the score line starts from nothing";
    EXPECT_TRUE(f.RedGhost->gameObject()->ActiveSelf());
    EXPECT_FALSE(f.BlueGhost->gameObject()->ActiveSelf());
    EXPECT_EQ(f.Holder()->gameObject()->name().rfind("BluePlayer_", 0), 0u) << "blue passes first";

    f.App.StepSeconds(c.BlueHolds);
    f.Catch(f.RedGhost);
    ASSERT_EQ(endTurns, 1);
    for (engine::GameObject* hidden : {f.Ball->gameObject(), f.RedGhost->gameObject(),
                                       f.Passer(testing::Way::TopDirection, false)->gameObject(),
                                       f.Button(testing::Way::LeftDirection, false)->gameObject()})
        EXPECT_FALSE(hidden->ActiveSelf()) << hidden->name();
    const Vector2 caughtAt = f.BallAt();
    const std::string afterBlue = f.App.Scores().back();
    for (const char* shown : {"3", "2", "1"}) {
        EXPECT_EQ(f.App.ReadText("PiggyCanvas/CountdownText"), shown);
        f.App.StepSeconds(1);
    }
    f.App.Step(2);
    EXPECT_EQ(f.App.ReadText("PiggyCanvas/CountdownText"), "");
    EXPECT_EQ(f.App.Scores().back(), afterBlue) << "nothing scores between the roles";
    ASSERT_TRUE(f.WaitForSecondRole());
    EXPECT_EQ(f.Holder()->gameObject()->name().rfind("RedPlayer_", 0), 0u) << "red passes second";
    bool atAPlace = false;
    for (Vector2 p : f.Ball->BallPositionList)
        atAPlace |= (Vector2(f.Holder()->transform()->Position()) - p).Magnitude() < 1e-4f;
    EXPECT_TRUE(atAPlace) << "the ball starts the role at one of its places";
    EXPECT_GT((f.BallAt() - caughtAt).Magnitude(), 1.0f) << "not where it was caught";
    for (PiggyInTheMiddle_RedGhost* g :
         {f.RedGhost, static_cast<PiggyInTheMiddle_RedGhost*>(f.BlueGhost)}) {
        EXPECT_LT(g->transform()->Position().Magnitude(), 0.05f) << g->gameObject()->name();
        EXPECT_NEAR(g->transform()->EulerAngles().z, 0, 1e-3f) << g->gameObject()->name();
    }

    f.App.StepSeconds(c.RedHolds);
    f.Catch(f.BlueGhost);
    EXPECT_EQ(ownEnds, 1);
    EXPECT_EQ(f.App.Scores().back(), c.Score);
    EXPECT_EQ(f.App.Winner(), c.Winner);
    // Every point was sent as it came, red's total first.
    std::vector<std::string> scores = f.App.Scores();
    for (size_t i = 1; i < scores.size(); ++i) EXPECT_NE(scores[i], scores[i - 1]);
    f.App.StepSeconds(2);
    EXPECT_EQ(f.App.Scores().back(), c.Score) << "nothing scores after the result";
    testing::ExpectResultPanelThenHome(f.App, testing::ResultText(c.Winner));
    EXPECT_EQ(f.App.Analytics().Count("play_PVP_PiggyInTheMiddle"), 1);
    EXPECT_FALSE(f.App.HasError()) << f.App.LogText();
}

INSTANTIATE_TEST_SUITE_P(PiggyInTheMiddle, PiggyInTheMiddleTwoPlayers,
                         ::testing::Values(MatchCase{"BlueAhead", 3.2, 1.5, "1 3", "Blue"},
                                           MatchCase{"EqualTotalsDraw", 2.9, 2.2, "2 2", "None"},
                                           MatchCase{"RedAfterAQuickCatch", 0.5, 1.1, "1 0",
                                                     "Red"}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct ScreenCase {
    const char* Name;
    int Width, Height;
};
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.Name;
}
class PiggyInTheMiddleScreens : public ::testing::TestWithParam<ScreenCase> {};

// On a common and on a tall narrow phone, the exit button and the score line cover neither
// a passer's spot nor a pass button, and no two buttons overlap.
TEST_P(PiggyInTheMiddleScreens, TheExitButtonAndTheScoreLineKeepOffTheFieldAndTheButtons) {
    PiggyField f(1, GetParam().Width, GetParam().Height);
    ASSERT_TRUE(f.StartPvp());
    std::vector<engine::Rect> spots, buttons;
    for (testing::Way w : {testing::Way::TopDirection, testing::Way::DownDirection,
                           testing::Way::LeftDirection, testing::Way::RightDirection})
        for (bool red : {true, false}) {
            const Vector2 spot(f.Passer(w, red)->transform()->Position());
            spots.push_back(engine::Rect(spot.x - 0.35f, spot.y - 0.35f, 0.7f, 0.7f));
            const Vector2 b(f.Button(w, red)->transform()->Position());
            EXPECT_EQ(b, PiggyInTheMiddleButtonAt(w, red));
            buttons.push_back(engine::Rect(b.x - 0.45f, b.y - 0.45f, 0.9f, 0.9f));
        }
    const float half = kViewHalfHeight * engine::Screen::Aspect();
    for (const engine::Rect& b : buttons) {
        EXPECT_GE(b.xMin(), -half) << "on the screen";
        EXPECT_LE(b.xMax(), half) << "on the screen";
        for (const engine::Rect& other : buttons) {
            if (&other == &b) continue;
            EXPECT_FALSE(b.Overlaps(other)) << b.x << "," << b.y;
        }
    }
    for (const engine::Rect& shell : {f.App.ExitRect(), f.App.ScoreLineRect()})
        for (const std::vector<engine::Rect>* areas : {&spots, &buttons})
            for (const engine::Rect& area : *areas)
                EXPECT_FALSE(shell.Overlaps(area)) << "over " << area.x << "," << area.y;
}

INSTANTIATE_TEST_SUITE_P(PiggyInTheMiddle, PiggyInTheMiddleScreens,
                         ::testing::Values(ScreenCase{"Portrait_9x16", 1080, 1920},
                                           ScreenCase{"Tall_9x20", 720, 1600}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace games
