// The merge puzzle's board through the menu, as a player plays it: a new game's queue and
// first fruits, the move-in of the next fruit, the touches that aim and drop, merges in
// each of their ways, the tiers drawn, and the line that ends the game once.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/time.h"
#include "games/solo/fruitmerge/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using testing::FruitMergeApp;

constexpr float kFrame = 1 / 60.0f;

TEST(FruitMergeBoard, ANewGameHasThreeSmallestAheadAndTheFirstFruitInHandAtOnce) {
    FruitMergeApp app;
    ASSERT_TRUE(app.Play());
    FruitMerge_GameController* board = app.Board();
    EXPECT_EQ(board->ExponentNextList, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(app.Next()->BubbleNextList.size(), 3u);
    FruitMerge_Fruit* hand = app.Hand();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->Exponent, 0);
    EXPECT_EQ(hand->transform()->LocalScale().x, 1.0f) << "no move-in";
    EXPECT_NEAR(app.Local(hand).y, board->HandPosition(hand->RadiusFruit).y, 1e-3f);
    EXPECT_TRUE(app.Gm()->IsCanTouch);
    EXPECT_FALSE(app.Gm()->IsCanClear);
    EXPECT_FALSE(app.Gm()->IsCanUndo);
    EXPECT_EQ(app.Score(), "0");

    // The drop: the next fruit comes a second later, moving in from the next display at
    // half size, untouchable for half a second; it is the queue's first entry, so the
    // first two fruits share their tier, and the queue moves on by one.
    app.Drop(0);
    const float dropped = engine::Time::Now();
    EXPECT_TRUE(hand->IsDrop);
    EXPECT_EQ(app.Hand(), nullptr);
    EXPECT_TRUE(app.StepUntil([&] { return app.Hand() != nullptr; }, 2));
    EXPECT_NEAR(engine::Time::Now() - dropped, 1.0f, 2.5f * kFrame);
    FruitMerge_Fruit* next = app.Hand();
    EXPECT_EQ(next->Exponent, 0);
    EXPECT_FALSE(app.Gm()->IsCanTouch);
    EXPECT_LT(next->transform()->LocalScale().x, 0.6f);
    EXPECT_GT(next->transform()->Position().y, hand->transform()->Position().y)
        << "from the header";
    EXPECT_EQ(board->ExponentNextList.size(), 3u);
    ASSERT_TRUE(app.WaitForHand());
    EXPECT_NEAR(engine::Time::Now() - dropped, 1.5f, 3.5f * kFrame);
    EXPECT_FLOAT_EQ(next->transform()->LocalScale().x, 1.0f);
    EXPECT_NEAR(app.Local(next).y, board->HandPosition(next->RadiusFruit).y, 1e-3f);
    EXPECT_TRUE(board->AimLine->gameObject()->ActiveSelf());
    EXPECT_TRUE(board->AimLine->Enabled());
    EXPECT_EQ(app.CountSound("FruitMerge_Drop1") + app.CountSound("FruitMerge_Drop2") +
                  app.CountSound("FruitMerge_Drop3"),
              1);
}

// What the finger does to the fruit in hand.
TEST(FruitMergeBoard, TouchesAimBelowTheTopStayInsideTheReachAndDropOnlyFromAStartBelow) {
    FruitMergeApp app;
    ASSERT_TRUE(app.Play());
    FruitMerge_Fruit* hand = app.Hand();
    const float reach = hand->Ratio - hand->RadiusFruit;
    // A start above 2.25 does not mark the fruit: sliding down still moves it, lifting
    // does not drop it.
    app.Touch(1).DownWorld({0.5f, 3.0f});
    app.Step();
    EXPECT_FALSE(hand->IsTouched);
    app.Touch(1).MoveToWorld({1.0f, 0});
    app.Step();
    const float movedTo = app.Local(hand).x;
    EXPECT_GT(movedTo, 100);
    app.Touch(1).Up();
    app.Step(2);
    EXPECT_FALSE(hand->IsDrop);
    // Beyond the reach the fruit stays where it last was, not at the edge.
    app.Touch(1).DownWorld({0, 0});
    app.Step();
    app.Touch(1).MoveToWorld({0.4f, 0});
    app.Step();
    const float before = app.Local(hand).x;
    app.Touch(1).MoveToWorld({4.0f, 0});
    app.Step();
    EXPECT_FLOAT_EQ(app.Local(hand).x, before);
    EXPECT_LT(before, reach);
    app.Touch(1).Up();
    app.Step();
    EXPECT_TRUE(hand->IsDrop) << "a start below the top drops";
    // While the next one moves in nothing answers the finger.
    ASSERT_TRUE(app.StepUntil([&] { return app.Hand() != nullptr; }, 2));
    FruitMerge_Fruit* coming = app.Hand();
    app.Touch(1).DownWorld({-1, 0});
    app.Step();
    app.Touch(1).Up();
    app.Step();
    EXPECT_FALSE(coming->IsDrop);
}

