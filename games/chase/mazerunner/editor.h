#pragma once
// The developers' map editor, a scene of its own: a grid of clickable cells whose
// openings are set with four toggles (or the arrow keys), the goal and both starts placed
// by a click, the bot's routes recorded cell by cell, and numbered map files loaded and
// saved.
//
// Map names are whole numbers alone, so raw input never becomes a path; editing waits
// for a map (loaded or made); saves go through the one background writer, in order, and
// "SAVE MAP" is logged once the file is on disk (or why it is not).
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "games/chase/mazerunner/maze_map.h"

namespace games {

enum class MazeRunner_GenerateMapState { ModifyBlock = 0, SetGoal = 1, SetPlayer_Red = 2, SetPlayer_Blue = 3, SetPath = 4 };
const char* ToString(MazeRunner_GenerateMapState state);

class MazeRunner_GenerateMap;

// One clickable cell of the editor.
class MazeRunner_GenerateBlock : public engine::Component {
  public:
    engine::Button* SelfButton = nullptr;
    engine::GameObject* Mark = nullptr;  // shown once the cell was clicked
    engine::Image* SelfImage = nullptr;
    games::MazeRunner_GenerateMap* MazeRunner_GenerateMap = nullptr;
    engine::Vector2Int BoardPosition;

    void SetData(engine::Vector2Int boardPos, games::MazeRunner_GenerateMap* editor);
    void OnClickBlock();

  private:
    bool wired_ = false;
};

class MazeRunner_GenerateMap : public engine::Component {
  public:
    engine::Button *LoadMapButton = nullptr, *SaveMapButton = nullptr, *InitDefaultMapButton = nullptr,
                   *SetGoalButton = nullptr, *SetRedButton = nullptr, *SetBlueButton = nullptr,
                   *EnablePathModeButton = nullptr, *SetPathButton = nullptr;
    engine::InputField* MapNoInput = nullptr;
    engine::Text* StateText = nullptr;
    engine::Toggle *Toggle_Up = nullptr, *Toggle_Down = nullptr, *Toggle_Left = nullptr, *Toggle_Right = nullptr;
    engine::Dropdown* PathTypeDropDown = nullptr;  // options 0..8 (see SetPath)
    std::vector<engine::SpritePtr> MazeSpriteTypeList;
    engine::GameObject *RedPlayer = nullptr, *BluePlayer = nullptr, *Goal = nullptr;
    engine::Prefab BlockPrefab;  // a cell with its MazeRunner_GenerateBlock
    engine::GameObject* BoardContainer = nullptr;
    int BoardWidth = 12, BoardHeight = 12;
    engine::Vector2 Pos_0_0;
    float DistanceBetween2Block = 64;
    std::vector<std::vector<engine::Image*>> LayoutImageList;
    MazeRunner_MapData MapData;  // empty until a map is loaded or made
    MazeRunner_GenerateMapState CurrentState = MazeRunner_GenerateMapState::ModifyBlock;
    MazeRunner_DirectionToBlockType DirectionToBlockTypeDict = MazeRunner_BlockTable();
    MazeRunner_BlockTypeToDirection BlockTypeToDirectionDict;
    MazeRunner_Route PathList;  // the route being recorded
    // Where saves go, before the map's number (the assets folder is the one the game
    // reads its maps from).
    std::string SavePathPrefix = "/42. MapData/Map_";

    void LoadMap();
    void InitDefaultMap();
    void SaveMap();
    void SetGoal();
    void SetPlayerPos_Red();
    void SetPlayerPos_Blue();
    void EnablePathMode();
    void SetPath();
    void OnClickBlock(engine::Vector2Int boardPos);
    void DisplayMap();

    void Start() override;
    void Update() override;

  private:
    void SetState(MazeRunner_GenerateMapState state);
    void EditBlock(engine::Vector2Int cell);
    // Sets one opening of a cell in the grid, keeping its other three.
    void SetOpening(engine::Vector2Int cell, int side, bool open);
    bool HasMap(const char* what) const;
    engine::Vector3 LocalPosition(engine::Vector2Int cell) const;
};

}  // namespace games
