// The session manager across games: happy endings and the rating popup, the stored
// tournament progress, the first start, and the way home that runs once.
#include <gtest/gtest.h>

#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "framework/custom_event_manager.h"
#include "framework/game_config.h"
#include "framework/game_manager.h"
#include "framework/testing/game_test_app.h"
#include "framework/testing/test_scenes.h"

namespace framework {
namespace {

using testing::GameTestApp;

void Tap(GameTestApp& app, float x, float y) {
    app.Touch(1).Down(x, y);
    app.Step();
    app.Touch(1).Up();
    app.Step();
}
std::string ActiveScene() {
    return engine::SceneManager::GetActiveScene().name;
}

// One match against the bot: red taps `redTaps` times as soon as play starts.
void PlayBotMatch(GameTestApp& app, const char* levelButton, int redTaps) {
    app.OpenGame(testing::kTestDuelScene);
    // A failed ASSERT ends only this helper, not the test that called it; the test then goes on to
    // its own checks.
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/PVEButton"));
    ASSERT_TRUE(
        app.ClickButton(std::string("GameShell/HardModeSelection/SelfPopup/") + levelButton));
    ASSERT_TRUE(app.ClickButton("GameShell/HardModeSelection/SelfPopup/PlayButton"));
    // Finished games so far, used as the mark for both waits below. It relies on each earlier
    // match having raised one OnNewGame and one OnGameOver: in the third match it is 2, so play
    // has started at the third OnNewGame and ended at the third OnGameOver.
    int before = app.Hub().Count("OnGameOver");
    ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnNewGame") > before; }, 5));
    for (int i = 0; i < redTaps; ++i) Tap(app, 300, 500);
    // The limit is long because with no taps from red the bot has to win the match by itself.
    ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnGameOver") > before; }, 40));
    ASSERT_TRUE(app.StepUntil([] { return ActiveScene() == "HomeScene"; }, 4));
}

TEST(Session, ThreeWinsAgainstTheBotAskForTheRatingOneFrameAfterHome) {
    GameTestApp app;
    app.BuildManagers();
    // Overwritten on each arrival at home, so after three matches it holds the frame of the last
    // one; -1 means home was never loaded.
    long long homeFrame = -1;
    engine::SceneManager::SceneLoaded().Add([&](const std::string& name) {
        if (name == GameConfig::HOME_SCENE) homeFrame = engine::Time::FrameCount();
    });
    for (int i = 0; i < 3; ++i) PlayBotMatch(app, "EasyButton", 3);
    // The wins have to be red's, since a bot win adds nothing to the count this test builds up.
    for (const auto& e : app.Hub().Events)
        if (e.Name == "OnGameOver") {
            EXPECT_EQ(e.Args, "Red");
        }
    // PlayBotMatch stops stepping as soon as HomeScene is active, so the popup has not been raised
    // yet. Exactly one more step must bring it.
    ASSERT_EQ(app.Hub().Count("OnShowRatePopup"), 0);
    app.Step();
    ASSERT_EQ(app.Hub().Count("OnShowRatePopup"), 1);
    EXPECT_EQ(app.Hub().Last("OnShowRatePopup")->Frame, homeFrame + 1);
    // Three wins were counted, and asking for the rating set the count back to 0.
    EXPECT_EQ(GameManager::Instance()->WinCount, 0);
}

TEST(Session, ThreeLossesToTheBotAskForNothing) {
    GameTestApp app;
    for (int i = 0; i < 3; ++i) PlayBotMatch(app, "HardButton", 0);
    // Covers the frame after home, where the popup would appear, and one more.
    app.Step(2);
    EXPECT_EQ(app.Hub().Count("OnShowRatePopup"), 0);
}

// Which endings count as happy.
struct Ending {
    const char* Name;
    bool PVP;
    bool Tournament;
    bool SinglePlayer;
    // 1 is red or a win, 2 is blue or a loss, 0 is a draw. SinglePlayer decides which enum the
    // number is cast to and which event carries it.
    int Result;  // SideEnum or SinglePlayerWinEnum
    int Counts;
};
// Test names and failure messages show the case by its name.
void PrintTo(const Ending& c, std::ostream* os) {
    *os << c.Name;
}

class HappyEnding : public ::testing::TestWithParam<Ending> {};

// Raises the ending directly instead of playing a match. The managers must exist first so that
// something hears the event, and the mode must be set before the raise because the count depends
// on it.
TEST_P(HappyEnding, CountsTowardsTheRating) {
    const Ending& e = GetParam();
    GameTestApp app;
    app.BuildManagers();
    GameConfig::SetPVPMode(e.PVP);
    GameManager::Instance()->IsOnTournament = e.Tournament;
    if (e.SinglePlayer)
        CustomEventManager::Instance()->OnGameOver_SinglePlayer.Raise(
            static_cast<SinglePlayerWinEnum>(e.Result));
    else
        CustomEventManager::Instance()->OnGameOver.Raise(static_cast<SideEnum>(e.Result));
    EXPECT_EQ(GameManager::Instance()->WinCount, e.Counts);
}

// Between two people even a draw counts; against the bot only a red win does. A tournament
// overrides both: its red win has PVP set and still counts 0.
INSTANTIATE_TEST_SUITE_P(Endings, HappyEnding,
                         ::testing::Values(Ending{"TwoPeopleBlueWins", true, false, false, 2, 1},
                                           Ending{"TwoPeopleDraw", true, false, false, 0, 1},
                                           Ending{"RedBeatsTheBot", false, false, false, 1, 1},
                                           Ending{"TheBotWins", false, false, false, 2, 0},
                                           Ending{"DrawWithTheBot", false, false, false, 0, 0},
                                           Ending{"TournamentRedWin", true, true, false, 1, 0},
                                           Ending{"SinglePlayerWin", false, false, true, 1, 1},
                                           Ending{"SinglePlayerLose", false, false, true, 2, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Gives 2n entries: each two-player game is followed by a solo twin with the same Index and scene.
// For n = 12 that is 24 entries with indexes 0 to 11.
std::vector<GameListItemData> TwoPlayerGames(int n) {
    std::vector<GameListItemData> list;
    for (int i = 0; i < n; ++i) {
        GameListItemData g;
        g.Index = i;
        g.GameName = "Game " + std::to_string(i);
        g.SceneName = testing::kTestDuelScene;
        list.push_back(g);
        // Copied after g was stored, so only the twin gets the solo name and type. The twins are
        // there to show whether the tournament draw picks by game type.
        GameListItemData solo = g;
        solo.GameName = "Solo " + std::to_string(i);
        solo.GameType = GameType::SinglePlayer;
        list.push_back(solo);
    }
    return list;
}

TEST(Session, TournamentGamesStartFromTheCountdownAndStoreEachWinner) {
    GameTestApp app;
    app.BuildManagers({TwoPlayerGames(12), {}});
    GameManager* gm = GameManager::Instance();
    gm->GenNewRandomTournamentGameList();
    ASSERT_EQ(gm->TournamentGameList().size(), 7u);
    // Strictly rising indexes prove two things: the drawn list is sorted, and no index appears
    // twice, which also rules out a game drawn together with its solo twin.
    for (size_t i = 1; i < gm->TournamentGameList().size(); ++i)
        EXPECT_LT(gm->TournamentGameList()[i - 1].Index, gm->TournamentGameList()[i].Index);
    GameConfig::SetPVPMode(true);
    GameConfig::SetBotLevel(BotLevel::Hard);

    long long loadFrame = -1;
    engine::SceneManager::SceneLoaded().Add(
        [&](std::string) { loadFrame = engine::Time::FrameCount(); });
    gm->PlayTournamentGame();
    // Starting a game takes it off the list, so seven become six.
    EXPECT_EQ(gm->TournamentGameList().size(), 6u);
    app.OpenGame(testing::kTestDuelScene);
    EXPECT_FALSE(app.Find("GameShell/MainMenu")->ActiveSelf());
    EXPECT_EQ(GameConfig::BotLevel(), BotLevel::Hard);  // the tournament's level holds
    ASSERT_EQ(app.Hub().Count("OnStartCountdown"), 1);
    // The countdown begins by itself one frame after the scene loads; no menu button is pressed in
    // this test.
    EXPECT_EQ(app.Hub().First("OnStartCountdown")->Frame, loadFrame + 1);
    EXPECT_TRUE(app.Analytics().Has("play_Game0"));

    ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnNewGame") == 1; }, 5));
    for (int i = 0; i < 3; ++i) Tap(app, 300, 500);
    ASSERT_EQ(app.Hub().Count("OnGameOver"), 1);
    // Recorded at the result, before the panel shows it.
    EXPECT_EQ(engine::Settings::GetString("TournamentProgress"), "[1]");
    EXPECT_EQ(gm->RedScore, 1);
    // Red won, but a tournament win does not count towards the rating.
    EXPECT_EQ(gm->WinCount, 0);
    ASSERT_TRUE(app.StepUntil([] { return ActiveScene() == "HomeScene"; }, 4));
    // Goes past the frame after home in which a rating popup would have been raised.
    app.Step(2);
    EXPECT_EQ(app.Hub().Count("OnShowRatePopup"), 0);

    // A drawn game appends nothing but stores the list again; the progress survives a restart.
    CustomEventManager::Instance()->OnGameOver.Raise(SideEnum::None);
    // Going from [1] to [1,2] also proves that the draw just before added no entry; otherwise the
    // text would be [1,0,2].
    gm->SetNewScoreTournament(SideEnum::Blue);
    EXPECT_EQ(engine::Settings::GetString("TournamentProgress"), "[1,2]");
    // The settings have to be written out before the restart, because the new managers read the
    // progress back from them.
    engine::Settings::SaveAndWait();
    app.Restart();
    app.BuildManagers();
    EXPECT_EQ(GameManager::Instance()->RedScore, 1);
    EXPECT_EQ(GameManager::Instance()->BlueScore, 1);
    // Only the progress is restored, giving one win each from [1,2]; being in a tournament is not.
    EXPECT_FALSE(GameManager::Instance()->IsOnTournament);
}

// One bad entry discards the whole list: [1,"2"] does not keep its 1. The cases are an unclosed
// list, an object, a string entry, a fraction, plain text and 2^40, which does not fit a 32-bit
// int.
TEST(Session, StoredProgressThatIsNotAListOfIntegersCountsAsNone) {
    for (const char* text :
         {"[1,2", "{\"a\":1}", "[1,\"2\"]", "[1.5]", "nonsense", "[1,1099511627776]"}) {
        GameTestApp app;
        // Must come before BuildManagers, since the stored progress is read while the managers are
        // set up.
        engine::Settings::SetString("TournamentProgress", text);
        app.BuildManagers();
        EXPECT_TRUE(GameManager::Instance()->TournamentProgress().empty()) << text;
        EXPECT_EQ(GameManager::Instance()->RedScore + GameManager::Instance()->BlueScore, 0)
            << text;
    }
    GameTestApp app;
    engine::Settings::SetString("TournamentProgress", "[1,2,2,0]");
    app.BuildManagers();
    EXPECT_EQ(GameManager::Instance()->RedScore, 1);
    EXPECT_EQ(GameManager::Instance()->BlueScore, 3);  // every entry that is not red
    GameManager::Instance()->GenNewRandomTournamentGameList();
    GameManager::Instance()->SetNewScoreTournament(SideEnum::None);
    // Making a new game list dropped the four old results, and the draw then stored the empty
    // list.
    EXPECT_EQ(engine::Settings::GetString("TournamentProgress"), "[]");
}

TEST(Session, FirstOpenIsLoggedOnceEver) {
    GameTestApp app;
    app.BuildManagers();
    EXPECT_EQ(app.Analytics().Count("first_open_game"), 1);
    EXPECT_EQ(engine::Settings::GetInt("First_Open", 0), 1);
    EXPECT_EQ(app.SdkCalls().InitCalls, 1);
    engine::Settings::SaveAndWait();
    app.Restart();
    app.BuildManagers();
    // The analytics record outlives the restart, so a count of 1 covers both starts: the second
    // found First_Open stored and logged nothing.
    EXPECT_EQ(app.Analytics().Count("first_open_game"), 1);
}

TEST(Session, OpeningAGameRecordsItAsTheHomeListDoes) {
    GameTestApp app;
    app.BuildManagers();
    app.OpenGame(testing::kTestDuelScene);
    GameManager* gm = GameManager::Instance();
    EXPECT_EQ(gm->CurrentGame, "TestDuel");
    EXPECT_EQ(gm->CurrentGameType, GameType::TwoPlayer);
    EXPECT_EQ(app.Hub().Count("OnOpenMiniGame"), 1);
    EXPECT_TRUE(app.HasLog("Show Banner at MiniGameMenu"));
    // The second opening is what makes it a replay: start_TestDuel is logged for both openings,
    // play_again_TestDuel for this one alone.
    app.OpenGame(testing::kTestDuelScene);
    EXPECT_EQ(app.Analytics().Count("start_TestDuel"), 2);
    EXPECT_EQ(app.Analytics().Count("play_again_TestDuel"), 1);
    EXPECT_EQ(engine::Settings::GetInt("TestDuel", 0), 1);
    // With no level stored yet, the game is at level 1.
    EXPECT_EQ(gm->GetCurrentLevelForSinglePlayerGame(), 1);
    // Levels start at 1, so 0 is stored as 1. The -1 fallback in the check below would show up if
    // nothing had been written.
    gm->SetLevelForSinglePlayerGame(0);
    EXPECT_EQ(engine::Settings::GetInt("Level_TestDuel", -1), 1);
    gm->SetLevelForSinglePlayerGame(5);
    EXPECT_EQ(gm->GetCurrentLevelForSinglePlayerGame(), 5);
}

TEST(Session, TheReturnHomeRunsOnce) {
    GameTestApp app;
    app.OpenGame(testing::kTestDuelScene);
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/PVPButton"));
    ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnNewGame") == 1; }, 5));
    for (int i = 0; i < 3; ++i) Tap(app, 300, 500);
    ASSERT_EQ(app.Hub().Count("OnGameOver"), 1);
    // Another way home was taken first (as the exit button does): the panel leaves it.
    GameManager::Instance()->IsBackingToHome = true;
    // Long enough for the result panel to have gone home by itself, had the flag not been set.
    app.StepSeconds(3);
    EXPECT_EQ(ActiveScene(), testing::kTestDuelScene);
    // The gameover event is logged as part of the panel's return, so it is skipped together with
    // the scene change.
    EXPECT_EQ(app.Analytics().Count("gameover_TestDuel"), 0);
}

struct ExitCase {
    const char* Name;
    // How far back the start of play is moved before exit is pressed.
    float PlayedSeconds;
    const char* Logged;
};
// Test names and failure messages show the case by its name.
void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.Name;
}

class ExitTiming : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ExitTiming, ExitLogsTheTimePlayedAndGoesHomeOnce) {
    const ExitCase& c = GetParam();
    GameTestApp app;
    app.OpenGame(testing::kTestDuelScene);
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/PVPButton"));
    ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnNewGame") == 1; }, 5));
    // Moves the start time back instead of stepping through the seconds, which puts the second
    // case right on the limit: five seconds played is not less than 5, so it logs
    // quit_in_more_than_5.
    GameManager::Instance()->StartMiniGameTime =
        engine::Time::RealtimeSinceStartup() - c.PlayedSeconds;
    auto* exit = app.Find<engine::Button>("GameShell/ExitButton");
    exit->Press();
    // Both presses raise OnExitGame, but only the first logs the quit and starts the way home.
    exit->Press();  // a second press before the scene changes
    EXPECT_EQ(app.Hub().Count("OnExitGame"), 2);
    EXPECT_EQ(app.Analytics().Count("quit_TestDuel"), 1);
    EXPECT_EQ(app.Analytics().Count(c.Logged), 1);
    app.Step();
    EXPECT_EQ(ActiveScene(), "HomeScene");
}

INSTANTIATE_TEST_SUITE_P(Times, ExitTiming,
                         ::testing::Values(ExitCase{"ThreeSeconds", 3, "quit_in_less_than_5"},
                                           ExitCase{"FiveSeconds", 5, "quit_in_more_than_5"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Session, ExitInATournamentFreezesTheGameAndAsksTheTournament) {
    GameTestApp app;
    app.BuildManagers();
    // Set before the game opens, so that play starts from the countdown without a menu choice.
    GameManager::Instance()->IsOnTournament = true;
    app.OpenGame(testing::kTestDuelScene);
    ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnNewGame") == 1; }, 5));
    app.Find<engine::Button>("GameShell/ExitButton")->Press();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(app.Hub().Count("OnShowTutorialQuitInGame"), 1);
    // The exit is handed to the tournament's own question instead, so nothing is logged as a quit.
    EXPECT_EQ(app.Hub().Count("OnExitGame"), 0);
    EXPECT_EQ(app.Analytics().Count("quit_TestDuel"), 0);
    // Frames still advance at time scale 0, so a scene change already on its way would show here.
    app.Step(2);
    EXPECT_EQ(ActiveScene(), testing::kTestDuelScene);
}

}  // namespace
}  // namespace framework
