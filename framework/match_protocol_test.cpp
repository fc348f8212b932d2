// The match protocol end to end on the test scenes, driven as players would: the
// menus, the countdown's timings, the score line, the result panels and the way back.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio.h"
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
// Tolerances below are written in frames of this length, because a change can only show up at a
// step.
constexpr double kFrame = 1.0 / 60.0;
// One touch point in each player's half: same x, with red at the smaller y.
constexpr float kRedX = 300, kRedY = 500, kBlueX = 300, kBlueY = 1500;

// The step between Down and Up lets the game see the finger down in one frame and lifted in the
// next. A tap therefore takes two frames of match time.
void Tap(GameTestApp& app, float x, float y) {
    app.Touch(1).Down(x, y);
    app.Step();
    app.Touch(1).Up();
    app.Step();
}

// nth counts from 0. The counter moves only on a matching clip, since && skips the right side
// otherwise: for nth 1 the first match compares 0 and raises it, and the second compares 1 and
// returns. With too few matches the result is -1, which makes the callers' time checks fail.
double SoundTime(GameTestApp& app, const std::string& clip, int nth) {
    int seen = 0;
    for (const auto& p : app.Sounds())
        if (p.Clip == clip && seen++ == nth) return p.RealTime;
    return -1;
}

std::string ActiveScene() {
    return engine::SceneManager::GetActiveScene().name;
}

// Steps until the named hub event has been raised `count` times.
bool StepUntilEvent(GameTestApp& app, const std::string& name, int count = 1,
                    double maxSeconds = 40) {
    // The comparison is >=, so an event raised before this call, or more often than asked, also
    // satisfies it.
    return app.StepUntil([&] { return app.Hub().Count(name) >= count; }, maxSeconds);
}

// Builds the exact text, colour tags included, with red always first and a bullet between the
// numbers.
std::string ScoreLine(int red, int blue) {
    return "<color=#F0684B>" + std::to_string(red) + "</color> \u2022 <color=#6A70BD>" +
           std::to_string(blue) + "</color>";
}

// Times are measured from the moment OnStartCountdown is raised, so scene loading and the menu do
// not count.
TEST(MatchProtocol, CountdownTimingsFromTheTwoPlayerButton) {
    GameTestApp app;
    app.OpenGame(testing::kTestDuelScene);
    EXPECT_FALSE(GameConfig::IsPVPMode());
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/PVPButton"));
    EXPECT_TRUE(GameConfig::IsPVPMode());
    EXPECT_TRUE(app.Analytics().Has("play_PVP_TestDuel"));
    EXPECT_TRUE(app.Analytics().Has("play_TestDuel"));
    EXPECT_FALSE(app.Find("GameShell/MainMenu")->ActiveSelf());
    // An assertion, because the next line dereferences the result.
    ASSERT_NE(app.Hub().First("OnStartCountdown"), nullptr);
    const double t0 = app.Hub().First("OnStartCountdown")->RealTime;

    ASSERT_TRUE(StepUntilEvent(app, "OnNewGame", 1, 5));
    // The first tick comes after 0.75 s and the others one second apart; the match starts one
    // second after the last, at 3.75.
    const double expected[3] = {0.75, 1.75, 2.75};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(SoundTime(app, "CountdownTick", i) - t0, expected[i], kFrame + 1e-4)
            << "tick " << i;
    EXPECT_NEAR(app.Hub().First("OnNewGame")->RealTime - t0, 3.75, kFrame + 1e-6);
    // The whistle belongs to the start itself, so the allowance is far less than a frame.
    EXPECT_NEAR(SoundTime(app, "Whistle", 0), app.Hub().First("OnNewGame")->RealTime, 1e-4);
    EXPECT_EQ(app.Hub().Count("OnNewGame"), 1);
    EXPECT_FALSE(app.Find("GameShell/CountdownPanel")->ActiveSelf());
    // The game reports its starting score; the exit button is usable now.
    EXPECT_EQ(app.ReadText("GameShell/ScoreText"), ScoreLine(0, 0));
    EXPECT_TRUE(app.Find<engine::Button>("GameShell/ExitButton")->Interactable);
}