// Merges: the higher fruit stays (the other at one height), a tier up; the other leaves
// the list at once and the pool a moment later; points are the merges so far times the
// new tier plus one.
TEST(FruitMergeBoard, TwoFruitsOfATierMergeWhereTheHigherWasAndScoreByTheMergesSoFar) {
    struct Case {
        const char* Name;
        Vector2 First, Second;  // the first is made first (its contacts are handled first)
        bool FirstSurvives;
    };
    const Case cases[] = {
        {"the higher survives", {0, -300}, {0, -300 - 80}, true},
        {"the higher survives, made second", {0, -300 - 80}, {0, -300}, false},
        {"at one height the other one survives", {-40, -400}, {40, -400}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FruitMergeApp app;
        ASSERT_TRUE(app.Play());
        FruitMerge_Fruit* a = app.Put(1, c.First, true);
        FruitMerge_Fruit* b = app.Put(1, c.Second, true);
        app.Step(2);  // a physics step at least
        FruitMerge_Fruit* survivor = c.FirstSurvives ? a : b;
        FruitMerge_Fruit* removed = c.FirstSurvives ? b : a;
        EXPECT_EQ(survivor->Exponent, 2);
        EXPECT_EQ(app.Tiers(), (std::vector<int>{2, 0})) << "the removed one left the list";
        EXPECT_TRUE(removed->gameObject()->ActiveSelf()) << "still there during the report";
        EXPECT_EQ(app.Gm()->MergeCount, 1);
        EXPECT_EQ(app.Gm()->CurrentMaxExponent, 2);
        EXPECT_EQ(app.Score(), "3");
        EXPECT_EQ(app.CountSound("FruitMerge_Merge"), 1);
        EXPECT_FLOAT_EQ(survivor->FruitImage->rectTransform()->SizeDelta().x, 110);
        // The handled fruit that survives cannot merge again for 0.05 s; the other one can.
        EXPECT_EQ(survivor->IsMerged, c.FirstSurvives);
        app.StepSeconds(0.07);
        EXPECT_FALSE(survivor->IsMerged);
        EXPECT_FALSE(removed->gameObject()->ActiveSelf()) << "back in the pool";
    }
}

TEST(FruitMergeBoard, MergesCountForTheWholeGameAndTiersGoPastTheLastPicture) {
    FruitMergeApp app;
    ASSERT_TRUE(app.Play());
    // 0 + 0, then 1 + 1, then 0 + 0: 1 x 2, 2 x 3 and 3 x 2.
    std::vector<int> points;
    for (int tier : {0, 1, 0}) {
        const int before = app.Gm()->Score;
        app.Put(tier, {-200, -440});
        app.Put(tier, {-200, -300});
        app.StepUntil([&] { return app.Gm()->Score > before; }, 3);
        points.push_back(app.Gm()->Score - before);
        app.StepSeconds(0.1);
        app.Board()->OnClear();  // an empty floor for the next pair
    }
    EXPECT_EQ(points, (std::vector<int>{2, 6, 6}));
    // Two of the last tier make a tier with no picture of its own: the last one shows.
    const int last = static_cast<int>(app.Board()->FruitSpriteList.size()) - 1;
    FruitMerge_Fruit* big = app.Put(last, {0, -270});
    app.Put(last, {0, 140});
    ASSERT_TRUE(
        app.StepUntil([&] { return big->Exponent == last + 1 || app.Tiers().size() <= 2; }, 3));
    const int made = last + 1;
    EXPECT_EQ(app.Gm()->CurrentMaxExponent, made);
    for (FruitMerge_Fruit* f : app.Board()->FruitList)
        if (f->IsDrop) {
            EXPECT_EQ(f->Exponent, made);
            EXPECT_EQ(f->FruitImage->GetSprite(), app.Board()->FruitSpriteList.back());
        }
}

// New fruits are always below the highest tier made in the game.
TEST(FruitMergeBoard, NewTiersAreDrawnBelowTheHighestMade) {
    FruitMergeApp app;
    ASSERT_TRUE(app.Play());
    for (int highest : {1, 3}) {
        SCOPED_TRACE(highest);
        app.Gm()->CurrentMaxExponent = highest;
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) seen.insert(app.Board()->GetRandomExponent());
        std::set<int> expected;
        for (int t = 0; t < highest; ++t) expected.insert(t);
        EXPECT_EQ(seen, expected);
    }
}

