// The bot at each level: which stored route it walks and at what pace, routes that end
// off the goal or are empty, the fresh route a moment after each point, and a
// two-player match, where it does nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/time.h"
#include "games/chase/mazerunner/test_maze.h"

namespace games {
namespace {

using engine::Vector2Int;
using framework::BotLevel;
using testing::CorridorMap;
using testing::Line;
using testing::MazeField;

// Blue's straight way down to the goal (9 cells), with a dead end (3, 12) beside it that
// a route may step into and back out of `turns` times.
MazeRunner_Route WithWrongTurns(int turns) {
    MazeRunner_Route r = Line({2, 15}, {2, 12});
    for (int i = 0; i < turns; ++i) r.insert(r.end(), {{3, 12}, {2, 12}});
    const MazeRunner_Route rest = Line({2, 11}, {2, 7});
    r.insert(r.end(), rest.begin(), rest.end());
    return r;
}

// Hard: the straight way. Normal: 1 to 3 wrong turns (11, 13, 15 cells). Easy: 4 to 8
// (17 to 25 cells).
MazeRunner_MapData LevelsMap() {
    testing::MapMaker m;
    m.Map = CorridorMap();
    m.Open({2, 12}, {3, 12});
    MazeRunner_MapData map = m.Map;
    map.Solution_Hard = WithWrongTurns(0);
    for (int option = 0; option < 8; ++option)
        *map.RouteOfOption(option) = WithWrongTurns(option < 5 ? 4 + option : option - 4);
    return map;
}

struct LevelCase {
    BotLevel Level;
    float Pace;                 // seconds a cell
    std::vector<int> Options;   // the routes it may walk
};

// The bot walks one of its level's routes, at the level's pace, to the point.
TEST(MazeRunnerBot, EachLevelWalksOneOfItsOwnRoutesAtItsPace) {
    for (const LevelCase& c : {LevelCase{BotLevel::Hard, 0.45f, {8}}, LevelCase{BotLevel::Normal, 0.4f, {5, 6, 7}},
                               LevelCase{BotLevel::Easy, 0.35f, {0, 1, 2, 3, 4}}}) {
        std::map<size_t, int> walked;  // route length: times
        for (uint64_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(framework::ToString(c.Level) + " seed " + std::to_string(seed));
            MazeField f({LevelsMap()}, seed);
            ASSERT_TRUE(f.App.StartBot(c.Level));
            const double start = engine::Time::NowPrecise();
            EXPECT_FLOAT_EQ(f.Bot->SpeedForBot, c.Pace);
            const MazeRunner_Route route = f.Bot->CurrentRoute;
            bool known = false;
            for (int option : c.Options) known |= route == *f.Bot->MapData.RouteOfOption(option);
            EXPECT_TRUE(known) << "a route of its own level";
            bool intoTheDeadEnd = false;
            ASSERT_TRUE(f.App.StepUntil(
                [&] {
                    intoTheDeadEnd |= f.CellOf(f.Blue) == Vector2Int(3, 12);
                    return f.App.Hub().Count("OnSetScore") > 0;
                },
                12));
            EXPECT_NEAR(engine::Time::NowPrecise() - start, c.Pace * static_cast<float>(route.size()), 0.05);
            EXPECT_EQ(f.App.Scores().front(), "0 1");
            EXPECT_EQ(intoTheDeadEnd, c.Level != BotLevel::Hard);
            walked[route.size()]++;
        }
        if (c.Options.size() > 1) {
            EXPECT_GT(walked.size(), 1u) << "the route is drawn, not fixed";
        }
    }
}

// A route that ends off the goal earns nothing and the bot stands where it ended; after
// red's point it takes a route of the new maze a fifth of a second later, from the start.
TEST(MazeRunnerBot, ARouteOffTheGoalEarnsNothingAndThePointBringsAFreshOne) {
    MazeRunner_MapData map = CorridorMap();
    for (int option = 0; option < 5; ++option) *map.RouteOfOption(option) = Line({2, 15}, {2, 8});
    MazeField f({map});
    ASSERT_TRUE(f.App.StartBot(BotLevel::Easy));
    f.App.StepSeconds(0.35 * 8 + 0.5);
    EXPECT_EQ(f.CellOf(f.Blue), Vector2Int(2, 8));
    EXPECT_EQ(f.App.Hub().Count("OnSetScore"), 0);

    f.Push(true, {0, 1});
    ASSERT_TRUE(f.App.StepUntil([&] { return f.App.Hub().Count("OnSetScore") > 0; }, 3));
    EXPECT_EQ(f.App.Scores().front(), "1 0");
    EXPECT_EQ(f.CellOf(f.Blue), Vector2Int(2, 15));
    f.App.StepSeconds(0.15);
    EXPECT_FALSE(f.Bot->CurrentMoveTweenForBot.IsActive()) << "not yet";
    f.App.StepSeconds(0.1);
    EXPECT_TRUE(f.Bot->CurrentMoveTweenForBot.IsActive());
}

// An empty route leaves the bot on its start; in a two-player match the bot keeps no
// map and the blue piece moves only under blue's thumb.
TEST(MazeRunnerBot, AnEmptyRouteAndATwoPlayerMatchLeaveThePieceAlone) {
    MazeRunner_MapData map = CorridorMap();
    for (int option = 5; option < 8; ++option) map.RouteOfOption(option)->clear();
    {
        MazeField f({map});
        ASSERT_TRUE(f.App.StartBot(BotLevel::Normal));
        f.App.StepSeconds(3);
        EXPECT_EQ(f.CellOf(f.Blue), Vector2Int(2, 15));
        EXPECT_FALSE(f.Bot->CurrentMoveTweenForBot.IsActive());
    }
    MazeField f;
    ASSERT_TRUE(f.App.StartPvp());
    EXPECT_TRUE(f.Bot->MapData.Empty());
    f.App.StepSeconds(2);
    EXPECT_EQ(f.CellOf(f.Blue), Vector2Int(2, 15));
    f.Push(false, {0, -1});
    f.Settle(f.Blue);
    EXPECT_EQ(f.Blue->LocationInMatrix, Vector2Int(2, 14));
}

}  // namespace
}  // namespace games