// RedTaps and BlueTaps are what the players do; Winner and Text are what must come out of it.
struct ResultCase {
    const char* Name;
    int RedTaps, BlueTaps;
    SideEnum Winner;
    const char* Text;
};
// Test names and failure messages show the case by its name.
void PrintTo(const ResultCase& c, std::ostream* os) {
    *os << c.Name;
}

class TwoPlayerResult : public ::testing::TestWithParam<ResultCase> {};

TEST_P(TwoPlayerResult, ShowsTheWinnerHalfASecondLaterAndGoesHomeTwoSecondsAfter) {
    const ResultCase& c = GetParam();
    GameTestApp app;
    app.OpenGame(testing::kTestDuelScene);
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/PVPButton"));
    ASSERT_TRUE(StepUntilEvent(app, "OnNewGame"));
    int red = 0, blue = 0;
    // Taps alternate, red first, until each side has used up its own. With 1 and 3 the order is
    // red, blue, blue, blue.
    for (int i = 0; i < std::max(c.RedTaps, c.BlueTaps); ++i) {
        if (i < c.RedTaps) {
            Tap(app, kRedX, kRedY);
            ++red;
        }
        if (i < c.BlueTaps) {
            Tap(app, kBlueX, kBlueY);
            ++blue;
        }
        // A tap may end the match, after which the score line is no longer compared.
        if (app.Hub().Count("OnGameOver") == 0) {
            EXPECT_EQ(app.ReadText("GameShell/ScoreText"), ScoreLine(red, blue));
        }
    }
    // The end may already have come with the last tap or may need the match to run out, as with
    // one point each; the default limit leaves 40 seconds for that.
    ASSERT_TRUE(StepUntilEvent(app, "OnGameOver"));
    const double over = app.Hub().First("OnGameOver")->RealTime;
    EXPECT_EQ(app.Hub().First("OnGameOver")->Args, ToString(c.Winner));
    EXPECT_FALSE(app.Find<engine::Button>("GameShell/ExitButton")->Interactable);

    // Stops at the first frame that is no more than one frame short of the half second. The panel
    // text must still be empty there, and the two steps that follow carry the time past the mark.
    app.StepUntil([&] { return engine::Time::RealtimePrecise() >= over + 0.5 - kFrame - 1e-6; });
    EXPECT_EQ(app.ReadText("GameShell/GameOverPanel/PanelImage/PanelText"), "");
    app.Step(2);
    EXPECT_EQ(app.ReadText("GameShell/GameOverPanel/PanelImage/PanelText"), c.Text);
    EXPECT_TRUE(app.Find("GameShell/GameOverPanel/PanelImage")->ActiveInHierarchy());
    // The way home runs in real time, whatever the game's speed.
    engine::Time::SetTimeScale(0.25f);
    ASSERT_TRUE(app.StepUntil([] { return ActiveScene() == "HomeScene"; }, 4));
    double home = engine::Time::RealtimePrecise();
    // The half second before the panel plus two seconds of showing it make 2.5. Had the two
    // seconds run at the quarter speed set above, they would have taken 8 and the difference would
    // be about 8.5.
    EXPECT_NEAR(home - over, 2.5, 3 * kFrame);
    // The way home must also undo the slow speed, or the next scene would inherit it.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(app.Hub().Count("OnGameOver"), 1);
    EXPECT_EQ(app.Analytics().Count("gameover_TestDuel"), 1);
    // With two people there is no losing side to play for, so each of the cases, the draw
    // included, sounds like a win.
    EXPECT_EQ(app.CountSound("Win"), 1);
}

INSTANTIATE_TEST_SUITE_P(Winners, TwoPlayerResult,
                         ::testing::Values(ResultCase{"Red", 3, 0, SideEnum::Red, "RED WIN"},
                                           ResultCase{"Blue", 1, 3, SideEnum::Blue, "BLUE WIN"},
                                           ResultCase{"Draw", 1, 1, SideEnum::None, "DRAW"}),
                         [](const auto& info) { return std::string(info.param.Name); });

