// The tournament as players play it: seven two-player games drawn from the list and
// played in list order, each winner stored, draws adding nothing, the result after the
// last game, the quit popups at home and in a game, a bot tournament's level, and a
// list without two-player games.
#include "shell/tournament.h"

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "framework/game_config.h"
#include "framework/game_manager.h"
#include "framework/testing/test_scenes.h"
#include "framework/touch_controller.h"
#include "shell/testing/shell_test_app.h"

namespace shell {
namespace {

using framework::GameConfig;
using framework::GameManager;
using framework::SideEnum;
using testing::ShellTestApp;

// Must stay first: these constants are initialised from top to bottom, and the ones below are
// built from it.
const std::string kFeature = "Canvas/TournamentFeature/";
const std::string kStart = kFeature + "TournamentStartPopup";
const std::string kBot = kFeature + "TournamentBotLevelPopup";
const std::string kPlay = kFeature + "TournamentPlayPopup";
const std::string kQuit = kFeature + "TournamentQuitPopup";
const std::string kResult = kFeature + "TournamentResultPopup";

// Goes straight to the home scene without the first scene. The managers are built and given a
// frame before it loads, because its components read them in Start; the three frames after let
// those Starts run. Needed again after a Restart.
void OpenHome(ShellTestApp& app, const std::vector<GameListLine>& lines) {
    app.BuildShellManagers(ShellTestApp::Games(lines));
    app.Step();
    app.LoadScene(GameConfig::HOME_SCENE);
    app.Step(3);
}

// `duels` two-player games and as many single-player ones, interleaved.
std::vector<GameListLine> Games(int duels) {
    // Half of the lines are duels, so Games(10) makes 20 lines with 10 of them fit for a
    // tournament.
    return ShellTestApp::TestGameLines(duels * 2);
}

// Leaves the play popup open for two players, or the bot-level popup against the bot. A failed
// ASSERT leaves only this helper, not the calling test.
void StartTournament(ShellTestApp& app, bool twoPlayers) {
    ASSERT_TRUE(app.ClickButton("Canvas/Header/TournamentButton"));
    ASSERT_TRUE(app.Shows(kStart));
    ASSERT_TRUE(app.ClickButton(kStart + (twoPlayers ? "/Card/PVPButton" : "/Card/PVEButton")));
    EXPECT_FALSE(app.Shows(kStart));
}

// Down and up get a frame each, so successive taps count separately. PlayNext shows the sides: y
// 400 is red's, y 1500 blue's.
void Tap(ShellTestApp& app, float y) {
    app.Touch(1).Down(540, y);
    app.Step();
    app.Touch(1).Up();
    app.Step();
}

// Plays the play popup's game to `winner` and comes back home.
void PlayNext(ShellTestApp& app, SideEnum winner) {
    ASSERT_TRUE(app.Shows(kPlay));
    // Counted before the press, since earlier games have raised the event too; the wait below
    // needs one more than this.
    int games = app.Hub().Count("OnNewGame");
    ASSERT_TRUE(app.ClickButton(kPlay + "/Card/PlayButton"));
    ASSERT_EQ(app.ActiveScene(), framework::testing::kTestDuelScene);
    // No menu in a tournament: the countdown starts by itself.
    ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnNewGame") > games; }, 6));
    EXPECT_FALSE(app.Shows("GameShell/MainMenu"));
    if (winner == SideEnum::None) {
        // Taps always score for a side, so a draw is forced by ending the match directly.
        app.Find<framework::testing::TestDuel_Match>("TestDuel")->End(SideEnum::None);
    } else {
        // Three taps on one side win the match; the quitting test relies on two being one short.
        for (int i = 0; i < 3; ++i) Tap(app, winner == SideEnum::Red ? 400.0f : 1500.0f);
    }
    ASSERT_TRUE(app.StepUntilHome(5));
}

// Reads the colours of the seven dots in order, hidden or not; the popup has to be in the loaded
// scene.
std::vector<engine::Color> Dots(ShellTestApp& app, const std::string& popup) {
    std::vector<engine::Color> c;
    for (int i = 0; i < 7; ++i)
        c.push_back(app.Find<engine::Image>(popup + "/Card/Dot" + std::to_string(i))->GetColor());
    return c;
}

// The colour of a dot without a winner.
const engine::Color kW = engine::Color::white();

// Plays a full tournament and checks the dots, the stored text and the popup after each game, then
// the result and a fresh start. Ten duels are listed so that the draw has to leave three out.
TEST(Tournament, SevenGamesInListOrderEachWinnerStoredAndTheResultAfterTheLast) {
    ShellTestApp app;
    OpenHome(app, Games(10));
    StartTournament(app, true);
    EXPECT_TRUE(GameConfig::IsPVPMode());
    GameManager* gm = GameManager::Instance();
    // A copy, because the manager's list gets shorter with each game while the test still needs
    // all seven names.
    const auto drawn = gm->TournamentGameList();
    ASSERT_EQ(drawn.size(), 7u);
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].GameType, framework::GameType::TwoPlayer);
        if (i) {
            // Strictly rising indexes prove two things at once: list order, and no game drawn
            // twice.
            EXPECT_LT(drawn[i - 1].Index, drawn[i].Index);
        }
    }
    EXPECT_EQ(app.ReadText(kPlay + "/Card/GameNameText"), drawn[0].GameName);
    EXPECT_EQ(app.ReadText(kPlay + "/Card/GameRuleText"), "Rules of " + drawn[0].GameName);

    auto* play = app.Find<Tournament_PlayPopup>(kPlay);
    // Colours are taken from the popup so that the test follows the scene's own setting, and
    // copied because the popup goes away when the first game's scene loads.
    const engine::Color R = play->RedColor, B = play->BlueColor;
    // Four wins for red, two for blue and one draw in the middle, which shows that play goes on
    // after a draw and nothing is stored for it.
    const std::vector<SideEnum> winners = {SideEnum::Red,  SideEnum::Blue, SideEnum::Red,
                                           SideEnum::None, SideEnum::Red,  SideEnum::Blue,
                                           SideEnum::Red};
    // Row g is what the play popup shows after game g + 1. The fourth row repeats the third
    // because the fourth game is the draw. There is no seventh row, as the result popup follows
    // that game.
    const std::vector<std::vector<engine::Color>> dots = {
        {R, kW, kW, kW, kW, kW, kW}, {R, B, kW, kW, kW, kW, kW}, {R, B, R, kW, kW, kW, kW},
        {R, B, R, kW, kW, kW, kW},   {R, B, R, R, kW, kW, kW},   {R, B, R, R, B, kW, kW}};
    // Red is stored as 1 and blue as 2; the draw leaves the text as it was.
    const char* stored[] = {"[1]", "[1,2]", "[1,2,1]", "[1,2,1]", "[1,2,1,1]", "[1,2,1,1,2]"};
    for (size_t g = 0; g < winners.size(); ++g) {
        EXPECT_EQ(app.ReadText(kPlay + "/Card/GameNameText"), drawn[g].GameName);
        PlayNext(app, winners[g]);
        EXPECT_EQ(gm->CurrentGame, engine::RemoveSpaces(drawn[g].GameName));
        // After the last game the result takes the play popup's place, and the two tables above
        // have no entry for it.
        if (g + 1 < winners.size()) {
            EXPECT_TRUE(app.Shows(kPlay)) << "after game " << g + 1;
            EXPECT_FALSE(app.Shows(kResult));
            EXPECT_EQ(Dots(app, kPlay), dots[g]) << "after game " << g + 1;
            EXPECT_EQ(engine::Settings::GetString("TournamentProgress", ""), stored[g]);
        }
    }
    EXPECT_FALSE(app.Shows(kPlay));
    ASSERT_TRUE(app.Shows(kResult));
    EXPECT_FALSE(gm->IsOnTournament);
    // Six entries for seven games, so the last dot checked below stays white.
    EXPECT_EQ(engine::Settings::GetString("TournamentProgress", ""), "[1,2,1,1,2,1]");
    EXPECT_EQ(Dots(app, kResult), (std::vector<engine::Color>{R, B, R, R, B, R, kW}));
    EXPECT_EQ(app.Find<engine::Image>(kResult + "/Card/WinnerImage")->GetSprite()->Name, "BigRed");
    EXPECT_EQ(app.ReadText(kResult + "/Card/WinnerScoreText"), "4");
    EXPECT_EQ(app.ReadText("Canvas/Header/TournamentButton/RedScore"), "4");
    EXPECT_EQ(app.ReadText("Canvas/Header/TournamentButton/BlueScore"), "2");
    // Tournament games are not opened from the list: no start event, no played mark.
    for (const auto& g : drawn) {
        EXPECT_FALSE(app.Analytics().Has("start_" + engine::RemoveSpaces(g.GameName)));
        EXPECT_FALSE(engine::Settings::HasKey(engine::RemoveSpaces(g.GameName)));
    }
    // A new tournament from the result popup starts from nothing.
    ASSERT_TRUE(app.ClickButton(kResult + "/Card/NewTournamentButton"));
    EXPECT_TRUE(app.Shows(kStart));
    ASSERT_TRUE(app.ClickButton(kStart + "/Card/PVPButton"));
    // The draw clears the progress and the scores, so both are checked after PVPButton and not
    // when the start popup opens.
    EXPECT_EQ(Dots(app, kPlay), std::vector<engine::Color>(7, kW));
    EXPECT_EQ(app.ReadText(kPlay + "/Card/RedScoreText"), "0");
}

