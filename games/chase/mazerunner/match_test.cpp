// Whole maze matches through the menu: two players racing to a chosen result, the new
// maze behind the result that nobody moves on, a match against the bot whose route
// after the final point is never walked; the how-to-play panel's maze; and the shared
// exit button and score line kept off the board and the sticks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/ui.h"
#include "games/chase/mazerunner/looks.h"
#include "games/chase/mazerunner/test_maze.h"
#include "games/chase/mazerunner/tutorial.h"

namespace games {
namespace {

using engine::Vector2Int;
using testing::MazeField;

struct MatchCase {
    const char* Name;
    const char* Rounds;  // who reaches the goal each round: R or B
    const char* Winner;
    const char* Text;
};
void PrintTo(const MatchCase& c, std::ostream* os) {
    *os << c.Name;
}
class MazeRunnerTwoPlayers : public ::testing::TestWithParam<MatchCase> {};

// The runner that walks to the goal wins the round; the first to two rounds wins, once.
// The score line hears of the first point only; after the result a new maze still comes
// and both runners stand on its starts, but no push moves them.
TEST_P(MazeRunnerTwoPlayers, TheFirstToTwoRoundsWins) {
    const MatchCase& c = GetParam();
    MazeField f;
    ASSERT_TRUE(f.App.StartPvp());
    int red = 0, blue = 0;
    int ownEnds = 0;
    engine::Subscriptions subs;
    subs.Add(f.Manager->OnEndGame, f.Manager, [&] {
        EXPECT_EQ(f.App.GameOvers(), 0) << "the game's own objects hear it first";
        ++ownEnds;
    });
    for (const char* who = c.Rounds; *who; ++who) {
        const bool isRed = *who == 'R';
        f.Push(isRed, {0, isRed ? 1 : -1});
        const int before = static_cast<int>(f.App.Scores().size());
        ASSERT_TRUE(f.App.StepUntil([&] { return static_cast<int>(f.App.Scores().size()) > before; }, 4));
        f.LetGo(isRed);
        (isRed ? red : blue) += 1;
        EXPECT_EQ(f.App.Scores().back(), std::to_string(red) + " " + std::to_string(blue));
    }
    EXPECT_EQ(f.App.Scores().size(), std::string(c.Rounds).size()) << "no pair before the first point";
    ASSERT_EQ(f.App.GameOvers(), 1);
    EXPECT_EQ(f.App.Hub().First("OnGameOver")->Args, c.Winner);
    EXPECT_EQ(ownEnds, 1);

    EXPECT_EQ(f.CellOf(f.Red), Vector2Int(2, 0));
    EXPECT_EQ(f.CellOf(f.Blue), Vector2Int(2, 15));
    f.Push(true, {0, 1});
    f.Push(false, {0, -1});
    f.App.StepSeconds(0.4);
    EXPECT_EQ(f.CellOf(f.Red), Vector2Int(2, 0));
    EXPECT_EQ(f.CellOf(f.Blue), Vector2Int(2, 15));
    testing::ExpectResultPanelThenHome(f.App, c.Text);
    EXPECT_EQ(f.App.Analytics().Count("play_PVP_MazeRunner"), 1);
}

INSTANTIATE_TEST_SUITE_P(MazeRunner, MazeRunnerTwoPlayers,
                         ::testing::Values(MatchCase{"RedTwoNil", "RR", "Red", "RED WIN"},
                                           MatchCase{"BlueTwoOne", "BRB", "Blue", "BLUE WIN"},
                                           MatchCase{"RedTwoOne", "BRR", "Red", "RED WIN"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Red wins 2:1 against the bot: the route the bot takes up after red's last point is
// never walked, and a point reported after the result counts for nothing.
TEST(MazeRunnerMatch, AgainstTheBotNothingMovesOrScoresAfterTheResult) {
    MazeField f;
    ASSERT_TRUE(f.App.StartBot(framework::BotLevel::Hard));
    ASSERT_TRUE(f.App.StepUntil([&] { return f.App.Scores().size() == 1; }, 6)) << "the bot's round";
    EXPECT_EQ(f.App.Scores().back(), "0 1");
    for (int round = 0; round < 2; ++round) {
        f.Push(true, {0, 1});
        const size_t before = f.App.Scores().size();
        ASSERT_TRUE(f.App.StepUntil([&] { return f.App.Scores().size() > before; }, 3));
        f.LetGo(true);
    }
    EXPECT_EQ(f.App.Scores().back(), "2 1");
    ASSERT_EQ(f.App.GameOvers(), 1);
    f.App.StepSeconds(1);
    EXPECT_FALSE(f.Bot->CurrentMoveTweenForBot.IsActive());
    EXPECT_EQ(f.CellOf(f.Blue), Vector2Int(2, 15));
    f.Manager->IncreateScore(framework::SideEnum::Blue);
    f.Manager->IncreateScore(framework::SideEnum::Red);
    EXPECT_EQ(f.App.Scores().back(), "2 1");
    testing::ExpectResultPanelThenHome(f.App, "RED WIN");
    EXPECT_EQ(f.App.Analytics().Count("play_BOT_MazeRunner"), 1);
}

// The how-to-play panel draws its maze (map 29) when it opens.
TEST(MazeRunnerMatch, TheHowToPlayPanelShowsItsMaze) {
    testing::TwoPlayerGameApp app(kMazeRunnerScene, RegisterMazeRunnerScene);
    auto* maze = engine::FindObjectOfType<MazeRunner_CreateMazeTutorial>(true);
    ASSERT_NE(maze, nullptr);
    EXPECT_TRUE(maze->LayoutImageList.empty());
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/TutorialButton"));
    app.Step(2);
    ASSERT_EQ(maze->LayoutImageList.size(), 12u);
    const std::optional<MazeRunner_MapData> map = MazeRunner_LoadMap(kMazeRunnerTutorialMaze, 12, 16);
    ASSERT_TRUE(map.has_value());
    for (int x = 0; x < 12; ++x) {
        ASSERT_EQ(maze->LayoutImageList[x].size(), 16u);
        for (int y = 0; y < 16; ++y)
            EXPECT_EQ(maze->LayoutImageList[x][y]->GetSprite(), MazeRunner_BlockSprites()[map->LayoutData[x][y]]);
    }
    EXPECT_FALSE(app.HasError()) << app.LogText();
}

// The exit button and the score line cover neither the board nor a stick.
TEST(MazeRunnerMatch, TheExitButtonAndTheScoreLineKeepOffTheBoardAndTheSticks) {
    MazeField f;
    ASSERT_TRUE(f.App.StartPvp());
    std::vector<engine::Rect> keepClear{f.App.Find("MazeCanvas/MazeBoardFrame")->rectTransform()->WorldRect()};
    for (float y : {-kMazeRunnerStickY, kMazeRunnerStickY}) keepClear.push_back(engine::Rect(-0.65f, y - 0.65f, 1.3f, 1.3f));
    for (const engine::Rect& shell : {f.App.ExitRect(), f.App.ScoreLineRect()})
        for (const engine::Rect& area : keepClear)
            EXPECT_FALSE(shell.Overlaps(area)) << "over " << area.x << "," << area.y;
}

}  // namespace
}  // namespace games