class BotMatch : public ::testing::TestWithParam<BotLevel> {};

TEST_P(BotMatch, TheLevelChoiceSetsTheBotAndPlayStartsTheCountdown) {
    const BotLevel level = GetParam();
    GameTestApp app;
    app.OpenGame(testing::kTestDuelScene);
    // Checked before any button is pressed, so this is the level the scene itself sets.
    EXPECT_EQ(GameConfig::BotLevel(), BotLevel::Normal);
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/PVEButton"));
    EXPECT_FALSE(GameConfig::IsPVPMode());
    EXPECT_TRUE(app.Find("GameShell/HardModeSelection/SelfPopup")->ActiveInHierarchy());
    EXPECT_EQ(app.ReadText("GameShell/HardModeSelection/SelfPopup/HardModeText"), "NORMAL");

    // Both arrays are indexed by the BotLevel number, so their order must follow the enum: Easy 0,
    // Normal 1, Hard 2.
    const char* buttons[3] = {"EasyButton", "NormalButton", "HardButton"};
    const char* words[3] = {"EASY", "NORMAL", "HARD"};
    int i = static_cast<int>(level);
    ASSERT_TRUE(
        app.ClickButton(std::string("GameShell/HardModeSelection/SelfPopup/") + buttons[i]));
    EXPECT_EQ(GameConfig::BotLevel(), level);
    EXPECT_EQ(app.ReadText("GameShell/HardModeSelection/SelfPopup/HardModeText"), words[i]);
    ASSERT_TRUE(app.ClickButton("GameShell/HardModeSelection/SelfPopup/PlayButton"));
    EXPECT_FALSE(app.Find("GameShell/HardModeSelection/SelfPopup")->ActiveSelf());
    EXPECT_TRUE(app.Analytics().Has("play_BOT_TestDuel"));
    EXPECT_FALSE(app.Analytics().Has("play_PVP_TestDuel"));
    ASSERT_TRUE(StepUntilEvent(app, "OnNewGame"));
    // The blue half belongs to the bot: a blue finger scores nothing.
    Tap(app, kBlueX, kBlueY);
    // The player never scores here, so the end comes from the bot or from the match running out.
    ASSERT_TRUE(StepUntilEvent(app, "OnGameOver"));
    ASSERT_TRUE(app.StepUntil([] { return ActiveScene() == "HomeScene"; }, 4));
    EXPECT_EQ(app.Hub().Count("OnGameOver"), 1);
    // The bot beating the player sounds like a loss.
    bool botWon = app.Hub().First("OnGameOver")->Args == "Blue";
    // Anything but a blue win, a draw included, must play the winning sound. Either way exactly
    // one sound is expected.
    EXPECT_EQ(app.CountSound(botWon ? "Lose" : "Win"), 1);
}

// The level's name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Levels, BotMatch,
                         ::testing::Values(BotLevel::Easy, BotLevel::Normal, BotLevel::Hard),
                         [](const auto& info) { return ToString(info.param); });

// The bot level lives in GameConfig and outlasts a scene, so both scenes are opened in the same
// app.
TEST(MatchProtocol, AGameOpenedAfterAHardMatchStartsItsLevelChoiceAtNormal) {
    GameTestApp app;
    app.OpenGame(testing::kTestDuelScene);
    const std::string popup = "GameShell/HardModeSelection/SelfPopup/";
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/PVEButton"));
    ASSERT_TRUE(app.ClickButton(popup + "HardButton"));
    ASSERT_TRUE(app.ClickButton(popup + "PlayButton"));
    // Makes sure the level really was Hard; otherwise the check after the second scene would pass
    // without any reset.
    ASSERT_EQ(GameConfig::BotLevel(), BotLevel::Hard);
    // Outside a tournament the next game scene resets the level before anyone touches it.
    app.OpenGame(testing::kTestDuelScene);
    EXPECT_EQ(GameConfig::BotLevel(), BotLevel::Normal);
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/PVEButton"));
    EXPECT_EQ(app.ReadText(popup + "HardModeText"), "NORMAL");
}

