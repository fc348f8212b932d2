// Rock paper scissors matches through the menu, as players play them: the count and its
// label, taps and the picks they make, a turn's end in each of its ways, the one result,
// and the blue side against the bot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "games/reflex/rockpaperscissor/test_util.h"

namespace games {
namespace {

using testing::RpsApp;
using Pick = RockPaperScissor_Type;

constexpr float kFrame = 1 / 60.0f;

// One second a beat and four a count: nothing shown for the first second, then "3", "2",
// "1" a second each; the label hides and the hands show their picks with 0.1 s left; the
// result comes at the end of the count, the winner's arm stretches from half a second
// later (slowly at first, 0.35 s in all), the next turn a second after that.
TEST(RockPaperScissorMatch, ACountsBeatsLabelPicksAndTurnEndKeepTheirTimes) {
    RpsApp app;
    ASSERT_TRUE(app.StartPvp());
    RockPaperScissor_CountingTime* count = app.Count();
    EXPECT_FLOAT_EQ(count->Time_1, 1.0f);
    EXPECT_FLOAT_EQ(count->Time_Total, 4.0f);
    EXPECT_EQ(app.Scores(), std::vector<std::string>{"0 0"});

    struct Change {
        std::string What;
        float At;
    };
    std::vector<Change> changes;
    std::string label = app.Label();
    bool picksShown = false, result = false, stretched = false;
    float start = -1;
    app.Step();  // the count's first frame
    start = engine::Time::Now() - kFrame;
    app.Tap(false, Pick::Paper);
    app.Tap(true, Pick::Scissor);
    const size_t scores = app.Scores().size();
    while (engine::Time::Now() < start + 6) {
        app.Step();
        const float t = engine::Time::Now() - start;
        if (app.Label() != label) {
            label = app.Label();
            changes.push_back({label.empty() ? "hidden" : label, t});
        }
        if (!picksShown && app.Shown(app.Red()) == app.Icon(app.Red(), Pick::Paper)) {
            picksShown = true;
            changes.push_back({"picks", t});
            EXPECT_EQ(app.Shown(app.Blue()), app.Icon(app.Blue(), Pick::Scissor)) << "both at once";
        }
        if (!result && app.Scores().size() == scores + 1) {
            result = true;
            changes.push_back({"result", t});
        }
        if (!stretched && app.Blue()->Arm->SizeDelta().y >= app.Blue()->ScaleArm.y - 0.5f) {
            stretched = true;
            changes.push_back({"blue arm", t});
            EXPECT_EQ(app.Blue()->Canvas->SortingOrder, 2) << "the winner on top";
        }
        if (stretched && count->IsStartGame) {
            changes.push_back({"next turn", t});
            break;
        }
    }
    const std::vector<Change> expected = {{"3", 1.0f},         {"2", 2.0f},        {"1", 3.0f},
                                          {"hidden", 3.9f},    {"picks", 3.9f},    {"result", 4.0f},
                                          {"blue arm", 4.85f}, {"next turn", 5.5f}};
    ASSERT_EQ(changes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(changes[i].What, expected[i].What);
        EXPECT_NEAR(changes[i].At, expected[i].At, 2.5f * kFrame) << changes[i].What;
    }
    EXPECT_EQ(app.Scores().back(), "0 1") << "Scissor beats Paper";
    // The new turn: arms at rest, canvases level, both hands on Rock, no marks.
    EXPECT_FLOAT_EQ(app.Blue()->Arm->SizeDelta().y, app.Blue()->CurrentHeight);
    EXPECT_EQ(app.Blue()->Canvas->SortingOrder, 0);
    EXPECT_EQ(app.Shown(app.Red()), app.Icon(app.Red(), Pick::Rock));
    EXPECT_EQ(app.Shown(app.Blue()), app.Icon(app.Blue(), Pick::Rock));
    EXPECT_FALSE(app.Marked(false, Pick::Paper));
    EXPECT_GE(app.CountSound("RockPaperScissor_Pump"), 4) << "a sound at the end of each pump";
    EXPECT_EQ(app.CountSound("RockPaperScissor_Clap"), 1);
}

// Which pick a side's taps make, told by the red hand at the end of the count.
TEST(RockPaperScissorMatch, TapsMakeTheLastPickTheFirstButtonOfAFrameAndNothingInTheLastTenth) {
    struct Case {
        const char* Name;
        std::vector<std::vector<Pick>> Taps;  // per tap: one button, or two in one frame
        Pick LateTap;                         // tapped with 0.05 s left
        bool Late;
        Pick Expected;
    };
    const Case cases[] = {
        {"one tap", {{Pick::Scissor}}, Pick::Rock, false, Pick::Scissor},
        {"a later tap moves the pick",
         {{Pick::Paper}, {Pick::Scissor}},
         Pick::Rock,
         false,
         Pick::Scissor},
        {"two in one frame: the lower",
         {{Pick::Scissor, Pick::Paper}},
         Pick::Rock,
         false,
         Pick::Paper},
        {"the last tenth changes nothing", {{Pick::Paper}}, Pick::Scissor, true, Pick::Paper},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RpsApp app;
        ASSERT_TRUE(app.StartPvp());
        app.StepSeconds(1);
        for (const auto& tap : c.Taps) {
            if (tap.size() == 1)
                app.Tap(false, tap[0]);
            else
                app.TapTogether(false, tap[0], tap[1]);
            app.Step(5);
        }
        if (c.Late) {
            app.StepToCount(0.06f);
            app.Tap(false, c.LateTap);
        }
        app.StepToTurnEnd();
        EXPECT_EQ(app.Count()->PlayerIndex, static_cast<int>(c.Expected));
        EXPECT_EQ(app.Shown(app.Red()), app.Icon(app.Red(), c.Expected));
        for (Pick p : {Pick::Rock, Pick::Paper, Pick::Scissor})
            EXPECT_EQ(app.Marked(false, p), p == c.Expected) << "only the pick is marked";
    }
}

// A side that taps nothing still plays: a random pick, and over many turns every pick.
TEST(RockPaperScissorMatch, ASideThatTapsNothingGetsARandomPick) {
    RpsApp app(7);
    app.Gm()->ScoreToWin = 1000;
    ASSERT_TRUE(app.StartPvp());
    int seen[3] = {0, 0, 0};
    for (int turn = 0; turn < 24; ++turn) {
        app.StepToTurnEnd();
        ++seen[app.Count()->PlayerIndex];
        app.StepToNextTurn();
    }
    for (int p = 0; p < 3; ++p) EXPECT_GE(seen[p], 3) << "pick " << p;
}

// Equal picks: the score line hears the unchanged score, no arm moves, and the next
// turn starts 1.5 s after the count ended.
TEST(RockPaperScissorMatch, ADrawRaisesTheSameScoreAndStretchesNoArm) {
    RpsApp app;
    ASSERT_TRUE(app.StartPvp());
    app.StepSeconds(1);
    app.Tap(false, Pick::Rock);
    app.Tap(true, Pick::Rock);
    app.StepToTurnEnd();
    const float end = engine::Time::Now();
    EXPECT_EQ(app.Scores(), (std::vector<std::string>{"0 0", "0 0"}));
    app.StepToNextTurn();
    EXPECT_NEAR(engine::Time::Now() - end, 1.5f, 2.5f * kFrame);
    EXPECT_FLOAT_EQ(app.Red()->Arm->SizeDelta().y, app.Red()->CurrentHeight);
    EXPECT_FLOAT_EQ(app.Blue()->Arm->SizeDelta().y, app.Blue()->CurrentHeight);
    EXPECT_EQ(app.CountSound("RockPaperScissor_Clap"), 0);
}

// The turn that brings red to the target: its result, red's arm across and on top, then
// 1.5 s after the count exactly one result for red; everything stops, both hands back on
// Rock, and the panel takes the players home.
TEST(RockPaperScissorMatch, TheTurnReachingTheTargetEndsTheMatchOnceForItsSide) {
    RpsApp app;
    ASSERT_TRUE(app.StartPvp());
    for (int turn = 0; turn < app.Gm()->ScoreToWin; ++turn) {
        app.StepSeconds(1);
        app.Tap(false, Pick::Paper);
        app.Tap(true, Pick::Rock);
        app.StepToTurnEnd();
        if (turn + 1 < app.Gm()->ScoreToWin) app.StepToNextTurn();
    }
    const float end = engine::Time::Now();
    EXPECT_EQ(app.Scores().back(), "3 0");
    EXPECT_TRUE(app.Gm()->IsGameOver());
    EXPECT_EQ(app.GameOvers(), 0);
    app.StepSeconds(0.9);
    EXPECT_FLOAT_EQ(app.Red()->Arm->SizeDelta().y, app.Red()->ScaleArm.y);
    EXPECT_FLOAT_EQ(app.Red()->ScaleArm.y, app.Red()->CurrentHeight + 0.4f * 1920);
    EXPECT_EQ(app.Red()->Canvas->SortingOrder, 2);
    ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 2));
    EXPECT_NEAR(engine::Time::Now() - end, 1.5f, 2.5f * kFrame);
    EXPECT_EQ(app.Hub().Last("OnGameOver")->Args, "Red");
    EXPECT_FALSE(app.Count()->IsStartGame);
    EXPECT_FALSE(app.Buttons(false)->IsStartGame);
    EXPECT_FLOAT_EQ(app.Red()->Arm->SizeDelta().y, app.Red()->CurrentHeight);
    EXPECT_EQ(app.Shown(app.Red()), app.Icon(app.Red(), Pick::Rock));
    EXPECT_EQ(app.Shown(app.Blue()), app.Icon(app.Blue(), Pick::Rock));
    testing::ExpectResultPanelThenHome(app, "RED WIN");
}