// Both presses arrive before the scene change, when the popup is still there to take the second
// one; this is the case the lock in Play exists for.
TEST(Tournament, TwoFingersOnPlayInOneFramePlayOneGame) {
    ShellTestApp app;
    OpenHome(app, Games(8));
    StartTournament(app, true);
    GameManager* gm = GameManager::Instance();
    const auto drawn = gm->TournamentGameList();
    int loads = 0;
    // Added after the home scene has loaded, so only the loads caused by the presses are counted.
    engine::SceneManager::SceneLoaded().Add([&](std::string) { ++loads; });
    engine::Vector2 p;
    ASSERT_TRUE(app.ScreenPointOf(kPlay + "/Card/PlayButton", p));
    // Both points lie on the button, 100 to either side of the point the harness gives for it.
    app.Touch(1).Down(p.x - 100, p.y);
    app.Touch(2).Down(p.x + 100, p.y);
    app.Step();
    app.Touch(1).Up();
    app.Touch(2).Up();
    app.Step(3);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(app.ActiveScene(), drawn[0].SceneName);
    // One load could still hide two games taken from the list. Seven drawn and six left, with the
    // second one in front, rules that out.
    ASSERT_EQ(gm->TournamentGameList().size(), drawn.size() - 1);
    EXPECT_EQ(gm->TournamentGameList().front().GameName, drawn[1].GameName);
}