// Opening the level choice has already turned the two-player mode off, and going back does not
// restore it. The two-player button has to set it itself, or the match would start against the
// bot.
TEST(MatchProtocol, BackFromTheLevelChoiceThenTwoPlayersSetsTheModeAgain) {
    GameTestApp app;
    app.OpenGame(testing::kTestDuelScene);
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/PVEButton"));
    EXPECT_FALSE(GameConfig::IsPVPMode());
    ASSERT_TRUE(app.ClickButton("GameShell/HardModeSelection/SelfPopup/BackButton"));
    EXPECT_TRUE(app.Find("GameShell/MainMenu")->ActiveSelf());
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/PVPButton"));
    EXPECT_TRUE(GameConfig::IsPVPMode());
}

TEST(MatchProtocol, SinglePlayerWinRaisesTheStoredLevelAndReturnsToTheMenu) {
    GameTestApp app;
    app.OpenGame(testing::kTestSoloScene, GameType::SinglePlayer);
    EXPECT_EQ(app.ReadText("GameShell/MainMenu/LevelText"), "Level 1");
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/PVPButton"));
    // The single-player game starts from the same button and also runs with this mode on, meaning
    // that no bot plays.
    EXPECT_TRUE(GameConfig::IsPVPMode());
    ASSERT_TRUE(StepUntilEvent(app, "OnNewGame"));
    // Five taps down the middle, at y 700, 800, 900, 1000 and 1100. The result is asserted without
    // further waiting, so the last of them must finish the game.
    for (int i = 0; i < 5; ++i) Tap(app, 540, 700 + 100.0f * i);
    ASSERT_EQ(app.Hub().Count("OnGameOver_SinglePlayer"), 1);
    EXPECT_EQ(app.Hub().First("OnGameOver_SinglePlayer")->Args, "Win");
    app.StepSeconds(0.5 + 2 * kFrame);
    EXPECT_EQ(app.ReadText("GameShell/GameOverPanel/PanelImage/PanelText"), "YOU WIN");
    // The default of 0 makes a missing key fail; the win must have stored 2.
    EXPECT_EQ(engine::Settings::GetInt("Level_TestSolo", 0), 2);
    ASSERT_TRUE(StepUntilEvent(app, "OnShowMiniMenu", 1, 3));
    // Unlike a two-player match, this one goes back to the menu inside the same scene instead of
    // loading HomeScene.
    EXPECT_EQ(ActiveScene(), testing::kTestSoloScene);
    EXPECT_TRUE(app.Find("GameShell/MainMenu")->ActiveSelf());
    EXPECT_FALSE(app.Find("GameShell/GameOverPanel/PanelImage")->ActiveSelf());
    // The label was written with level 1 before the match, so the menu must refresh it when it is
    // shown again.
    EXPECT_EQ(app.ReadText("GameShell/MainMenu/LevelText"), "Level 2");
    EXPECT_EQ(app.Analytics().Count("gameover_TestSolo"), 1);
}

// The revive panel: both ways out, and a video that is not ready.
struct ReviveCase {
    // VideoReady and Watch are the inputs, Revived the expected outcome. Watching without a ready
    // video gives no revival.
    const char* Name;
    bool VideoReady;
    bool Watch;  // false: close
    bool Revived;
};
// Test names and failure messages show the case by its name.
void PrintTo(const ReviveCase& c, std::ostream* os) {
    *os << c.Name;
}

class Revive : public ::testing::TestWithParam<ReviveCase> {};

