// Merge duel matches through the menu: the start of play, the next fruit a second after
// each drop, damage and the end by health, the overflow lines, the boards' sounds, the
// dashed line, and whole matches to the panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/time.h"
#include "games/board/fruitbattle/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using testing::FruitBattleApp;

std::string ActiveScene() {
    return engine::SceneManager::GetActiveScene().name;
}

TEST(FruitBattleMatch, PlayStartsWithOneSmallFruitABoardAndTheNextOneASecondAfterADrop) {
    FruitBattleApp app;
    EXPECT_TRUE(app.Board(true)->FruitList.empty()) << "no fruit before play";
    ASSERT_TRUE(app.StartTwoPlayers());
    EXPECT_EQ(app.LastScore(), "200 200");
    for (bool red : {true, false}) {
        ASSERT_EQ(app.Board(red)->FruitList.size(), 1u);
        ASSERT_NE(app.Held(red), nullptr);
        EXPECT_EQ(app.Held(red)->Exponent, 0);
        EXPECT_TRUE(app.Board(red)->AimLine->Enabled());
    }
    EXPECT_FALSE(app.Gm()->IsCanSpawnRed || app.Gm()->IsCanSpawnBlue);
    // Red drops; blue keeps its fruit: only red's next one comes, a second later.
    app.DropAt(true, 100);
    EXPECT_EQ(app.Held(true), nullptr);
    EXPECT_TRUE(app.Board(true)->FruitList.back()->IsDrop);
    app.StepSeconds(0.9);
    EXPECT_EQ(app.Held(true), nullptr);
    app.StepSeconds(0.15);
    ASSERT_NE(app.Held(true), nullptr);
    EXPECT_EQ(app.Board(true)->FruitList.size(), 2u);
    EXPECT_EQ(app.Board(false)->FruitList.size(), 1u);
    EXPECT_FALSE(app.Held(false)->IsDrop);
}

// A throw's burst takes health from the side it lands on; at 0 or below the match ends
// with the result before the final health, and damage after the end changes nothing.
TEST(FruitBattleMatch, DamageAndTheEndByHealth) {
    FruitBattleApp app;
    ASSERT_TRUE(app.StartTwoPlayers());
    app.Gm()->HealBlue = 5;
    app.Gm()->MergeCountRed = 3;
    // Red's fourth merge, of two tier-1 fruits: 4 x 2 = 8 to blue.
    app.Place(true, 1, {0, -300});
    app.Place(true, 1, {10, -100});
    ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnGameOver") > 0; }, 5));
    const auto& events = app.Hub().Events;
    std::vector<std::string> tail;
    for (const auto& e : events)
        if (e.Name == "OnGameOver" || e.Name == "OnSetScore") tail.push_back(e.Name + " " + e.Args);
    ASSERT_GE(tail.size(), 2u);
    EXPECT_EQ(tail[tail.size() - 2], "OnGameOver Red");
    EXPECT_EQ(tail.back(), "OnSetScore 200 0");
    EXPECT_TRUE(app.Gm()->IsEndGame);
    EXPECT_FALSE(app.Gm()->IsGamePlaying);
    app.Gm()->OnSetScore(false, 50);
    EXPECT_EQ(app.Gm()->HealRed, 200);
    app.StepSeconds(3);
    EXPECT_EQ(app.Hub().Count("OnGameOver"), 1);
    EXPECT_EQ(ActiveScene(), "HomeScene");
}

// The overflow line: a warning after more than half a second of the side's fruits across
// it, the loss after more than 8 seconds without a break; any one of them leaving starts
// the count again.
TEST(FruitBattleMatch, TheOverflowLineWarnsThenEndsTheMatch) {
    struct Case {
        std::string name;
        double across;     // seconds with fruits across red's line
        bool secondStays;  // a second fruit stays when the first leaves
        bool warned;
    };
    const std::vector<Case> cases = {
        {"0.4 s", 0.4, false, false},
        {"0.6 s", 0.6, false, true},
        {"0.6 s, one of two leaves", 0.6, true, true},
    };
    for (const Case& c : cases) {
        FruitBattleApp app;
        ASSERT_TRUE(app.StartTwoPlayers());
        FruiBattle_MidLine* line = app.Line(true);
        FruitBattle_Fruit* a = app.Park(true, {-200, 200});
        FruitBattle_Fruit* b = c.secondStays ? app.Park(true, {200, 200}) : nullptr;
        app.StepSeconds(c.across);
        EXPECT_EQ(line->CheckWarning, c.warned) << c.name;
        EXPECT_EQ(app.CountSound("FruitBattle_Warning"), c.warned ? 1 : 0)
            << c.name << ": once, both boards";
        a->transform()->SetLocalPosition({-200, -300, 0});
        app.StepSeconds(0.1);
        EXPECT_FALSE(line->CheckWarning) << c.name;
        EXPECT_EQ(line->LineImage->GetColor(), line->InitLineColor)
            << c.name << ": the blink stops";
        if (b) {
            EXPECT_TRUE(line->ColliderLine) << c.name;
            EXPECT_LE(line->Timer, 0.11f) << c.name << ": the count starts over";
        }
    }
    FruitBattleApp app;
    ASSERT_TRUE(app.StartTwoPlayers());
    app.Park(true, {0, 200});
    app.StepSeconds(7.9);
    EXPECT_EQ(app.Hub().Count("OnGameOver"), 0);
    app.StepSeconds(0.2);
    ASSERT_EQ(app.Hub().Count("OnGameOver"), 1);
    EXPECT_EQ(app.Hub().Last("OnGameOver")->Args, "Blue");
    EXPECT_EQ(app.LastScore(), "200 200") << "no health change, no score";
    EXPECT_TRUE(app.Gm()->IsEndGame);
}

