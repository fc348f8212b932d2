// The maze's maps: every shipped map loads and is a fair, consistent maze whose stored
// routes walk from blue's start to the goal; the block table; the map text read back,
// written and refused.
#include <gtest/gtest.h>

#include <string>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/testing/test_app.h"
#include "games/chase/mazerunner/maze_map.h"

namespace games {
namespace {

using engine::Vector2Int;

const Vector2Int kSteps[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};

// Every shipped map (0..28 for the game, 29 for the how-to-play panel) is 12 by 16 and
// consistent: an opening always meets an opening of the neighbour, never the border.
// Both starts reach the goal equally far; every route starts on blue's start, steps
// through openings and first stands on the goal at its end; Hard is a shortest way and
// the easier levels walk farther.
TEST(MazeRunnerMaps, EveryShippedMapIsAFairMazeWithWalkableRoutes) {
    engine::testing::TestApp app;
    const MazeRunner_BlockTypeToDirection openings = MazeRunner_ReverseTable(MazeRunner_BlockTable());
    for (int n = 0; n <= 29; ++n) {
        SCOPED_TRACE("map " + std::to_string(n));
        std::optional<MazeRunner_MapData> loaded = MazeRunner_LoadMap(n, 12, 16);
        ASSERT_TRUE(loaded.has_value()) << app.LogText();
        const MazeRunner_MapData& map = *loaded;
        for (int x = 0; x < 12; ++x)
            for (int y = 0; y < 16; ++y)
                for (Vector2Int d : kSteps) {
                    const Vector2Int c{x, y}, next = c + d;
                    if (!MazeRunner_Opens(openings.at(map.BlockAt(c)), d)) continue;
                    ASSERT_TRUE(map.Contains(next)) << "(" << x << ", " << y << ") opens off the board";
                    ASSERT_TRUE(MazeRunner_Opens(openings.at(map.BlockAt(next)), Vector2Int(-d.x, -d.y)))
                        << "(" << x << ", " << y << ") opens onto a wall";
                }
        const MazeRunner_Route redWay = MazeRunner_FindRoute(map, map.StartPos_Red, map.GoalPos);
        const MazeRunner_Route blueWay = MazeRunner_FindRoute(map, map.StartPos_Blue, map.GoalPos);
        ASSERT_FALSE(redWay.empty());
        ASSERT_FALSE(blueWay.empty());
        EXPECT_EQ(redWay.size(), blueWay.size()) << "neither side starts nearer";
        for (int option = 0; option <= 8; ++option) {
            SCOPED_TRACE("route option " + std::to_string(option));
            const MazeRunner_Route& route = *map.RouteOfOption(option);
            ASSERT_FALSE(route.empty());
            EXPECT_EQ(route.front(), map.StartPos_Blue);
            EXPECT_EQ(route.back(), map.GoalPos);
            for (size_t i = 0; i + 1 < route.size(); ++i) {
                ASSERT_FALSE(route[i] == map.GoalPos) << "passes the goal at step " << i;
                const Vector2Int d = route[i + 1] - route[i];
                ASSERT_TRUE(MazeRunner_Opens(openings.at(map.BlockAt(route[i])), d)) << "through a wall at " << i;
            }
            if (option == 8)
                EXPECT_EQ(route.size(), blueWay.size());
            else
                EXPECT_GT(route.size(), blueWay.size());
        }
    }
}

// The table's two extremes and a few in between, and the hash of its record.
TEST(MazeRunnerMaps, TheBlockTableAndItsReverse) {
    const MazeRunner_BlockTypeToDirection reverse = MazeRunner_ReverseTable(MazeRunner_BlockTable());
    ASSERT_EQ(reverse.size(), 16u);
    struct Case {
        int Type;
        Vect4Int Openings;
    };
    for (const Case& c : {Case{0, {0, 1, 0, 0}}, Case{5, {0, 0, 1, 1}}, Case{10, {1, 0, 1, 1}},
                          Case{13, {1, 1, 0, 1}}, Case{14, {0, 0, 0, 0}}, Case{15, {1, 1, 1, 1}}}) {
        EXPECT_EQ(reverse.at(c.Type), c.Openings) << c.Type;
        EXPECT_EQ(MazeRunner_BlockTable().at(c.Openings), c.Type);
    }
    for (Vector2Int d : kSteps) {
        EXPECT_FALSE(MazeRunner_Opens(reverse.at(14), d)) << "type 14 lets nobody out";
        EXPECT_TRUE(MazeRunner_Opens(reverse.at(15), d));
    }
    EXPECT_FALSE(MazeRunner_Opens(reverse.at(15), {1, 1}));
    EXPECT_FALSE(MazeRunner_Opens(reverse.at(15), {0, 0}));
    // 17·23⁴ + 1·23³ + 0·23² + 1·23 + 1 = 4757297 + 12167 + 24.
    EXPECT_EQ(Vect4Int(1, 0, 1, 1).GetHashCode(), 4769488);
    EXPECT_NE(Vect4Int(1, 0, 1, 1).GetHashCode(), Vect4Int(1, 1, 0, 1).GetHashCode());
}

std::string Cells(const std::string& type, int columns = 12, int rows = 16) {
    std::string out = "[";
    for (int x = 0; x < columns; ++x) {
        out += x ? ",[" : "[";
        for (int y = 0; y < rows; ++y) out += (y ? "," : "") + type;
        out += "]";
    }
    return out + "]";
}
std::string MapText(const std::string& layout, const std::string& goal = R"({"x":5,"y":7})",
                    const std::string& rest = "") {
    return R"({"LayoutData":)" + layout + R"(,"GoalPos":)" + goal +
           R"(,"StartPos_Blue":{"x":11,"y":15},"StartPos_Red":{"x":0,"y":0})" + rest + "}";
}

// Malformed maps are refused with the reason, never half read.
TEST(MazeRunnerMaps, MalformedMapsAreRefusedWithTheReason) {
    struct Case {
        const char* Name;
        std::string Text;
        const char* Reason;
    };
    const Case cases[] = {
        {"not JSON", "{\"LayoutData\": [", "not JSON"},
        {"a list", "[]", "not a JSON object"},
        {"no layout", R"({"GoalPos":{"x":1,"y":1}})", "no \"LayoutData\""},
        {"the editor's 12 by 12", MapText(Cells("14", 12, 12)), "is not 16 cells"},
        {"13 columns", MapText(Cells("14", 13)), "13 columns"},
        {"a type of 16", MapText(Cells("16")), "no block type 0 to 15"},
        {"a type of -1", MapText(Cells("-1")), "no block type 0 to 15"},
        {"a fraction", MapText(Cells("2.5")), "no block type 0 to 15"},
        {"a string", MapText(Cells("\"4\"")), "no block type 0 to 15"},
        {"no goal", R"({"LayoutData":)" + Cells("14") + "}", "no \"GoalPos\""},
        {"a goal off the board", MapText(Cells("14"), R"({"x":12,"y":0})"), "outside the board"},
        {"a goal without y", MapText(Cells("14"), R"({"x":1})"), "whole numbers"},
        {"a route off the board", MapText(Cells("14"), R"({"x":5,"y":7})", R"(,"Solution_Hard":[{"x":-1,"y":0}])"),
         "outside the board"},
        {"a route that is no list", MapText(Cells("14"), R"({"x":5,"y":7})", R"(,"Solution_Easy_2":{})"),
         "not a list of cells"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(MazeRunner_ParseMap(c.Text, 12, 16, &why).has_value()) << c.Name;
        EXPECT_NE(why.find(c.Reason), std::string::npos) << c.Name << ": " << why;
    }
}

// Unknown members, and a cell's members other than x and y, are passed over; a route
// that is absent is empty. What the writer writes reads back the same, and the shipped
// maps are written as the writer writes them.
TEST(MazeRunnerMaps, TheMapTextReadsBackAsWritten) {
    std::string why;
    auto lenient = MazeRunner_ParseMap(
        MapText(Cells("15"), R"({"x":5,"y":7,"z":3})", R"(,"Solution_Hard":[{"x":11,"y":15}],"Extra":1)"), 12, 16,
        &why);
    ASSERT_TRUE(lenient.has_value()) << why;
    EXPECT_EQ(lenient->GoalPos, Vector2Int(5, 7));
    EXPECT_EQ(lenient->Solution_Hard, (MazeRunner_Route{{11, 15}}));
    EXPECT_TRUE(lenient->Solution_Easy_4.empty());
    EXPECT_EQ(lenient->BlockAt({3, 9}), 15);

    auto again = MazeRunner_ParseMap(MazeRunner_MapToJson(*lenient), 12, 16, &why);
    ASSERT_TRUE(again.has_value()) << why;
    EXPECT_EQ(MazeRunner_MapToJson(*again), MazeRunner_MapToJson(*lenient));
    EXPECT_EQ(again->LayoutData, lenient->LayoutData);

    engine::testing::TestApp app;
    std::string shipped;
    ASSERT_TRUE(engine::Files::Read(engine::Application::AssetsPath() + "/42. MapData/Map_3.txt", shipped));
    EXPECT_EQ(MazeRunner_MapToJson(*MazeRunner_ParseMap(shipped, 12, 16)), shipped);
}

// Only digits make a map's name.
TEST(MazeRunnerMaps, AMapsNameIsAWholeNumberAlone) {
    EXPECT_EQ(MazeRunner_MapNumber("0"), 0);
    EXPECT_EQ(MazeRunner_MapNumber("28"), 28);
    EXPECT_EQ(MazeRunner_MapNumber("007"), 7);
    for (const char* refused : {"", "-1", "+3", " 3", "3 ", "3a", "1e3", "../3", "3/../x", "0x1", "1234567890"})
        EXPECT_FALSE(MazeRunner_MapNumber(refused).has_value()) << refused;
}

}  // namespace
}  // namespace games