// Against the bot the blue buttons are gone from the countdown on; two players keep
// them.
TEST(RockPaperScissorMatch, AgainstTheBotTheBlueButtonsHideWhenTheCountdownStarts) {
    for (bool bot : {true, false}) {
        SCOPED_TRACE(bot ? "against the bot" : "two players");
        RpsApp app;
        const std::string popup = "GameShell/HardModeSelection/SelfPopup/";
        if (bot) {
            ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/PVEButton"));
            EXPECT_TRUE(app.Find(RpsApp::ButtonPath(true, Pick::Rock))->ActiveInHierarchy())
                << "before Play";
            ASSERT_TRUE(app.ClickButton(popup + "PlayButton"));
        } else {
            ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/PVPButton"));
        }
        ASSERT_EQ(app.Hub().Count("OnStartCountdown"), 1);
        EXPECT_EQ(app.Hub().Count("OnNewGame"), 0);
        for (Pick p : {Pick::Rock, Pick::Paper, Pick::Scissor}) {
            EXPECT_EQ(app.Find(RpsApp::ButtonPath(true, p))->ActiveInHierarchy(), !bot);
            EXPECT_TRUE(app.Find(RpsApp::ButtonPath(false, p))->ActiveInHierarchy());
        }
    }
}

// A countdown raised again in the scene leaves the blue hand with one subscription of its
// mode: one hearing of blue's picks in a two-player match, one of the count against the
// bot, and a change of mode takes the other's place.
TEST(RockPaperScissorMatch, ASecondCountdownDoesNotSubscribeTheBlueHandTwice) {
    RpsApp app;
    ASSERT_TRUE(app.StartPvp());
    RockPaperScissor_GameManager* gm = app.Gm();
    EXPECT_EQ(gm->OnChangeHandBlue.Count(), 1);
    const int counters = gm->OnCountTime.Count();  // the two rows of buttons
    framework::CustomEventManager::Instance()->OnStartCountdown.Raise();
    EXPECT_EQ(gm->OnChangeHandBlue.Count(), 1);
    EXPECT_EQ(gm->OnCountTime.Count(), counters);
    framework::GameConfig::SetPVPMode(false);
    framework::CustomEventManager::Instance()->OnStartCountdown.Raise();
    framework::CustomEventManager::Instance()->OnStartCountdown.Raise();
    EXPECT_EQ(gm->OnChangeHandBlue.Count(), 0);
    EXPECT_EQ(gm->OnCountTime.Count(), counters + 1);
}

}  // namespace
}  // namespace games
