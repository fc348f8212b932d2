/*
 * Puts a randomly chosen map on show for each round and tells the runners which steps its walls
 * permit. Two events drive it: the countdown builds the picture grid once and draws a maze, while
 * a new turn only picks and redraws. Both go through LoadMap, which replaces MapData and hands it
 * to the bot, and then DisplayMap, which sets pictures, runners and goal from it. Move tests read
 * the same MapData, so they agree with the maze on show.
 */
#include "games/chase/mazerunner/maze_board.h"

#include <cstdlib>

#include "engine/log.h"
#include "engine/random.h"
#include "framework/custom_event_manager.h"
#include "games/chase/mazerunner/game_manager.h"
#include "games/chase/mazerunner/looks.h"
#include "games/chase/mazerunner/runners.h"

namespace games {

using engine::Vector2Int;

// Move tests depend on the reverse table filled here: until then the lookup finds no type and
// CanMoveToNextBlock refuses the step.
void MazeRunner_MazeBoard::Start() {
    if (auto* hub = framework::Hub()) subs_.Add(hub->OnStartCountdown, this, &MazeRunner_MazeBoard::CreateMaze);
    if (auto* gm = MazeRunner_GameManager::Instance())
        subs_.Add(gm->OnNewTurn, this, &MazeRunner_MazeBoard::OnNewTurn);
    BlockTypeToDirectionDict = MazeRunner_ReverseTable(DirectionToBlockTypeDict);
}

// With the default pitch of 64, cell (2, 3) lies at Pos_0_0 plus (128, 192).
engine::Vector3 MazeRunner_MazeBoard::BlockPosition(Vector2Int cell) const {
    return {Pos_0_0.x + DistanceBetween2Block * static_cast<float>(cell.x),
            Pos_0_0.y + DistanceBetween2Block * static_cast<float>(cell.y), 0};
}

bool MazeRunner_MazeBoard::LoadMap() {
    auto* gm = MazeRunner_GameManager::Instance();
    if (!gm || gm->MaxMapNo <= 0) return false;
    // An unreadable map keeps an empty slot, so index and map number stay equal and the list is
    // not read again.
    if (maps_.empty())
        for (int n = 0; n < gm->MaxMapNo; ++n) maps_.push_back(MazeRunner_LoadMap(n, gm->BoardWidth, gm->BoardHeight));
    const int count = static_cast<int>(maps_.size());
    const int first = engine::Random::Range(0, count);
    // An unreadable map is passed over (it has logged why) for the next number.
    for (int i = 0; i < count; ++i) {
        // Wraps past the end: with 29 maps and first at 27, the tries run 27, 28, 0, 1 and so on.
        const int n = (first + i) % count;
        if (!maps_[static_cast<size_t>(n)]) continue;
        // Copied into the same lists each round, so a round allocates nothing once they
        // have grown.
        MapData = *maps_[static_cast<size_t>(n)];
        MapNo = n;
        if (BlueBot) BlueBot->SetData(MapData);
        return true;
    }
    engine::Debug::LogError("MazeRunner: no map could be read; the board keeps what it shows");
    return false;
}

void MazeRunner_MazeBoard::CreateMaze() {
    auto* gm = MazeRunner_GameManager::Instance();
    if (!gm) return;
    const int w = gm->BoardWidth, h = gm->BoardHeight;
    // One grid for the scene: a second countdown draws on the same pictures.
    if (BlockArray.empty()) {
        BlockArray.assign(static_cast<size_t>(w), std::vector<engine::Image*>(static_cast<size_t>(h), nullptr));
        LoadMap();
        for (const auto& column :
             MazeRunner_SpawnCells(BlockPrefab, transform(), w, h, Pos_0_0, DistanceBetween2Block)) {
            std::vector<engine::Image*>& images = LayoutImageList.emplace_back();
            for (engine::GameObject* go : column) images.push_back(go->GetComponent<engine::Image>());
        }
        for (size_t x = 0; x < LayoutImageList.size() && x < BlockArray.size(); ++x)
            for (size_t y = 0; y < LayoutImageList[x].size() && y < BlockArray[x].size(); ++y)
                BlockArray[x][y] = LayoutImageList[x][y];
    } else {
        LoadMap();
    }
    // A failed LoadMap leaves MapData as it was, so this redraws the former maze, or does nothing
    // before the first map.
    DisplayMap();
}

void MazeRunner_MazeBoard::OnNewTurn() {
    LoadMap();
    DisplayMap();
}

void MazeRunner_MazeBoard::DisplayMap() {
    if (MapData.Empty()) return;
    for (int x = 0; x < MapData.Width() && x < static_cast<int>(BlockArray.size()); ++x)
        for (int y = 0; y < MapData.Height() && y < static_cast<int>(BlockArray[x].size()); ++y) {
            engine::Image* image = BlockArray[x][y];
            // A negative type would turn into a huge size_t and fail the bound below, leaving the
            // picture alone.
            const size_t type = static_cast<size_t>(MapData.LayoutData[x][y]);
            if (image && type < MazeSpriteTypeList.size()) image->SetSprite(MazeSpriteTypeList[type]);
        }
    struct Start {
        MazeRunner_Player* Runner;
        Vector2Int Cell;
    };
    for (const Start& s : {Start{Red, MapData.StartPos_Red}, Start{Blue, MapData.StartPos_Blue}}) {
        if (!s.Runner) continue;
        s.Runner->transform()->SetLocalPosition(BlockPosition(s.Cell));
        s.Runner->IsEndTurn = false;
        s.Runner->LocationInMatrix = s.Cell;
    }
    if (Goal) {
        Goal->transform()->SetLocalPosition(BlockPosition(MapData.GoalPos));
        Goal->SetActive(true);
    }
}

bool MazeRunner_MazeBoard::CanMoveToNextBlock(Vector2Int currentMatrixPos, Vector2Int moveDirection) const {
    // One axis by one cell: (0, 0), (1, 1) and (2, 0) sum to 0, 2 and 2 and are refused.
    if (std::abs(moveDirection.x) + std::abs(moveDirection.y) != 1) return false;
    if (!MapData.Contains(currentMatrixPos) || !MapData.Contains(currentMatrixPos + moveDirection))
        return false;
    // Only the cell being left is asked. A wall on the neighbour's side would not stop the step,
    // so a map needs its openings in matching pairs.
    auto it = BlockTypeToDirectionDict.find(MapData.BlockAt(currentMatrixPos));
    return it != BlockTypeToDirectionDict.end() && MazeRunner_Opens(it->second, moveDirection);
}

}  // namespace games
