#pragma once
// MazeRunner's maps: the openings of a cell, the sixteen block types that name them, one
// map (its layout, goal, two starts and the bot's nine routes), and its text form, read
// by the game, by the how-to-play panel's maze and by the map editor, and written by the
// editor.
//
// A map's text is one JSON object with, in this order, "LayoutData" (one array per
// column, left to right, each holding that column's block types from the bottom up),
// "GoalPos", "StartPos_Blue", "StartPos_Red" (cells {"x": .., "y": ..}) and the routes
// "Solution_Hard", "Solution_Normal_0".."_2", "Solution_Easy_0".."_4" (arrays of cells).
// Unknown members, and members of a cell other than "x" and "y", are ignored.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math.h"

namespace games {

// The openings of a cell, built from (up, down, left, right): 1 open, 0 a wall.
struct Vect4Int {
    int X = 0;  // up
    int Y = 0;  // down
    int Z = 0;  // left
    int T = 0;  // right
    constexpr Vect4Int() = default;
    constexpr Vect4Int(int up, int down, int left, int right) : X(up), Y(down), Z(left), T(right) {}
    bool operator==(const Vect4Int&) const = default;
    // 17, then times 23 plus each member in turn, in wrapping 32-bit arithmetic.
    int32_t GetHashCode() const;
};

struct Vect4IntHash {
    size_t operator()(const Vect4Int& v) const { return static_cast<uint32_t>(v.GetHashCode()); }
};

using MazeRunner_DirectionToBlockType = std::unordered_map<Vect4Int, int, Vect4IntHash>;
using MazeRunner_BlockTypeToDirection = std::map<int, Vect4Int>;

// The sixteen block types by their openings (type 14 is closed on every side, type 15
// open on every side).
const MazeRunner_DirectionToBlockType& MazeRunner_BlockTable();
// The reverse of a table: every (type, openings) pair of `table`.
MazeRunner_BlockTypeToDirection MazeRunner_ReverseTable(const MazeRunner_DirectionToBlockType& table);
// Whether openings `o` let a runner out by `d`, one of (±1, 0) and (0, ±1).
bool MazeRunner_Opens(const Vect4Int& o, engine::Vector2Int d);

using MazeRunner_Route = std::vector<engine::Vector2Int>;

struct MazeRunner_MapData {
    std::vector<std::vector<int>> LayoutData;  // [x][y]: the block type of cell (x, y)
    engine::Vector2Int GoalPos, StartPos_Blue, StartPos_Red;
    MazeRunner_Route Solution_Hard;
    MazeRunner_Route Solution_Normal_0, Solution_Normal_1, Solution_Normal_2;
    MazeRunner_Route Solution_Easy_0, Solution_Easy_1, Solution_Easy_2, Solution_Easy_3,
        Solution_Easy_4;

    bool Empty() const { return LayoutData.empty(); }
    int Width() const { return static_cast<int>(LayoutData.size()); }
    int Height() const { return LayoutData.empty() ? 0 : static_cast<int>(LayoutData[0].size()); }
    bool Contains(engine::Vector2Int c) const {
        return c.x >= 0 && c.y >= 0 && c.x < Width() && c.y < Height();
    }
    int BlockAt(engine::Vector2Int c) const { return LayoutData[c.x][c.y]; }
    // The routes in the editor's drop-down order: 0..4 Easy, 5..7 Normal, 8 Hard; null
    // for any other option.
    MazeRunner_Route* RouteOfOption(int option);
    const MazeRunner_Route* RouteOfOption(int option) const;
};

// The resource path of map `n`: "42. MapData/Map_{n}".
std::string MazeRunner_MapPath(int n);

// The map in `text`, or nullopt with `error` set: not JSON, a member missing or of the
// wrong kind, a layout that is not `width` columns of `height` cells, a block type
// outside 0..15, or a goal, start or route cell outside the grid. A route that is absent
// counts as empty.
std::optional<MazeRunner_MapData> MazeRunner_ParseMap(std::string_view text, int width, int height,
                                                      std::string* error = nullptr);

// The map as indented JSON, members in the file's order.
std::string MazeRunner_MapToJson(const MazeRunner_MapData& map);

// Map `n` from the shipped text assets for a grid of `width` by `height`; a missing,
// empty or malformed one gives nullopt after one log line naming it and the reason.
std::optional<MazeRunner_MapData> MazeRunner_LoadMap(int n, int width, int height);

// The map `n` names when `text` is a whole number of at least 0 written in digits alone
// (nothing else may become part of a file's name).
std::optional<int> MazeRunner_MapNumber(std::string_view text);

// The shortest way from `from` to `to` through the map's openings, both ends included
// (just `from` when they are the same), or empty when there is none. Cells in `avoid`
// are not passed through (an end may be one).
MazeRunner_Route MazeRunner_FindRoute(const MazeRunner_MapData& map, engine::Vector2Int from,
                                      engine::Vector2Int to,
                                      const std::vector<engine::Vector2Int>& avoid = {});

}  // namespace games
