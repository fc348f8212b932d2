// The runners under the players' thumbs: a step per push, held directions, walls,
// turns in mid-step, a new maze under a thumb still pushing, and the blue piece that
// only the bot moves in a match against it.
#include <gtest/gtest.h>

#include "games/chase/mazerunner/test_maze.h"

namespace games {
namespace {

using engine::Vector2Int;
using testing::MazeField;

// Pushing into a wall moves nothing and is not tried again while held; another open
// way moves the runner at once, and a way held along a corridor makes a step after
// each arrival.
TEST(MazeRunnerRunners, WallsHeldWaysAndCorridors) {
    MazeField f;
    ASSERT_TRUE(f.App.StartPvp());
    f.Push(true, {0, -1});  // the board's edge below red's start
    f.App.StepSeconds(0.5);
    EXPECT_EQ(f.Red->LocationInMatrix, Vector2Int(2, 0));
    EXPECT_FALSE(f.Red->CurrentMoveTween.IsActive());
    EXPECT_EQ(f.Red->MoveDirection, Vector2Int(0, -1)) << "the refused push is remembered";

    f.Push(true, {-1, 0});
    EXPECT_TRUE(f.Red->CurrentMoveTween.IsActive()) << "an open way moves it at once";
    f.Settle(f.Red);
    EXPECT_EQ(f.Red->LocationInMatrix, Vector2Int(1, 0));
    f.App.StepSeconds(0.5);
    EXPECT_EQ(f.Red->LocationInMatrix, Vector2Int(1, 0)) << "the dead end stops it";

    f.Push(true, {1, 0});
    f.Settle(f.Red);
    f.Push(true, {0, 1});
    // 64 units a step at 256 a second: a quarter of a second each, one after another.
    f.App.StepSeconds(0.55);
    EXPECT_EQ(f.Red->LocationInMatrix, Vector2Int(2, 2));
    EXPECT_TRUE(f.Red->CurrentMoveTween.IsActive()) << "the third step is under way";
}

// Pulled back in mid-step, the runner heads for the cell beyond the one it is leaving.
TEST(MazeRunnerRunners, AReversalInMidStepGoesBeyondTheCellItLeaves) {
    MazeField f;
    ASSERT_TRUE(f.App.StartPvp());
    f.Push(true, {0, 1});
    ASSERT_TRUE(f.App.StepUntil([&] { return f.Red->LocationInMatrix == Vector2Int(2, 2); }, 2));
    f.App.Step(4);  // a little way towards (2, 3)
    ASSERT_TRUE(f.Red->CurrentMoveTween.IsActive());
    const float leaving = f.Red->transform()->LocalPosition().y;
    EXPECT_GT(leaving, f.Manager->CellPosition({2, 2}).y);
    f.Push(true, {0, -1});
    f.Settle(f.Red);
    EXPECT_EQ(f.Red->LocationInMatrix, Vector2Int(2, 1));
    EXPECT_EQ(f.Red->transform()->LocalPosition(), f.Manager->CellPosition({2, 1}));
}

// When the other side scores, a runner stopped in mid-step goes back to its start; a
// push held on without a break waits for another way, a thumb that lifts and pushes the
// same way again moves it.
TEST(MazeRunnerRunners, ANewMazeUnderAThumbStillPushing) {
    MazeField f;
    ASSERT_TRUE(f.App.StartPvp());
    // Red is 7 cells from the goal, blue 8: red arrives first.
    f.Push(true, {0, 1});
    f.Push(false, {0, -1});
    ASSERT_TRUE(f.App.StepUntil([&] { return f.App.Hub().Count("OnSetScore") > 0; }, 4));
    EXPECT_EQ(f.App.Scores(), (std::vector<std::string>{"1 0"}));
    EXPECT_EQ(f.Blue->LocationInMatrix, Vector2Int(2, 15));
    EXPECT_EQ(f.CellOf(f.Blue), Vector2Int(2, 15));
    EXPECT_EQ(f.CellOf(f.Red), Vector2Int(2, 0));
    f.App.StepSeconds(0.6);
    EXPECT_EQ(f.Blue->LocationInMatrix, Vector2Int(2, 15)) << "held on without a break";
    EXPECT_EQ(f.Red->LocationInMatrix, Vector2Int(2, 2)) << "red arrived, so its push goes on";
    f.LetGo(false);
    f.Push(false, {0, -1});
    f.Settle(f.Blue);
    EXPECT_EQ(f.Blue->LocationInMatrix, Vector2Int(2, 14));
}

// Against the bot the blue piece walks its route whatever a finger on the top half does.
TEST(MazeRunnerRunners, ATouchOnTheTopHalfNeverMovesTheBotsPiece) {
    MazeField f;
    ASSERT_TRUE(f.App.StartBot(framework::BotLevel::Hard));
    EXPECT_FALSE(f.App.Find("BlueJoystick")->ActiveSelf()) << "the blue stick hides";
    float lastY = f.Blue->transform()->LocalPosition().y;
    for (Vector2Int way : {Vector2Int(0, 1), Vector2Int(1, 0), Vector2Int(0, 1), Vector2Int(-1, 0)}) {
        f.Push(false, way);
        for (int frame = 0; frame < 20; ++frame) {
            f.App.Step();
            const engine::Vector3 p = f.Blue->transform()->LocalPosition();
            EXPECT_LE(p.y, lastY + 1e-3f) << "only down its route";
            EXPECT_NEAR(p.x, f.Manager->CellPosition({2, 0}).x, 1e-3f);
            lastY = p.y;
        }
        EXPECT_FALSE(f.Blue->CurrentMoveTween.IsActive());
    }
}

}  // namespace
}  // namespace games