// One short tournament and its expected result. Duels stays below seven so that all of them are
// drawn, and Winners needs one entry for each: with fewer the result would not show, with more
// PlayNext would find no play popup.
struct ResultCase {
    const char* Name;
    int Duels;
    std::vector<SideEnum> Winners;
    const char* Look;
    const char* Score;
};
// GoogleTest finds this by the argument's type and prints the name in place of the raw bytes of
// the struct.
void PrintTo(const ResultCase& c, std::ostream* os) {
    *os << c.Name;
}
class TournamentResultLook : public ::testing::TestWithParam<ResultCase> {};

// The side with more wins is named even below four wins; equal wins are a draw.
TEST_P(TournamentResultLook, NamesTheSideWithMoreWins) {
    const ResultCase& c = GetParam();
    ShellTestApp app;
    OpenHome(app, Games(c.Duels));
    StartTournament(app, true);
    // Each call expects the play popup left by the one before, so the order of winners is the
    // order of play.
    for (SideEnum w : c.Winners) PlayNext(app, w);
    ASSERT_TRUE(app.Shows(kResult));
    EXPECT_EQ(app.Find<engine::Image>(kResult + "/Card/WinnerImage")->GetSprite()->Name, c.Look);
    EXPECT_EQ(app.ReadText(kResult + "/Card/WinnerScoreText"), c.Score);
}

