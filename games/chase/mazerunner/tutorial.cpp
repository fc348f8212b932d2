/*
 * Draws one fixed maze a single time: the map is loaded, a grid of cell objects is spawned under
 * this object, and each cell gets the picture its block type number selects.
 */
#include "games/chase/mazerunner/tutorial.h"

#include "games/chase/mazerunner/game_manager.h"
#include "games/chase/mazerunner/looks.h"

namespace games {

void MazeRunner_CreateMazeTutorial::Start() {
    auto* gm = MazeRunner_GameManager::Instance();
    const int w = gm ? gm->BoardWidth : 12, h = gm ? gm->BoardHeight : 16;
    // A map that cannot be read leaves the panel without its maze (logged).
    std::optional<MazeRunner_MapData> map = MazeRunner_LoadMap(MazeId, w, h);
    if (!map) return;
    MapData = std::move(*map);
    // Columns come first and rows second, as in LayoutData, so one x, y pair indexes both below.
    for (const auto& column : MazeRunner_SpawnCells(BlockPrefab, transform(), w, h, Pos_0_0, DistanceBetween2Block)) {
        std::vector<engine::Image*>& images = LayoutImageList.emplace_back();
        for (engine::GameObject* go : column) images.push_back(go->GetComponent<engine::Image>());
    }
    for (size_t x = 0; x < LayoutImageList.size(); ++x)
        for (size_t y = 0; y < LayoutImageList[x].size(); ++y) {
            // The cast makes a negative type huge, so the single upper bound rejects it too; such
            // a cell keeps its spawned picture.
            const size_t type = static_cast<size_t>(MapData.LayoutData[x][y]);
            if (LayoutImageList[x][y] && type < MazeSpriteTypeList.size())
                LayoutImageList[x][y]->SetSprite(MazeSpriteTypeList[type]);
        }
}

}  // namespace games
