#pragma once
// Test support for the maze race: the scene opened as from the home list with its maps
// read from a scratch assets folder (a small map of the test's own, or broken ones), the
// players' thumbs on their sticks, and the pieces read back as cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "framework/testing/scratch_assets.h"
#include "games/chase/mazerunner/game_manager.h"
#include "games/chase/mazerunner/maze_board.h"
#include "games/chase/mazerunner/maze_map.h"
#include "games/chase/mazerunner/runners.h"
#include "games/chase/mazerunner/scene.h"
#include "games/common/testing/two_player_app.h"

namespace games::testing {

using engine::Vector2Int;

// A 12 by 16 map closed everywhere but for the passages opened on it.
class MapMaker {
  public:
    MapMaker() {
        Map.LayoutData.assign(12, std::vector<int>(16, 14));
        table_ = MazeRunner_ReverseTable(MazeRunner_BlockTable());
    }
    // Opens the way between two neighbouring cells, both sides.
    MapMaker& Open(Vector2Int a, Vector2Int b) {
        Set(a, b - a);
        Set(b, a - b);
        return *this;
    }
    // Opens every step of a walk of neighbouring cells.
    MapMaker& Walk(const std::vector<Vector2Int>& cells) {
        for (size_t i = 1; i < cells.size(); ++i) Open(cells[i - 1], cells[i]);
        return *this;
    }
    MazeRunner_MapData Map;

  private:
    void Set(Vector2Int c, Vector2Int d) {
        Vect4Int o = table_[Map.LayoutData[c.x][c.y]];
        if (d == Vector2Int(0, 1)) o.X = 1;
        if (d == Vector2Int(0, -1)) o.Y = 1;
        if (d == Vector2Int(-1, 0)) o.Z = 1;
        if (d == Vector2Int(1, 0)) o.T = 1;
        Map.LayoutData[c.x][c.y] = MazeRunner_BlockTable().at(o);
    }
    MazeRunner_BlockTypeToDirection table_;
};

// The cells from `a` to `b` along a row or a column, both ends included.
inline std::vector<Vector2Int> Line(Vector2Int a, Vector2Int b) {
    std::vector<Vector2Int> out{a};
    const Vector2Int d{(b.x > a.x) - (b.x < a.x), (b.y > a.y) - (b.y < a.y)};
    while (!(out.back() == b)) out.push_back(out.back() + d);
    return out;
}

// The test map: column 2 open from bottom to top, red starting at (2, 0), blue at
// (2, 15), the goal at (2, 7); a dead end (1, 0) left of red's start and a branch
// (3, 3)-(4, 3) to the right. The bot's routes walk column 2 down to the goal (9 cells).
inline MazeRunner_MapData CorridorMap() {
    MapMaker m;
    m.Walk(Line({2, 0}, {2, 15})).Open({2, 0}, {1, 0}).Walk({{2, 3}, {3, 3}, {4, 3}});
    MazeRunner_MapData& map = m.Map;
    map.StartPos_Red = {2, 0};
    map.StartPos_Blue = {2, 15};
    map.GoalPos = {2, 7};
    const MazeRunner_Route down = Line({2, 15}, {2, 7});
    for (int option = 0; option <= 8; ++option) *map.RouteOfOption(option) = down;
    return map;
}

class MazeField {
  public:
    // The scene with these maps as numbers 0, 1, ... (every one of them drawn).
    explicit MazeField(const std::vector<MazeRunner_MapData>& maps = {CorridorMap()}, uint64_t seed = 1)
        : App(kMazeRunnerScene, RegisterMazeRunnerScene, seed), Assets(App.DataDir()) {
        for (size_t n = 0; n < maps.size(); ++n) WriteMap(static_cast<int>(n), MazeRunner_MapToJson(maps[n]));
        Manager = MazeRunner_GameManager::Instance();
        Manager->MaxMapNo = static_cast<int>(maps.size());
        Board = engine::FindObjectOfType<MazeRunner_MazeBoard>();
        Red = Board->Red;
        Blue = Board->Blue;
        Bot = Board->BlueBot;
    }
    void WriteMap(int n, const std::string& text) { Assets.Write(MazeRunner_MapPath(n) + ".txt", text); }

    // A thumb lands on a side's stick and drags one way (held until Let go).
    void Push(bool red, Vector2Int way) {
        const int finger = red ? 1 : 2;
        const engine::Vector2 rest(0, red ? -kMazeRunnerStickY : kMazeRunnerStickY);
        if (!down_[red]) {
            App.Touch(finger).DownWorld(rest);
            App.Step();
            down_[red] = true;
        }
        App.Touch(finger).MoveToWorld(rest + engine::Vector2(way) * 0.4f);
        App.Step();
    }
    void LetGo(bool red) {
        if (!down_[red]) return;
        App.Touch(red ? 1 : 2).Up();
        App.Step();
        down_[red] = false;
    }
    // Steps until the runner stands still (no step under way), at most `seconds`.
    void Settle(MazeRunner_Player* p, double seconds = 3) {
        App.StepUntil([p] { return !p->CurrentMoveTween.IsActive(); }, seconds);
    }
    Vector2Int CellOf(const engine::Component* piece) const {
        return Manager->CellAt(piece->transform()->LocalPosition());
    }

    TwoPlayerGameApp App;
    framework::testing::ScratchAssets Assets;
    MazeRunner_GameManager* Manager = nullptr;
    MazeRunner_MazeBoard* Board = nullptr;
    MazeRunner_Player* Red = nullptr;
    MazeRunner_Player* Blue = nullptr;
    MazeRunner_Bot* Bot = nullptr;

  private:
    bool down_[2] = {false, false};
};

}  // namespace games::testing
