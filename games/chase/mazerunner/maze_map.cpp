/*
 * Turns map text into a checked MazeRunner_MapData and back, and finds shortest ways through the
 * result. Loading fetches the text by map number and passes it to the parser, which either returns
 * a map with its cells, starts, goal and routes in range or gives a reason and no map. One table
 * ties a cell's openings to its block type; its reverse lets the wall test and the route search
 * read walls from the stored types. Parser and writer share one list of route members, so both
 * cover the same names.
 */
#include "games/chase/mazerunner/maze_map.h"

#include <algorithm>
#include <charconv>
#include <deque>

#include "engine/format.h"
#include "engine/json.h"
#include "engine/log.h"
#include "framework/save_and_load_data.h"

namespace games {

using engine::Json;
using engine::JsonUtil;
using engine::Vector2Int;

// Works in unsigned arithmetic, where overflow wraps, since signed overflow would be undefined.
// For (1, 0, 1, 1) h runs 17, 392, 9016, 207369, 4769488.
int32_t Vect4Int::GetHashCode() const {
    uint32_t h = 17;
    for (int v : {X, Y, Z, T}) h = h * 23u + static_cast<uint32_t>(v);
    return static_cast<int32_t>(h);
}

// The sixteen combinations of four openings each appear once with a type of their own, so the
// table can be reversed without loss. It is built on the first call and shared by reference
// afterwards.
const MazeRunner_DirectionToBlockType& MazeRunner_BlockTable() {
    // (up, down, left, right) of each type.
    static const MazeRunner_DirectionToBlockType table = {
        {{0, 1, 0, 0}, 0},  {{0, 0, 0, 1}, 1},  {{1, 0, 0, 0}, 2},  {{0, 0, 1, 0}, 3},
        {{1, 1, 0, 0}, 4},  {{0, 0, 1, 1}, 5},  {{1, 0, 1, 0}, 6},  {{0, 1, 1, 0}, 7},
        {{0, 1, 0, 1}, 8},  {{1, 0, 0, 1}, 9},  {{1, 0, 1, 1}, 10}, {{1, 1, 1, 0}, 11},
        {{0, 1, 1, 1}, 12}, {{1, 1, 0, 1}, 13}, {{0, 0, 0, 0}, 14}, {{1, 1, 1, 1}, 15},
    };
    return table;
}

// Were two openings to share a type, the later one visited would overwrite the earlier.
MazeRunner_BlockTypeToDirection MazeRunner_ReverseTable(const MazeRunner_DirectionToBlockType& table) {
    MazeRunner_BlockTypeToDirection reverse;
    for (const auto& [openings, type] : table) reverse[type] = openings;
    return reverse;
}

// Up is +y and right is +x. A step that is not one cell along one axis, such as (0, 0) or (1, 1),
// matches no case and counts as closed.
bool MazeRunner_Opens(const Vect4Int& o, Vector2Int d) {
    if (d == Vector2Int(-1, 0)) return o.Z == 1;
    if (d == Vector2Int(1, 0)) return o.T == 1;
    if (d == Vector2Int(0, -1)) return o.Y == 1;
    if (d == Vector2Int(0, 1)) return o.X == 1;
    return false;
}

// Reuses the const overload so the option numbers stand in one place. Casting const away is sound
// because this overload runs only on a non-const map.
MazeRunner_Route* MazeRunner_MapData::RouteOfOption(int option) {
    return const_cast<MazeRunner_Route*>(std::as_const(*this).RouteOfOption(option));
}

const MazeRunner_Route* MazeRunner_MapData::RouteOfOption(int option) const {
    switch (option) {
        case 0: return &Solution_Easy_0;
        case 1: return &Solution_Easy_1;
        case 2: return &Solution_Easy_2;
        case 3: return &Solution_Easy_3;
        case 4: return &Solution_Easy_4;
        case 5: return &Solution_Normal_0;
        case 6: return &Solution_Normal_1;
        case 7: return &Solution_Normal_2;
        case 8: return &Solution_Hard;
        // Callers with an option from outside must check for null; the loops over kRoutes here
        // dereference the result directly, so the options listed there must stay within 0 to 8.
        default: return nullptr;
    }
}

std::string MazeRunner_MapPath(int n) {
    return "42. MapData/Map_" + std::to_string(n);
}

namespace {

// The members that hold routes, in the file's order, with the option each one is.
struct RouteMember {
    const char* Name;
    int Option;
};
// The writer emits routes in this order, so reordering the entries changes the text and breaks the
// exact comparison with the shipped maps.
constexpr RouteMember kRoutes[] = {
    {"Solution_Hard", 8},     {"Solution_Normal_0", 5}, {"Solution_Normal_1", 6},
    {"Solution_Normal_2", 7}, {"Solution_Easy_0", 0},   {"Solution_Easy_1", 1},
    {"Solution_Easy_2", 2},   {"Solution_Easy_3", 3},   {"Solution_Easy_4", 4},
};

// Returns false so that a bool reader can report and leave in one statement; a caller that wants
// no reason passes null.
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

bool ReadCell(const Json& j, const std::string& what, Vector2Int& out, std::string* error) {
    if (!j.is_object()) return Fail(error, what + " is not a cell");
    // An absent coordinate becomes a null Json, which fails to convert just as a fraction does, so
    // one message serves both. The output is written only when both numbers are good.
    auto x = JsonUtil::Convert<int>(j.contains("x") ? j["x"] : Json());
    auto y = JsonUtil::Convert<int>(j.contains("y") ? j["y"] : Json());
    if (!x || !y) return Fail(error, what + " needs whole numbers \"x\" and \"y\"");
    out = {*x, *y};
    return true;
}

bool InGrid(Vector2Int c, int width, int height) {
    return c.x >= 0 && c.y >= 0 && c.x < width && c.y < height;
}

}  // namespace

// Checks run from the outside in, and the first failure returns nullopt, so the half-filled local
// map is dropped. Members not looked up by name are ignored. Routes are checked for range only,
// not for whether their steps pass through openings.
std::optional<MazeRunner_MapData> MazeRunner_ParseMap(std::string_view text, int width, int height,
                                                      std::string* error) {
    engine::JsonLimits limits;
    limits.MaxBytes = 1u << 20;  // a map is a few kilobytes
    limits.MaxDepth = 8;
    std::string why;
    std::optional<Json> parsed = JsonUtil::TryParse(text, &why, limits);
    if (!parsed) {
        Fail(error, "not JSON: " + why);
        return std::nullopt;
    }
    const Json& j = *parsed;
    if (!j.is_object()) {
        Fail(error, "not a JSON object");
        return std::nullopt;
    }
    MazeRunner_MapData map;
    auto layout = j.find("LayoutData");
    if (layout == j.end() || !layout->is_array()) {
        Fail(error, "no \"LayoutData\" array");
        return std::nullopt;
    }
    // The outer list is columns and the inner one rows, so cells are addressed as [x][y]; a 12 by
    // 16 board needs 12 lists of 16.
    if (static_cast<int>(layout->size()) != width) {
        Fail(error, engine::Format("\"LayoutData\" has {0} columns, the board {1}", layout->size(), width));
        return std::nullopt;
    }
    map.LayoutData.reserve(static_cast<size_t>(width));
    for (size_t x = 0; x < layout->size(); ++x) {
        const Json& column = (*layout)[x];
        if (!column.is_array() || static_cast<int>(column.size()) != height) {
            Fail(error, engine::Format("column {0} of \"LayoutData\" is not {1} cells", x, height));
            return std::nullopt;
        }
        std::vector<int>& cells = map.LayoutData.emplace_back();
        cells.reserve(static_cast<size_t>(height));
        for (size_t y = 0; y < column.size(); ++y) {
            auto type = JsonUtil::Convert<int>(column[y]);
            // This range lets the route search look up a cell's type with at(), which throws on a
            // key the table lacks.
            if (!type || *type < 0 || *type > 15) {
                Fail(error, engine::Format("cell ({0}, {1}) has no block type 0 to 15", x, y));
                return std::nullopt;
            }
            cells.push_back(*type);
        }
    }
    struct Place {
        const char* Name;
        Vector2Int* Into;
    };
    for (const Place& p : {Place{"GoalPos", &map.GoalPos}, Place{"StartPos_Blue", &map.StartPos_Blue},
                           Place{"StartPos_Red", &map.StartPos_Red}}) {
        auto it = j.find(p.Name);
        if (it == j.end()) {
            Fail(error, std::string("no \"") + p.Name + "\"");
            return std::nullopt;
        }
        if (!ReadCell(*it, std::string("\"") + p.Name + "\"", *p.Into, error)) return std::nullopt;
        if (!InGrid(*p.Into, width, height)) {
            Fail(error, std::string("\"") + p.Name + "\" lies outside the board");
            return std::nullopt;
        }
    }
    for (const RouteMember& r : kRoutes) {
        auto it = j.find(r.Name);
        // Routes are optional: an absent one stays empty, whereas a missing goal or start refuses
        // the map.
        if (it == j.end()) continue;
        if (!it->is_array()) {
            Fail(error, std::string("\"") + r.Name + "\" is not a list of cells");
            return std::nullopt;
        }
        MazeRunner_Route& route = *map.RouteOfOption(r.Option);
        route.reserve(it->size());
        for (const Json& c : *it) {
            Vector2Int cell;
            if (!ReadCell(c, std::string("a cell of \"") + r.Name + "\"", cell, error)) return std::nullopt;
            if (!InGrid(cell, width, height)) {
                Fail(error, std::string("a cell of \"") + r.Name + "\" lies outside the board");
                return std::nullopt;
            }
            route.push_back(cell);
        }
    }
    return map;
}

// Both the order of members and the white space matter, as a shipped map has to come out character
// for character the same.
std::string MazeRunner_MapToJson(const MazeRunner_MapData& map) {
    // Indented, with one column of the layout a line and eight cells of a route a line,
    // so a map reads (and compares) line by line; the shipped maps are written alike.
    auto cell = [](Vector2Int c) { return engine::Format("{{\"x\": {0}, \"y\": {1}}}", c.x, c.y); };
    std::string out = "{\n    \"LayoutData\": [";
    for (size_t x = 0; x < map.LayoutData.size(); ++x) {
        out += x ? ",\n        [" : "\n        [";
        for (size_t y = 0; y < map.LayoutData[x].size(); ++y)
            out += (y ? ", " : "") + std::to_string(map.LayoutData[x][y]);
        out += "]";
    }
    out += map.LayoutData.empty() ? "]" : "\n    ]";
    out += ",\n    \"GoalPos\": " + cell(map.GoalPos);
    out += ",\n    \"StartPos_Blue\": " + cell(map.StartPos_Blue);
    out += ",\n    \"StartPos_Red\": " + cell(map.StartPos_Red);
    for (const RouteMember& r : kRoutes) {
        const MazeRunner_Route& route = *map.RouteOfOption(r.Option);
        out += ",\n    \"" + std::string(r.Name) + "\": [";
        // Breaks the line before cells 0, 8, 16 and so on. Ten cells give a line of eight and a
        // line of two, with the comma ending the first line.
        for (size_t i = 0; i < route.size(); ++i)
            out += (i == 0 ? "\n        " : i % 8 == 0 ? ",\n        " : ", ") + cell(route[i]);
        out += route.empty() ? "]" : "\n    ]";
    }
    return out + "\n}\n";
}

std::optional<MazeRunner_MapData> MazeRunner_LoadMap(int n, int width, int height) {
    const std::string path = MazeRunner_MapPath(n);
    // A missing asset is logged by the loader itself.
    const std::string text = framework::SaveAndLoadData::LoadDataFromResource(path);
    // Empty text stands for a failed load, so an asset that exists but holds nothing is reported
    // the same way.
    if (text.empty()) {
        engine::Debug::LogError("MazeRunner: no map in " + path);
        return std::nullopt;
    }
    std::string why;
    std::optional<MazeRunner_MapData> map = MazeRunner_ParseMap(text, width, height, &why);
    if (!map) engine::Debug::LogError("MazeRunner: map " + path + " is unusable: " + why);
    return map;
}

std::optional<int> MazeRunner_MapNumber(std::string_view text) {
    // Nine digits reach at most 999999999, which fits a 32-bit int, so the conversion below cannot
    // overflow and its result needs no check.
    if (text.empty() || text.size() > 9) return std::nullopt;
    // from_chars alone would accept a minus sign and stop quietly at the first stray character,
    // reading "3a" as 3.
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int n = 0;
    std::from_chars(text.data(), text.data() + text.size(), n);
    return n;
}

// Breadth-first search: cells are visited in order of distance, so the first way to reach the goal
// is a shortest one. Among equally short ways the order of kSteps decides. The route includes both
// ends, is the single cell when they coincide, and is empty when an end is off the board or no way
// exists.
MazeRunner_Route MazeRunner_FindRoute(const MazeRunner_MapData& map, Vector2Int from, Vector2Int to,
                                      const std::vector<Vector2Int>& avoid) {
    if (!map.Contains(from) || !map.Contains(to)) return {};
    const int w = map.Width(), h = map.Height();
    auto index = [h](Vector2Int c) { return c.x * h + c.y; };
    // Each entry holds the index of the cell it was reached from, or a mark: -2 not reached, -3 to
    // be avoided, -1 the start.
    std::vector<int> cameFrom(static_cast<size_t>(w * h), -2);
    // The two ends are exempt, so listing one of them in avoid does not block the search.
    for (Vector2Int a : avoid)
        if (map.Contains(a) && !(a == from) && !(a == to)) cameFrom[index(a)] = -3;
    static const MazeRunner_BlockTypeToDirection openings = MazeRunner_ReverseTable(MazeRunner_BlockTable());
    static constexpr Vector2Int kSteps[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    std::deque<Vector2Int> open{from};
    cameFrom[index(from)] = -1;
    while (!open.empty()) {
        const Vector2Int c = open.front();
        open.pop_front();
        if (c == to) break;
        const Vect4Int& o = openings.at(map.BlockAt(c));
        for (Vector2Int d : kSteps) {
            const Vector2Int n = c + d;
            // Only -2 may be entered, which bars avoided cells and queues a cell at most once. Its
            // first predecessor, the nearest to the start, is therefore kept.
            if (!MazeRunner_Opens(o, d) || !map.Contains(n) || cameFrom[index(n)] != -2) continue;
            cameFrom[index(n)] = index(c);
            open.push_back(n);
        }
    }
    if (cameFrom[index(to)] == -2) return {};
    MazeRunner_Route route;
    // Walks back from the goal until the start's -1, undoing index: with h = 16, cell (2, 3) is
    // 35, and 35 / 16 = 2, 35 % 16 = 3. The cells come out goal first, hence the reversal.
    for (int i = index(to); i != -1; i = cameFrom[i]) route.push_back({i / h, i % h});
    std::reverse(route.begin(), route.end());
    return route;
}

}  // namespace games
