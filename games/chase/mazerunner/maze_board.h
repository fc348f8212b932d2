#pragma once
// The maze board: at the countdown it builds its grid of cell pictures and draws a map
// picked at random, with both runners on their starts and the goal marker on the goal;
// after each round it draws another map on the same pictures. It answers the runners'
// move test from the openings of the cell they stand on.
//
// The maps are read once, at the countdown, so a new round never waits on the disk or
// the parser. A map that cannot be read (missing, malformed, of another size) is logged
// then and passed over for the next number; when none can be read the board keeps the
// maze it shows.
#include <optional>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "games/chase/mazerunner/maze_map.h"

namespace games {

class MazeRunner_Player;
class MazeRunner_Bot;

class MazeRunner_MazeBoard : public engine::Component {
  public:
    MazeRunner_MapData MapData;  // the current map (empty before the first)
    int MapNo = -1;              // its number
    engine::Prefab BlockPrefab;  // one cell's picture (an image)
    std::vector<engine::SpritePtr> MazeSpriteTypeList;  // the picture of each block type
    MazeRunner_Player* Red = nullptr;
    MazeRunner_Player* Blue = nullptr;
    MazeRunner_Bot* BlueBot = nullptr;
    engine::GameObject* Goal = nullptr;
    engine::Vector2 Pos_0_0;  // local position of cell (0, 0)
    float DistanceBetween2Block = 64;
    std::vector<std::vector<engine::Image*>> BlockArray;       // [x][y]
    std::vector<std::vector<engine::Image*>> LayoutImageList;  // one list per column
    MazeRunner_DirectionToBlockType DirectionToBlockTypeDict = MazeRunner_BlockTable();
    MazeRunner_BlockTypeToDirection BlockTypeToDirectionDict;

    // May a runner on `currentMatrixPos` step by `moveDirection`: one cell across or up,
    // through an opening of its cell, and never off the board.
    bool CanMoveToNextBlock(engine::Vector2Int currentMatrixPos, engine::Vector2Int moveDirection) const;

    // At the countdown: the grid, a first map, the runners on their starts.
    void CreateMaze();
    // The current map on the pictures, the runners on their starts, the goal marker.
    void DisplayMap();
    // A round was won: another map (the same may come again).
    void OnNewTurn();
    // Where a cell lies in the board's frame.
    engine::Vector3 BlockPosition(engine::Vector2Int cell) const;

    void Start() override;

  private:
    bool LoadMap();
    std::vector<std::optional<MazeRunner_MapData>> maps_;  // by number, read at the countdown
    engine::Subscriptions subs_;
};

}  // namespace games