// The aim line runs from the fruit in hand straight down to what it would land on,
// through the line near the top.
TEST(FruitMergeBoard, TheAimLineEndsOnWhatLiesBelowTheFruitInHand) {
    FruitMergeApp app;
    ASSERT_TRUE(app.Play());
    FruitMerge_GameController* board = app.Board();
    app.Step();
    const float floorY = board->AimLine->GetPosition(1).y;
    FruitMerge_Fruit* below = app.Put(4, {0, -200}, true);
    app.Step();
    const engine::Vector3 start = board->AimLine->GetPosition(0);
    const engine::Vector3 end = board->AimLine->GetPosition(1);
    EXPECT_NEAR(start.y, app.Hand()->TrajectoryPosition_1->Position().y, 1e-4f);
    EXPECT_NEAR(end.x, start.x, 1e-4f);
    const float top = below->transform()->Position().y + below->Collider->Bounds().height / 2;
    EXPECT_NEAR(end.y, top, 0.02f);
    EXPECT_LT(floorY, end.y);
}

// Above the line for more than half a second: a warning and a blink; for more than
// eight in one stretch: the one end of the game; a moment with nothing above starts the
// count again.
TEST(FruitMergeBoard, ThePileAboveTheLineWarnsThenEndsTheGameOnce) {
    FruitMergeApp app;
    ASSERT_TRUE(app.Play());
    FruitMerge_MidLine* line = app.Line();
    const engine::Color calm = line->InitLineColor;
    FruitMerge_Fruit* high = app.Put(3, {-200, 400}, true);
    app.StepSeconds(0.45);
    EXPECT_EQ(app.CountSound("FruitMerge_Warning"), 0);
    app.StepSeconds(0.1);
    EXPECT_EQ(app.CountSound("FruitMerge_Warning"), 1);
    app.StepSeconds(0.1);
    EXPECT_FALSE(line->LineImage->GetColor() == calm) << "blinking";
    // Gone for a moment at 5 s: the count starts again.
    app.StepSeconds(4.4);
    high->IsDrop = false;
    app.Step();
    EXPECT_FLOAT_EQ(line->Timer, 0);
    EXPECT_TRUE(line->LineImage->GetColor() == calm);
    high->IsDrop = true;
    app.StepSeconds(7.5);
    EXPECT_EQ(app.Losses(), 0);
    EXPECT_EQ(app.CountSound("FruitMerge_Warning"), 2) << "again in the next stretch";
    ASSERT_TRUE(app.StepUntil([&] { return app.Losses() > 0; }, 1));
    EXPECT_EQ(app.Hub().Last("OnGameOver_SinglePlayer")->Args, "Lose");
    EXPECT_FALSE(app.Gm()->IsGamePlaying);
    EXPECT_TRUE(app.Gm()->IsEndGame);
    EXPECT_TRUE(line->LineImage->GetColor() == calm);
    for (FruitMerge_Fruit* f : app.Board()->FruitList)
        EXPECT_EQ(f->Body->Constraints(), engine::RigidbodyConstraints2D::FreezeAll);
    EXPECT_FALSE(app.Board()->AimLine->Enabled());
    EXPECT_EQ(app.Board()->AimLine->PositionCount(), 0);
    // Nothing ends it again, and the framework's panel takes the player back to the menu.
    app.StepSeconds(10);
    EXPECT_EQ(app.Losses(), 1);
    EXPECT_EQ(app.Hub().Count("OnShowMiniMenu"), 1);
    EXPECT_TRUE(app.Find("GameShell/MainMenu")->ActiveSelf());
    EXPECT_EQ(app.ReadText("GameShell/MainMenu/LevelText"), "Level 1");
}

// After the end the boosters and restart do nothing; the next game from the menu starts
// from the beginning in the same scene.
TEST(FruitMergeBoard, AfterTheEndNothingPlaysOnAndANewGameStartsAfresh) {
    FruitMergeApp app;
    ASSERT_TRUE(app.Play());
    app.Drop(-1);
    app.WaitForHand();
    app.Put(2, {200, 400}, true);
    ASSERT_TRUE(app.StepUntil([&] { return app.Losses() > 0; }, 10));
    const std::vector<int> tiers = app.Tiers();
    app.ClickButton("FruitMergeCanvas/Header/RestartButton");
    app.ClickButton("FruitMergeCanvas/Boosters/UndoButton");
    app.ClickButton("FruitMergeCanvas/Boosters/ClearButton");
    app.Step(3);
    EXPECT_EQ(app.Tiers(), tiers);
    EXPECT_EQ(engine::Settings::GetInt("FruitMerge_Undo", 3), 3) << "no free use spent";
    EXPECT_EQ(engine::Settings::GetInt("FruitMerge_Clear", 3), 3);
    EXPECT_FALSE(app.Gm()->IsGamePlaying);

    ASSERT_TRUE(app.StepUntil([&] { return app.Find("GameShell/MainMenu")->ActiveSelf(); }, 4));
    ASSERT_TRUE(app.Play());
    EXPECT_TRUE(app.Gm()->IsGamePlaying);
    EXPECT_EQ(app.Tiers(), (std::vector<int>{0}));
    EXPECT_EQ(app.Score(), "0");
    EXPECT_FALSE(app.Gm()->IsCanUndo);
    EXPECT_EQ(app.Losses(), 1);
}

}  // namespace
}  // namespace games
