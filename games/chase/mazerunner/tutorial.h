#pragma once
// The maze of the how-to-play panel: one fixed map drawn when the panel's maze starts,
// cell pictures only (the panel's own pictures show the runners and the goal).
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "games/chase/mazerunner/maze_map.h"

namespace games {

class MazeRunner_CreateMazeTutorial : public engine::Component {
  public:
    int MazeId = 29;  // the map to show
    MazeRunner_MapData MapData;
    engine::Prefab BlockPrefab;
    std::vector<engine::SpritePtr> MazeSpriteTypeList;
    std::vector<std::vector<engine::Image*>> LayoutImageList;
    engine::Vector2 Pos_0_0;
    float DistanceBetween2Block = 64;

    void Start() override;
};

}  // namespace games