// Covers a lead of 2 to 1, a lead of 2 to 0 with a draw between, 1 to 1, and no wins at all. The
// names become part of the test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(
    Results, TournamentResultLook,
    ::testing::Values(
        ResultCase{
            "RedLeadsAShortOne", 3, {SideEnum::Red, SideEnum::Red, SideEnum::Blue}, "BigRed", "2"},
        ResultCase{
            "BlueLeads", 3, {SideEnum::Blue, SideEnum::None, SideEnum::Blue}, "BigBlue", "2"},
        ResultCase{"EqualWinsAreADraw",
                   3,
                   {SideEnum::Red, SideEnum::None, SideEnum::Blue},
                   "BigDraw",
                   "1"},
        ResultCase{"OnlyDraws", 1, {SideEnum::None}, "BigDraw", "0"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Progress and scores are read back from the settings, but whether a tournament was running is
// not: five undrawn-out games are not offered again.
TEST(Tournament, TheProgressSurvivesARestartWithoutARunningTournament) {
    ShellTestApp app;
    OpenHome(app, Games(8));
    StartTournament(app, true);
    PlayNext(app, SideEnum::Red);
    PlayNext(app, SideEnum::Red);
    PlayNext(app, SideEnum::Blue);

    app.Restart();
    OpenHome(app, Games(8));
    // Fetched after the restart, since the manager belongs to the session that was just rebuilt.
    GameManager* gm = GameManager::Instance();
    EXPECT_FALSE(gm->IsOnTournament);
    EXPECT_EQ(gm->RedScore, 2);
    EXPECT_EQ(gm->BlueScore, 1);
    EXPECT_EQ(app.ReadText("Canvas/Header/TournamentButton/RedScore"), "2");
    EXPECT_EQ(app.ReadText("Canvas/Header/TournamentButton/BlueScore"), "1");
    // The popups must exist and be hidden; Shows fails the test if a path is missing.
    for (const std::string& p : {kStart, kPlay, kResult, kQuit}) EXPECT_FALSE(app.Shows(p)) << p;
}

// Walks through both meanings of Back on the play popup: before the first game it leads to the
// start popup, afterwards to the quit popup.
TEST(Tournament, TheHomeQuitPopupResumesOrEndsItKeepingTheScore) {
    ShellTestApp app;
    OpenHome(app, Games(8));
    StartTournament(app, true);
    // Back before the first game: no tournament runs yet, so back to the start.
    ASSERT_TRUE(app.ClickButton(kPlay + "/Card/BackButton"));
    EXPECT_TRUE(app.Shows(kStart));
    ASSERT_TRUE(app.ClickButton(kStart + "/Card/PVPButton"));
    // One finished game makes the tournament a running one, which changes where the next Back
    // leads.
    PlayNext(app, SideEnum::Blue);

    ASSERT_TRUE(app.ClickButton(kPlay + "/Card/BackButton"));
    ASSERT_TRUE(app.Shows(kQuit));
    // The quit popup fills its own dots when it is enabled, so the blue win has to appear here
    // too.
    EXPECT_EQ(Dots(app, kQuit)[0], app.Find<Tournament_QuitPopup>(kQuit)->BlueColor);
    EXPECT_EQ(app.ReadText(kQuit + "/Card/BlueScoreText"), "1");
    ASSERT_TRUE(app.ClickButton(kQuit + "/Card/ResumeButton"));
    EXPECT_TRUE(app.Shows(kPlay));
    ASSERT_TRUE(app.ClickButton(kPlay + "/Card/BackButton"));
    ASSERT_TRUE(app.ClickButton(kQuit + "/Card/QuitButton"));
    EXPECT_FALSE(GameManager::Instance()->IsOnTournament);
    EXPECT_FALSE(app.Shows(kQuit));
    // Quitting ends the run but keeps the win for the home button.
    EXPECT_EQ(GameManager::Instance()->BlueScore, 1);
}

// Quits the second game at its most delicate moment and follows what is left behind: time scale,
// score, popups and touch, up to the start of the next tournament.
TEST(Tournament, QuittingInAGameFreezesItThenEndsTheTournamentWithoutAWinner) {
    ShellTestApp app;
    OpenHome(app, Games(8));
    StartTournament(app, true);
    PlayNext(app, SideEnum::Red);
    int games = app.Hub().Count("OnNewGame");
    ASSERT_TRUE(app.ClickButton(kPlay + "/Card/PlayButton"));
    ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnNewGame") > games; }, 6));
    // Red one tap from winning: a tap that reached the game would decide it.
    auto* duel = app.Find<framework::testing::TestDuel_Match>("TestDuel");
    Tap(app, 400);
    Tap(app, 400);
    // Makes sure of the premise: if two taps were not one short of the target, the check after
    // Resume would prove nothing.
    ASSERT_EQ(duel->RedScore, duel->TargetScore - 1);
    const std::string popup = "GameShell/TournamentQuitInGame/SelfPopup";
    EXPECT_FALSE(app.Shows(popup));

    ASSERT_TRUE(app.ClickButton("GameShell/ExitButton"));
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    ASSERT_TRUE(app.Shows(popup));
    // The score is the tournament's, one game won by red, and not the two points of the match in
    // progress.
    EXPECT_EQ(app.ReadText(popup + "/Card/RedScoreText"), "1");
    EXPECT_EQ(app.Find<engine::Image>(popup + "/Card/Dot0")->GetColor(),
              app.Find<TournamentQuitInGame>("GameShell/TournamentQuitInGame")->RedColor);
    ASSERT_TRUE(app.ClickButton(popup + "/Card/ResumeButton"));
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FALSE(app.Shows(popup));

    // The presses on the exit and resume buttons have not reached the match as taps.
    EXPECT_EQ(duel->RedScore, duel->TargetScore - 1);

    ASSERT_TRUE(app.ClickButton("GameShell/ExitButton"));
    ASSERT_TRUE(app.ClickButton(popup + "/Card/QuitButton"));
    ASSERT_TRUE(app.StepUntilHome(2));
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(app.Hub().Count("OnGameOver"), 1);  // the first game's only
    GameManager* gm = GameManager::Instance();
    EXPECT_FALSE(gm->IsOnTournament);
    // Only the first game's win is there: the abandoned one adds no entry, although red was
    // leading.
    EXPECT_EQ(gm->TournamentProgress(), std::vector<SideEnum>{SideEnum::Red});
    for (const std::string& p : {kPlay, kResult, kQuit}) EXPECT_FALSE(app.Shows(p)) << p;
    // Touch ended with the game: a finger resting on the home screen is nobody's, and
    // stays so into the next game (every game starts with free fingers).
    EXPECT_FALSE(framework::TouchController::Instance()->IsTouchEnable);
    // The handler stays registered through the next game's start, so a resting finger that was
    // taken for a player would raise this count.
    int touching = 0;
    framework::TouchController::Instance()->OnTouching_RedSide.Add(
        [&](engine::Vector2) { ++touching; });
    // Put down on the home screen and not lifted until the end of the test. It has its own number,
    // apart from finger 1, which Tap uses.
    app.Touch(5).Down(540, 30);
    app.Step();
    // The next tournament draws its games anew.
    StartTournament(app, true);
    // A full draw again: the games left from the abandoned tournament do not count towards it.
    EXPECT_EQ(gm->TournamentGameList().size(), 7u);
    EXPECT_TRUE(gm->TournamentProgress().empty());
    games = app.Hub().Count("OnNewGame");
    ASSERT_TRUE(app.ClickButton(kPlay + "/Card/PlayButton"));
    ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnNewGame") > games; }, 6));
    // The game has begun by now; these frames give a wrongly adopted finger the chance to report
    // itself.
    app.Step(5);
    EXPECT_EQ(touching, 0);
    app.Touch(5).Up();
    app.Step();
}

// Follows the level from the popup into a game and back home, to show that neither a detour
// through Back nor the game scene changes it.
TEST(Tournament, ABotTournamentPlaysEveryGameAtTheChosenLevel) {
    ShellTestApp app;
    OpenHome(app, Games(8));
    // Set to the opposite of what is expected, so the check below passes only if PVEButton changes
    // the mode.
    GameConfig::SetPVPMode(true);  // a two-player match was played before
    StartTournament(app, false);
    ASSERT_TRUE(app.Shows(kBot));
    EXPECT_FALSE(GameConfig::IsPVPMode());
    // Normal is set when the popup first starts. Its Start does not run again on the second
    // opening, which is why HARD is still there later.
    EXPECT_EQ(app.ReadText(kBot + "/Card/HardModeText"), "NORMAL");
    ASSERT_TRUE(app.ClickButton(kBot + "/Card/HardButton"));
    EXPECT_EQ(app.ReadText(kBot + "/Card/HardModeText"), "HARD");
    // Back returns to the start popup; the choice is kept the next time.
    ASSERT_TRUE(app.ClickButton(kBot + "/Card/BackButton"));
    EXPECT_FALSE(app.Shows(kBot));
    ASSERT_TRUE(app.ClickButton(kStart + "/Card/PVEButton"));
    EXPECT_EQ(app.ReadText(kBot + "/Card/HardModeText"), "HARD");
    ASSERT_TRUE(app.ClickButton(kBot + "/Card/PlayButton"));
    EXPECT_FALSE(app.Shows(kBot));
    ASSERT_TRUE(app.Shows(kPlay));
    // Eight duels are listed, seven are drawn. The draw happened on this popup's Play, not on
    // PVEButton.
    EXPECT_EQ(GameManager::Instance()->TournamentGameList().size(), 7u);
    int games = app.Hub().Count("OnNewGame");
    ASSERT_TRUE(app.ClickButton(kPlay + "/Card/PlayButton"));
    ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnNewGame") > games; }, 6));
    // The game scene's own level choice leaves the tournament's level alone.
    EXPECT_EQ(GameConfig::BotLevel(), framework::BotLevel::Hard);
    EXPECT_EQ(app.ReadText("GameShell/HardModeSelection/SelfPopup/HardModeText"), "HARD");
    EXPECT_FALSE(GameConfig::IsPVPMode());
    // The bot plays blue and the game comes back to the next one at the same level.
    ASSERT_TRUE(app.StepUntil([&] { return app.ActiveScene() == GameConfig::HOME_SCENE; }, 60));
    // The wait above stops as soon as the scene's name matches; TournamentFeature still has to
    // start before the play popup can show.
    app.Step(3);
    EXPECT_TRUE(app.Shows(kPlay));
    EXPECT_EQ(GameConfig::BotLevel(), framework::BotLevel::Hard);
}

// The connection is cut after the draw, so the refusal comes from Play itself and everything drawn
// must still be there.
TEST(Tournament, OfflinePlayRaisesTheNoInternetPopupAndKeepsTheGame) {
    ShellTestApp app;
    OpenHome(app, Games(8));
    StartTournament(app, true);
    std::string first = GameManager::Instance()->TournamentGameList().front().GameName;
    app.Reachability().Offline();
    ASSERT_TRUE(app.ClickButton(kPlay + "/Card/PlayButton"));
    app.Step();
    EXPECT_EQ(app.ActiveScene(), GameConfig::HOME_SCENE);
    EXPECT_TRUE(app.Shows("Canvas/NoInternet/SelfPopup"));
    // Play returns before it touches the list: seven games remain with the same one in front, so
    // the player can try again.
    EXPECT_EQ(GameManager::Instance()->TournamentGameList().size(), 7u);
    EXPECT_EQ(GameManager::Instance()->TournamentGameList().front().GameName, first);
    // No game was started, so the tournament is not running and Back would lead to the start
    // popup.
    EXPECT_FALSE(GameManager::Instance()->IsOnTournament);
}

TEST(Tournament, AListWithoutTwoPlayerGamesHasNothingToPlayAndDoesNotBreak) {
    ShellTestApp app;
    // Of six lines only "Solo 2", "Solo 4" and "Solo 6" remain, so the draw finds no candidate.
    std::vector<GameListLine> solos;
    for (const GameListLine& l : ShellTestApp::TestGameLines(6))
        if (l.GameType == framework::GameType::SinglePlayer) solos.push_back(l);
    OpenHome(app, solos);
    StartTournament(app, true);
    ASSERT_TRUE(app.Shows(kPlay));
    EXPECT_EQ(app.ReadText(kPlay + "/Card/GameNameText"), "No two-player games yet");
    EXPECT_FALSE(app.Find<engine::Button>(kPlay + "/Card/PlayButton")->Interactable);
    // Bypasses the disabled button, so what stops the call is the check for an empty list inside
    // Play.
    app.Find<Tournament_PlayPopup>(kPlay)->Play();  // even when asked directly
    app.Step();
    EXPECT_EQ(app.ActiveScene(), GameConfig::HOME_SCENE);
    EXPECT_FALSE(GameManager::Instance()->IsOnTournament);
    // With nothing played there is nothing to quit, so Back opens the start popup and not the quit
    // question.
    ASSERT_TRUE(app.ClickButton(kPlay + "/Card/BackButton"));
    EXPECT_TRUE(app.Shows(kStart));
}

}  // namespace
}  // namespace shell