TEST_P(Revive, ThePanelCountsAndAnswersTheGame) {
    const ReviveCase& c = GetParam();
    GameTestApp app;
    // Set before the scene opens, so that nothing in it can have seen another answer.
    app.Ads().Available = c.VideoReady;
    app.OpenGame(testing::kTestSoloScene, GameType::SinglePlayer);
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/PVPButton"));
    // Nobody taps, so the player fails without help and the game offers the revival.
    ASSERT_TRUE(StepUntilEvent(app, "OnShowRevivePopup", 1, 20));
    const std::string popup = "GameShell/RevivePanel/SelfPopup";
    EXPECT_TRUE(app.Find(popup)->ActiveInHierarchy());
    EXPECT_EQ(app.ReadText(popup + "/CountdownText"), "3");
    app.StepSeconds(1);
    EXPECT_EQ(app.ReadText(popup + "/CountdownText"), "2");
    // Together with the second above this makes 3.1 s; the extra tenth keeps the check clear of
    // the frame in which the last number changes.
    app.StepSeconds(2.1);
    EXPECT_EQ(app.ReadText(popup + "/CountdownText"), "0");
    EXPECT_TRUE(app.Find(popup)->ActiveInHierarchy());  // reaching 0 closes nothing

    ASSERT_TRUE(app.ClickButton(popup + (c.Watch ? "/WatchAdsButton" : "/CloseButton")));
    app.Step(2);
    // The three cases give revive and cancel counts of 1 and 0 for a watched video, 0 and 0 for
    // one not ready, and 0 and 1 for closing.
    EXPECT_EQ(app.Hub().Count("OnRevive"), c.Revived ? 1 : 0);
    EXPECT_EQ(app.Hub().Count("OnCancelRevive"), c.Watch ? 0 : 1);
    if (c.Watch) {
        // The service is asked to show a video only when one is ready, yet the analytics event is
        // sent for both.
        EXPECT_EQ(app.Ads().Shows.size(), c.VideoReady ? 1u : 0u);
        EXPECT_TRUE(app.Analytics().Has("RewardShow_TestSolo_Revive"));
        // Either answer gives the buttons back.
        EXPECT_TRUE(app.Find<engine::Button>(popup + "/WatchAdsButton")->Interactable);
        EXPECT_TRUE(app.Find<engine::Button>(popup + "/CloseButton")->Interactable);
    }
    // Only the failed video leaves the panel open, so the player can try again or close it.
    EXPECT_EQ(app.Find(popup)->ActiveSelf(), c.Watch && !c.Revived);
    if (c.Revived) {
        EXPECT_TRUE(app.Find<engine::Button>("GameShell/ExitButton")->Interactable);
        ASSERT_TRUE(
            StepUntilEvent(app, "OnGameOver_SinglePlayer", 1, 8));  // the extra time runs out
    }
    // A revived player loses once the extra time is over, and closing loses at once. With the
    // video not ready the game still waits for an answer, so there is no result yet.
    const int results = c.Revived || !c.Watch ? 1 : 0;
    EXPECT_EQ(app.Hub().Count("OnGameOver_SinglePlayer"), results);
    if (app.Hub().Count("OnGameOver_SinglePlayer") == 1) {
        EXPECT_EQ(app.Hub().First("OnGameOver_SinglePlayer")->Args, "Lose");
        app.StepSeconds(0.5 + 2 * kFrame);
        EXPECT_EQ(app.ReadText("GameShell/GameOverPanel/PanelImage/PanelText"), "YOU LOSE");
        // A loss keeps the level at 1. The default of 1 accepts a level that was never stored.
        EXPECT_EQ(engine::Settings::GetInt("Level_TestSolo", 1), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, Revive,
                         ::testing::Values(ReviveCase{"WatchAndRevive", true, true, true},
                                           ReviveCase{"VideoNotReady", false, true, false},
                                           ReviveCase{"Close", true, false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(MatchProtocol, TheMenusBackButtonLoadsHomeOnce) {
    GameTestApp app;
    app.OpenGame(testing::kTestDuelScene);
    int loads = 0;
    // Added after OpenGame, so the test scene's own load is not counted.
    engine::SceneManager::SceneLoaded().Add([&](std::string) { ++loads; });
    auto* back = app.Find<engine::Button>("GameShell/MainMenu/BackButton");
    // Both presses come before a step, while the menu's scene is still there. The first one has to
    // disable the button for the second to do nothing.
    back->Press();
    back->Press();
    app.Step(2);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(ActiveScene(), "HomeScene");
}

}  // namespace
}  // namespace framework
