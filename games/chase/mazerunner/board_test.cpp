// The maze board: the maze is there during the countdown with both runners on their
// starts; the move test; and maps that cannot be read are passed over, never drawn.
#include <gtest/gtest.h>

#include "engine/ui.h"
#include "games/chase/mazerunner/looks.h"
#include "games/chase/mazerunner/test_maze.h"

namespace games {
namespace {

using engine::Vector2Int;
using testing::CorridorMap;
using testing::MazeField;

// The countdown builds the grid and draws the map: every cell shows its type's picture
// where its cell lies, the runners stand on their starts, the goal marker on the goal.
TEST(MazeRunnerBoard, TheMazeIsDrawnAtTheCountdown) {
    MazeField f;
    EXPECT_TRUE(f.Board->BlockArray.empty()) << "nothing before the countdown";
    ASSERT_TRUE(f.App.ClickButton("GameShell/MainMenu/PVPButton"));
    ASSERT_EQ(f.App.Hub().Count("OnNewGame"), 0);
    ASSERT_EQ(f.Board->BlockArray.size(), 12u);
    const MazeRunner_MapData map = CorridorMap();
    for (int x = 0; x < 12; ++x) {
        ASSERT_EQ(f.Board->BlockArray[x].size(), 16u);
        for (int y = 0; y < 16; ++y) {
            engine::Image* cell = f.Board->BlockArray[x][y];
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->GetSprite(), MazeRunner_BlockSprites()[map.LayoutData[x][y]]);
            EXPECT_EQ(f.CellOf(cell), Vector2Int(x, y));
        }
    }
    EXPECT_EQ(f.CellOf(f.Red), Vector2Int(2, 0));
    EXPECT_EQ(f.CellOf(f.Blue), Vector2Int(2, 15));
    EXPECT_EQ(f.Red->LocationInMatrix, Vector2Int(2, 0));
    EXPECT_EQ(f.CellOf(f.Board->Goal->GetComponent<engine::RectTransform>()), Vector2Int(2, 7));
    EXPECT_TRUE(f.Board->Goal->ActiveSelf());
    // The cells, runners and goal share one frame: cell (0, 0) at (-352, -480).
    EXPECT_EQ(f.Board->BlockArray[0][0]->transform()->LocalPosition(), engine::Vector3(-352, -480, 0));
    EXPECT_EQ(f.Manager->CellPosition({11, 15}), engine::Vector3(352, 480, 0));
    ASSERT_TRUE(f.App.WaitForPlay());
    EXPECT_TRUE(f.Red->SelfDisplay->ActiveSelf());
}

// One cell across or up, through an opening of the runner's own cell, never off the
// board (even from a cell open towards the border).
TEST(MazeRunnerBoard, TheMoveTest) {
    MazeField f;
    ASSERT_TRUE(f.App.StartPvp());
    MazeRunner_MazeBoard& b = *f.Board;
    b.MapData.LayoutData[0][5] = 15;  // open on every side, the border's too
    struct Case {
        Vector2Int From, Way;
        bool Moves;
    };
    for (const Case& c : {Case{{2, 5}, {0, 1}, true}, Case{{2, 5}, {0, -1}, true}, Case{{2, 5}, {1, 0}, false},
                          Case{{2, 5}, {1, 1}, false}, Case{{2, 5}, {0, 0}, false}, Case{{2, 5}, {0, 2}, false},
                          Case{{2, 0}, {-1, 0}, true}, Case{{1, 0}, {0, 1}, false}, Case{{5, 5}, {0, 1}, false},
                          Case{{0, 5}, {1, 0}, true}, Case{{0, 5}, {-1, 0}, false}, Case{{2, 15}, {0, 1}, false},
                          Case{{-1, 5}, {1, 0}, false}})
        EXPECT_EQ(b.CanMoveToNextBlock(c.From, c.Way), c.Moves)
            << "(" << c.From.x << ", " << c.From.y << ") by (" << c.Way.x << ", " << c.Way.y << ")";
}

// Missing, malformed and wrongly sized maps are logged once, when the maps are read at
// the countdown, and passed over for the next number in every round.
TEST(MazeRunnerBoard, UnreadableMapsArePassedOver) {
    MazeField f({CorridorMap(), CorridorMap(), CorridorMap(), CorridorMap()});
    f.WriteMap(0, "{\"LayoutData\": [");
    MazeRunner_MapData small = CorridorMap();
    small.LayoutData.resize(10);
    f.WriteMap(1, MazeRunner_MapToJson(small));
    f.Assets.Write("42. MapData/Map_2.txt", "");
    ASSERT_TRUE(f.App.StartPvp());
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(f.App.CountLog("42. MapData/Map_" + std::to_string(n)), 1) << n << "\n" << f.App.LogText();
    for (int round = 0; round < 12; ++round) {
        EXPECT_EQ(f.Board->MapNo, 3);
        EXPECT_EQ(f.Board->MapData.LayoutData, CorridorMap().LayoutData);
        f.Manager->OnNewTurn.Raise();
    }
    EXPECT_EQ(f.App.CountLog("42. MapData/Map_0"), 1) << "read once";
}

// With no map to read, the board stays empty and nobody moves, round after round, and
// nothing breaks.
TEST(MazeRunnerBoard, NoReadableMapLeavesTheBoardEmpty) {
    MazeField f({CorridorMap(), CorridorMap()});
    f.WriteMap(0, "[]");
    f.WriteMap(1, "not a map");
    ASSERT_TRUE(f.App.StartPvp());
    EXPECT_TRUE(f.App.HasLog("no map could be read"));
    EXPECT_TRUE(f.Board->MapData.Empty());
    EXPECT_FALSE(f.Board->Goal->ActiveSelf());
    f.Push(true, {0, 1});
    f.Manager->OnNewTurn.Raise();
    f.App.StepSeconds(1);
    EXPECT_FALSE(f.Red->CurrentMoveTween.IsActive());
    EXPECT_EQ(f.App.GameOvers(), 0);
}

}  // namespace
}  // namespace games