// Both lines running out in the same frame: the first one ends the match, the other is
// stopped by it.
TEST(FruitBattleMatch, TwoLinesRunningOutTogetherGiveOneResult) {
    FruitBattleApp app;
    ASSERT_TRUE(app.StartTwoPlayers());
    app.Park(true, {0, 200});
    app.Park(false, {0, 200});
    app.StepSeconds(8.5);
    EXPECT_EQ(app.Hub().Count("OnGameOver"), 1);
    EXPECT_EQ(app.Hub().Last("OnGameOver")->Args, "Blue") << "red's line is served first";
}

// Each board plays its own clip for every sound event of either side; the warning and
// the collision sound keep their minimum gaps.
TEST(FruitBattleMatch, BothBoardsPlayEverySoundEvent) {
    FruitBattleApp app;
    ASSERT_TRUE(app.StartTwoPlayers());
    app.DropAt(true, 0);
    EXPECT_EQ(app.CountSound("FruitBattle_Drop"), 2);
    app.Gm()->OnPlayMergeSound.Raise();
    app.Gm()->OnPlayThrowSound.Raise();
    EXPECT_EQ(app.CountSound("FruitBattle_Merge"), 2);
    EXPECT_EQ(app.CountSound("FruitBattle_Throw"), 2);
    for (int i = 0; i < 3; ++i) app.Gm()->OnColliderSound.Raise();
    EXPECT_EQ(app.CountSound("FruitBattle_Collider"), 1);
    app.StepSeconds(0.15);
    app.Gm()->OnColliderSound.Raise();
    EXPECT_EQ(app.CountSound("FruitBattle_Collider"), 2);
}

TEST(FruitBattleMatch, TheDashesRunAlongTheLine) {
    FruitBattleApp app;
    auto* moving =
        app.Find<FruiBattle_MovingLine>("FruitBattleCanvas/PlayArea/PlayZone/RedBoard/RedMidLine");
    app.StepSeconds(0.25);
    const float x = moving->LineMaterial->MainTextureOffset.x;
    EXPECT_LT(x, 0);
    EXPECT_GT(x, -1);
    EXPECT_NEAR(x, -moving->Timer / moving->MoveTime, 1e-5f);
    app.StepSeconds(1);
    EXPECT_NEAR(moving->LineMaterial->MainTextureOffset.x, x, 0.02f)
        << "a whole texture width later";
}

// The shared exit button and score line keep off both boards' fields and held fruits, on
// screens of several shapes.
TEST(FruitBattleMatch, TheShellKeepsOffTheBoards) {
    for (auto size : {std::pair{1080, 1920}, std::pair{1080, 2160}, std::pair{1440, 1920}}) {
        const std::string on = std::to_string(size.first) + "x" + std::to_string(size.second);
        FruitBattleApp app(1, size.first, size.second);
        ASSERT_TRUE(app.StartPvp());
        app.Step(2);
        for (bool red : {true, false}) {
            const std::string board = std::string("FruitBattleCanvas/PlayArea/PlayZone/") +
                                      (red ? "Red" : "Blue") + "Board/";
            const engine::Rect field = app.Find(board + "Back")->rectTransform()->WorldRect();
            const engine::Rect held = app.Held(red)->gameObject()->rectTransform()->WorldRect();
            for (const engine::Rect& shell : {app.ExitRect(), app.ScoreLineRect()}) {
                EXPECT_FALSE(shell.Overlaps(field)) << board << " on " << on;
                EXPECT_FALSE(shell.Overlaps(held)) << board << " on " << on;
            }
        }
    }
}

// Whole matches as players play them: fingers dropping fruits here and there on both
// boards (red against the bot), to one result and home.
TEST(FruitBattleMatch, WholeMatchesEndWithOneResultAndGoHome) {
    for (bool pvp : {true, false}) {
        FruitBattleApp app(5);
        ASSERT_TRUE(pvp ? app.StartTwoPlayers() : app.StartAgainstBot(framework::BotLevel::Normal));
        float x = -300;
        ASSERT_TRUE(app.StepUntil(
            [&] {
                for (bool red : {true, false}) {
                    if (!red && !pvp) continue;
                    if (app.Held(red) && app.Hub().Count("OnGameOver") == 0) app.DropAt(red, x);
                    x = x > 300 ? -300 : x + 170;
                }
                return app.Hub().Count("OnGameOver") > 0;
            },
            300));
        const std::string winner = app.Hub().Last("OnGameOver")->Args;
        testing::ExpectResultPanelThenHome(app, winner == "Red" ? "RED WIN" : "BLUE WIN");
    }
}

}  // namespace
}  // namespace games
