/*
 * Runs the map editor: clicks on a grid of cells change a map held in memory, and numbered files
 * load and store it. Start wires the buttons, spawns the cells and builds the reverse block table,
 * so it has to run before a click can edit. A cell's click carries its board position to the
 * editor's OnClickBlock, where CurrentState decides whether it edits the cell, places a marker or
 * extends PathList. DisplayMap then redraws cells and markers from MapData, which is what gets
 * saved; the images are just a view of it.
 */
#include "games/chase/mazerunner/editor.h"

#include "engine/format.h"
#include "engine/input.h"
#include "engine/log.h"
#include "framework/save_and_load_data.h"
#include "games/chase/mazerunner/looks.h"

namespace games {

using engine::Vector2Int;
using State = MazeRunner_GenerateMapState;

// With no default case, a compiler that checks enum switches can point out a new state left
// without a name; a value outside the enum falls through to the empty string.
const char* ToString(MazeRunner_GenerateMapState state) {
    switch (state) {
        case State::ModifyBlock: return "ModifyBlock";
        case State::SetGoal: return "SetGoal";
        case State::SetPlayer_Red: return "SetPlayer_Red";
        case State::SetPlayer_Blue: return "SetPlayer_Blue";
        case State::SetPath: return "SetPath";
    }
    return "";
}

// ---- one cell ----

void MazeRunner_GenerateBlock::SetData(Vector2Int boardPos, games::MazeRunner_GenerateMap* editor) {
    BoardPosition = boardPos;
    MazeRunner_GenerateMap = editor;
    if (Mark) Mark->SetActive(false);
    // A cell from the pool keeps its listener.
    if (SelfButton && !wired_) {
        // Two listeners would make one click run OnClickBlock twice and, in SetPath mode, record
        // the cell twice.
        SelfButton->OnClick.Add(this, &MazeRunner_GenerateBlock::OnClickBlock);
        wired_ = true;
    }
}

void MazeRunner_GenerateBlock::OnClickBlock() {
    if (MazeRunner_GenerateMap) MazeRunner_GenerateMap->OnClickBlock(BoardPosition);
    if (Mark) Mark->SetActive(true);
}

// ---- the editor ----

void MazeRunner_GenerateMap::Start() {
    struct Command {
        engine::Button* Button;
        void (MazeRunner_GenerateMap::*Run)();
    };
    // Pairs each button with its handler; a button the scene left unset is skipped and the others
    // still work.
    for (const Command& c : {Command{LoadMapButton, &MazeRunner_GenerateMap::LoadMap},
                             Command{InitDefaultMapButton, &MazeRunner_GenerateMap::InitDefaultMap},
                             Command{SaveMapButton, &MazeRunner_GenerateMap::SaveMap},
                             Command{SetGoalButton, &MazeRunner_GenerateMap::SetGoal},
                             Command{SetRedButton, &MazeRunner_GenerateMap::SetPlayerPos_Red},
                             Command{SetBlueButton, &MazeRunner_GenerateMap::SetPlayerPos_Blue},
                             Command{EnablePathModeButton, &MazeRunner_GenerateMap::EnablePathMode},
                             Command{SetPathButton, &MazeRunner_GenerateMap::SetPath}})
        if (c.Button) c.Button->OnClick.Add(this, c.Run);
    engine::Transform* board = BoardContainer ? BoardContainer->transform() : transform();
    for (const auto& column :
         MazeRunner_SpawnCells(BlockPrefab, board, BoardWidth, BoardHeight, Pos_0_0, DistanceBetween2Block)) {
        // The reference is taken afresh for each column, because adding a column may move the
        // earlier ones in memory.
        std::vector<engine::Image*>& images = LayoutImageList.emplace_back();
        for (engine::GameObject* go : column) {
            auto* block = go->GetComponent<MazeRunner_GenerateBlock>();
            if (!block) continue;
            // The column is already in the list but this cell's image is not, so size - 1 is x and
            // images.size() is y: the first cell gets (0, 0), the next (0, 1).
            block->SetData({static_cast<int>(LayoutImageList.size()) - 1, static_cast<int>(images.size())},
                           this);
            images.push_back(block->SelfImage);
        }
    }
    // EditBlock goes from openings to type, SetOpening also from type back to openings, so this
    // table must be filled before the first edit.
    BlockTypeToDirectionDict = MazeRunner_ReverseTable(DirectionToBlockTypeDict);
    if (StateText) StateText->SetText(ToString(CurrentState));
}

void MazeRunner_GenerateMap::Update() {
    struct Key {
        engine::KeyCode Code;
        engine::Toggle* Toggle;
    };
    // Keys flip the same toggles the mouse does, so the two add up: a click on Toggle_Left and
    // then the left arrow leaves it off.
    for (const Key& k : {Key{engine::KeyCode::UpArrow, Toggle_Up}, Key{engine::KeyCode::DownArrow, Toggle_Down},
                         Key{engine::KeyCode::LeftArrow, Toggle_Left},
                         Key{engine::KeyCode::RightArrow, Toggle_Right}})
        if (k.Toggle && engine::Input::GetKeyDown(k.Code)) k.Toggle->SetIsOn(!k.Toggle->IsOn());
}

// The argument completes the log line: "edit" gives "No map to edit: load one or make the default
// map first".
bool MazeRunner_GenerateMap::HasMap(const char* what) const {
    if (!MapData.Empty()) return true;
    engine::Debug::LogError(engine::Format("No map to {0}: load one or make the default map first", what));
    return false;
}

void MazeRunner_GenerateMap::SetState(State state) {
    CurrentState = state;
    if (StateText) StateText->SetText(ToString(state));
}

// Placing the goal or a start takes one click and falls back to ModifyBlock, while SetPath stays
// on so that a route can be clicked cell by cell. A missing map is logged; a cell outside the map
// is ignored silently.
void MazeRunner_GenerateMap::OnClickBlock(Vector2Int boardPos) {
    if (!HasMap("edit") || !MapData.Contains(boardPos)) return;
    switch (CurrentState) {
        case State::ModifyBlock: EditBlock(boardPos); break;
        case State::SetGoal:
            MapData.GoalPos = boardPos;
            SetState(State::ModifyBlock);
            break;
        case State::SetPlayer_Red:
            MapData.StartPos_Red = boardPos;
            SetState(State::ModifyBlock);
            break;
        case State::SetPlayer_Blue:
            MapData.StartPos_Blue = boardPos;
            SetState(State::ModifyBlock);
            break;
        case State::SetPath: PathList.push_back(boardPos); break;
    }
    DisplayMap();
}

// Turns the stored type into openings, changes one and looks the type up again. The side indexes
// members, so their order must match the enum in EditBlock: up X, down Y, left Z, right T. A cell
// of type 2 (up) whose right side opens becomes type 9 (up and right).
void MazeRunner_GenerateMap::SetOpening(Vector2Int cell, int side, bool open) {
    if (!MapData.Contains(cell)) return;  // beyond the border there is nothing to match
    Vect4Int o = BlockTypeToDirectionDict[MapData.BlockAt(cell)];
    int* members[] = {&o.X, &o.Y, &o.Z, &o.T};
    *members[side] = open ? 1 : 0;
    MapData.LayoutData[cell.x][cell.y] = DirectionToBlockTypeDict[o];
}

// Replaces all four openings with the toggles' values, so a side left off is closed, not kept.
// With up and right on, cell (0, 0) becomes type 9, (0, 1) opens down and (1, 0) opens left; (0,
// -1) and (-1, 0) lie off the map and SetOpening skips them.
void MazeRunner_GenerateMap::EditBlock(Vector2Int cell) {
    auto on = [](engine::Toggle* t) { return t && t->IsOn() ? 1 : 0; };
    const Vect4Int o(on(Toggle_Up), on(Toggle_Down), on(Toggle_Left), on(Toggle_Right));
    MapData.LayoutData[cell.x][cell.y] = DirectionToBlockTypeDict[o];
    // The neighbours face the cell the same way: the one below opens up as the cell opens
    // down, and so on.
    enum { Up, Down, Left, Right };
    SetOpening(cell + Vector2Int(0, -1), Up, o.Y);
    SetOpening(cell + Vector2Int(0, 1), Down, o.X);
    SetOpening(cell + Vector2Int(-1, 0), Right, o.Z);
    SetOpening(cell + Vector2Int(1, 0), Left, o.T);
    // The openings were read into o before this, so the reset touches only the next edit, which
    // starts with every side closed.
    for (engine::Toggle* t : {Toggle_Up, Toggle_Down, Toggle_Left, Toggle_Right})
        if (t) t->SetIsOn(false);
}

void MazeRunner_GenerateMap::SetGoal() {
    SetState(State::SetGoal);
}
void MazeRunner_GenerateMap::SetPlayerPos_Red() {
    SetState(State::SetPlayer_Red);
}
void MazeRunner_GenerateMap::SetPlayerPos_Blue() {
    SetState(State::SetPlayer_Blue);
}

// Clears the recording both on entering and on leaving the mode, so SetPath must be pressed before
// leaving or the clicked cells are lost.
void MazeRunner_GenerateMap::EnablePathMode() {
    PathList.clear();
    SetState(CurrentState == State::SetPath ? State::ModifyBlock : State::SetPath);
}

void MazeRunner_GenerateMap::SetPath() {
    if (!HasMap("store a route in")) return;
    // Without a drop-down the option is -1, which is then logged as a number.
    const int option = PathTypeDropDown ? PathTypeDropDown->GetValue() : -1;
    // The route keeps its own copy: recording the next path leaves it as it is.
    if (MazeRunner_Route* route = MapData.RouteOfOption(option)) *route = PathList;
    const bool named = PathTypeDropDown && option >= 0 && option < static_cast<int>(PathTypeDropDown->Options.size());
    engine::Debug::LogError(named ? PathTypeDropDown->Options[static_cast<size_t>(option)] : std::to_string(option));
    // Saves under the number in MapNoInput; if that is not valid, the route stays in MapData but
    // no file is written.
    SaveMap();
}

void MazeRunner_GenerateMap::SaveMap() {
    if (!HasMap("save")) return;
    const std::string input = MapNoInput ? MapNoInput->GetText() : "";
    const std::optional<int> n = MazeRunner_MapNumber(input);
    if (!n) {
        engine::Debug::LogError("SAVE MAP refused: a map's name is a whole number of 0 or more, not '" + input + "'");
        return;
    }
    // The path is built from the parsed number, not from the typed text.
    const std::string name = std::to_string(*n);
    // The JSON is made now, so later edits do not change this save. The callback runs after this
    // method has returned, so it holds its own copy of the name and does not touch the editor.
    framework::SaveAndLoadData::SaveDataToResource(
        SavePathPrefix + name, MazeRunner_MapToJson(MapData), [name](bool ok, const std::string& error) {
            if (ok)
                engine::Debug::LogError("SAVE MAP " + name + ", STOP => REFRESH => PLAY AGAIN");
            else
                engine::Debug::LogError("SAVE MAP " + name + " FAILED: " + error);
        });
}

void MazeRunner_GenerateMap::LoadMap() {
    const std::string input = MapNoInput ? MapNoInput->GetText() : "";
    const std::optional<int> n = MazeRunner_MapNumber(input);
    if (!n) {
        engine::Debug::LogError("LOAD MAP refused: a map's name is a whole number of 0 or more, not '" + input + "'");
        return;
    }
    // A missing or unusable file leaves the map being edited as it is (logged).
    std::optional<MazeRunner_MapData> map = MazeRunner_LoadMap(*n, BoardWidth, BoardHeight);
    if (!map) return;
    // Replaces the whole map, dropping unsaved edits; PathList and the current mode stay as they
    // are.
    MapData = std::move(*map);
    DisplayMap();
}

void MazeRunner_GenerateMap::InitDefaultMap() {
    MazeRunner_MapData map;
    // Type 14 is the cell with no openings, the one EditBlock stores when all toggles are off.
    map.LayoutData.assign(static_cast<size_t>(BoardWidth), std::vector<int>(static_cast<size_t>(BoardHeight), 14));
    // Integer division picks the lower middle cell on even sizes: 12 by 16 gives (5, 7).
    map.GoalPos = {(BoardWidth - 1) / 2, (BoardHeight - 1) / 2};
    map.StartPos_Red = {0, 0};
    map.StartPos_Blue = {BoardWidth - 1, BoardHeight - 1};
    MapData = std::move(map);
    DisplayMap();
}

// Must use the same formula as MazeRunner_SpawnCells, or the markers drift off their cells.
engine::Vector3 MazeRunner_GenerateMap::LocalPosition(Vector2Int cell) const {
    return {Pos_0_0.x + DistanceBetween2Block * static_cast<float>(cell.x),
            Pos_0_0.y + DistanceBetween2Block * static_cast<float>(cell.y), 0};
}

void MazeRunner_GenerateMap::DisplayMap() {
    if (MapData.Empty()) return;
    for (size_t x = 0; x < LayoutImageList.size() && x < MapData.LayoutData.size(); ++x)
        for (size_t y = 0; y < LayoutImageList[x].size() && y < MapData.LayoutData[x].size(); ++y) {
            // The cast turns a negative type into a huge number, so the one size check below
            // rejects both ends and the cell keeps its old sprite.
            const size_t type = static_cast<size_t>(MapData.LayoutData[x][y]);
            if (LayoutImageList[x][y] && type < MazeSpriteTypeList.size())
                LayoutImageList[x][y]->SetSprite(MazeSpriteTypeList[type]);
        }
    struct Marker {
        engine::GameObject* Object;
        Vector2Int Cell;
    };
    for (const Marker& m :
         {Marker{RedPlayer, MapData.StartPos_Red}, Marker{BluePlayer, MapData.StartPos_Blue}, Marker{Goal, MapData.GoalPos}}) {
        if (!m.Object) continue;
        m.Object->transform()->SetLocalPosition(LocalPosition(m.Cell));
        m.Object->SetActive(true);
    }
}

}  // namespace games
