// Duel matches through the menu, as two players press their buttons: 20 • 20 from the
// start of play, a stroke that lands a quarter of a second after its press unless the
// other shield is up by then, the second of each action, the poses and effects, the one
// result with nothing after it, and the buttons before the start.
#include <gtest/gtest.h>

#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "games/fight/duel/test_util.h"

namespace games {
namespace {

using framework::SideEnum;
using testing::DuelApp;
using Tap = DuelApp::Tap;
constexpr bool kRed = true, kBlue = false, kSword = true, kShield = false;

// Red strikes again and again while blue never defends: the action's poses and
// effects, a press during the action that is not queued, and blue down at red's 20th
// stroke.
TEST(DuelMatch, TwoPlayersTwentyStrokesEndIt) {
    DuelApp app;
    ASSERT_TRUE(app.StartPvp());
    ASSERT_EQ(app.Scores(), std::vector<std::string>{"20 20"});
    EXPECT_EQ(app.Hub().First("OnSetScore")->Frame, app.Hub().First("OnNewGame")->Frame);
    EXPECT_TRUE(app.Find(DuelApp::ButtonPath(kBlue, kSword))->ActiveSelf());
    EXPECT_EQ(app.PoseOf(kRed), "Idle");

    // The first stroke, frame by frame: pose, flashes and the point 0.25 s later.
    auto* buttons = app.RedButtons();
    std::vector<std::string> timeline;
    std::string last;
    engine::Vector2 at;
    ASSERT_TRUE(app.ScreenPointOf(DuelApp::ButtonPath(kRed, kSword), at));
    for (int f = 0; f < 70; ++f) {
        // Pressed at frame 1, and again at frame 31, halfway through the action.
        if (f == 0 || f == 30) app.Touch(1).Down(at.x, at.y);
        if (f == 1 || f == 31) app.Touch(1).Up();
        app.Step();
        const std::string now =
            app.PoseOf(kRed) + (buttons->FxSword->ActiveSelf() ? "+sword" : "") +
            (buttons->FxHit->ActiveSelf() ? "+hit" : "") + (buttons->IsRedSword ? " busy" : "") +
            " " + std::to_string(app.Gm()->ScoreBlue);
        if (now != last) timeline.push_back(std::to_string(f) + ": " + now);
        last = now;
    }
    // The sword flash for 0.2 s, the point at 0.25 s, the impact flash for 0.4 s, the
    // idle pose back at 0.5 s and the side free again at 1 s; the second press was lost.
    EXPECT_EQ(timeline,
              (std::vector<std::string>{"0: Idle 20", "1: Sword+sword+hit busy 20",
                                        "13: Sword+hit busy 20", "16: Sword+hit busy 19",
                                        "25: Sword busy 19", "31: Idle busy 19", "61: Idle 19"}));
    EXPECT_EQ(app.CountSound("Duel_HitBody"), 1);

    // Nineteen more, one a second.
    for (int stroke = 1; stroke < 20 && app.GameOvers() == 0; ++stroke) {
        ASSERT_TRUE(app.Press(kRed, kSword));
        app.StepUntil([&] { return app.GameOvers() > 0; }, 1);
    }
    // Blue strikes back at once: the stroke lands on a decided match.
    ASSERT_TRUE(app.Press(kBlue, kSword));
    app.StepSeconds(0.3);
    EXPECT_EQ(app.Hub().Last("OnGameOver")->Args, "Red");
    std::vector<std::string> expect;
    for (int blue = 20; blue >= 0; --blue) expect.push_back("20 " + std::to_string(blue));
    EXPECT_EQ(app.Scores(), expect);
    EXPECT_EQ(app.CountSound("Duel_HitBody"), 21) << "blue's late stroke too";
    EXPECT_EQ(app.CountSound("Duel_HitShield"), 0);
    EXPECT_EQ(app.Gm()->ScoreRed, 20);
    testing::ExpectResultPanelThenHome(app, "RED WIN");
    EXPECT_TRUE(app.Analytics().Has("play_PVP_Duel"));
}

// When the defender's shield press comes against a sword press at frame 20: a shield
// up any time from 0.75 s before the press to the moment the stroke lands (0.25 s
// after) blocks it with the block sound only.
TEST(DuelMatch, AShieldBlocksFromThreeQuartersBeforeToTheLanding) {
    struct Case {
        const char* Name;
        int ShieldAt;  // frame; the sword at frame 60
        bool Blocked;
    };
    for (const Case& c : {Case{"FarTooEarly", 60 - 54, false}, Case{"JustInTime", 60 - 42, true},
                          Case{"SameMoment", 60, true}, Case{"AFifthLater", 60 + 12, true},
                          Case{"TooLate", 60 + 18, false}}) {
        SCOPED_TRACE(c.Name);
        DuelApp app;
        ASSERT_TRUE(app.StartPvp());
        app.Play({{60, kBlue, kSword}, {c.ShieldAt, kRed, kShield}}, 60 + 40);
        EXPECT_EQ(app.Gm()->ScoreRed, c.Blocked ? 20 : 19);
        EXPECT_EQ(app.CountSound("Duel_HitShield"), c.Blocked ? 1 : 0);
        EXPECT_EQ(app.CountSound("Duel_HitBody"), c.Blocked ? 0 : 1);
    }
}

// Strokes at the same moment both land; a side in its own sword action cannot shield,
// so a stroke landing 0.3 s after its press always hits it.
TEST(DuelMatch, StrokesCrossAndNoShieldDuringASword) {
    DuelApp app;
    ASSERT_TRUE(app.StartPvp());
    app.Play({{5, kRed, kSword}, {5, kBlue, kSword}}, 5 + 16);
    EXPECT_EQ(app.Scores(), (std::vector<std::string>{"20 20", "20 19", "19 19"}));
    app.StepSeconds(1);
    // Red strikes, blue strikes 0.05 s later, red's shield press in between does nothing.
    app.Play({{5, kRed, kSword}, {8, kBlue, kSword}, {6, kRed, kShield}}, 5 + 25);
    EXPECT_EQ(app.Gm()->ScoreRed, 18);
    EXPECT_EQ(app.Gm()->ScoreBlue, 18);
    EXPECT_FALSE(app.RedButtons()->IsRedShield);
}

// Presses before play starts (menu and countdown) do nothing.
TEST(DuelMatch, ButtonsWaitForThePlay) {
    DuelApp app;
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/PVPButton"));
    ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnStartCountdown") > 0; }, 1));
    app.StepSeconds(1);
    app.Play({{2, kRed, kSword}, {2, kBlue, kShield}}, 10);
    EXPECT_FALSE(app.RedButtons()->IsRedSword);
    EXPECT_FALSE(app.BlueButtons()->IsBlueShield);
    EXPECT_EQ(app.PoseOf(kRed), "Idle");
    ASSERT_TRUE(app.WaitForPlay());
    app.Play({{2, kRed, kSword}}, 3);
    EXPECT_TRUE(app.RedButtons()->IsRedSword);
}

// The side one point above the mark that is hit falls to it and loses, whatever the
// mark: the score line shows the mark, and the hub's result comes before the game's end
// and the last score.
TEST(DuelMatch, TheLastPointFallsToTheMark) {
    struct Case {
        int WinScore, Start;
        std::string Final;
    };
    for (const Case& c : {Case{0, 1, "20 0"}, Case{5, 6, "20 5"}, Case{-3, -2, "20 -3"}}) {
        SCOPED_TRACE(c.Final);
        DuelApp app;
        app.Gm()->WinScore = c.WinScore;
        app.Gm()->ScoreBlue = c.Start;
        ASSERT_TRUE(app.StartPvp());
        auto* gm = app.Gm();
        std::vector<std::string> order;
        gm->OnEndGame.Add(gm, [&] { order.push_back("end"); });
        auto* hub = framework::CustomEventManager::Instance();
        hub->OnGameOver.Add(gm,
                            [&](SideEnum s) { order.push_back("over " + framework::ToString(s)); });
        hub->OnSetScore.Add(gm, [&](engine::Vector2Int v) {
            order.push_back(std::to_string(v.x) + " " + std::to_string(v.y));
        });
        app.Play({{2, kRed, kSword}}, 2 + 16);
        EXPECT_EQ(order, (std::vector<std::string>{"over Red", "end", c.Final}));
        EXPECT_EQ(app.Scores().back(), c.Final);
    }
}

// After the result nothing counts: a stroke still in the air, the other side's stroke
// landing in the same frame as the deciding one (the one pressed first decides), a red
// press before the scene closes. No second result, no draw, no new points. The actions
// stop where they were.
TEST(DuelMatch, NothingCountsAfterTheResult) {
    DuelApp app;
    app.Gm()->ScoreRed = 1;
    app.Gm()->ScoreBlue = 1;
    ASSERT_TRUE(app.StartPvp());
    // Both final strokes land in one frame: red's thumb came down first.
    app.Play({{5, kRed, kSword}, {5, kBlue, kSword}}, 5 + 16);
    ASSERT_EQ(app.GameOvers(), 1);
    EXPECT_EQ(app.Hub().Last("OnGameOver")->Args, "Red");
    EXPECT_EQ(app.Scores(), (std::vector<std::string>{"1 1", "1 0"}));
    EXPECT_EQ(app.CountSound("Duel_HitBody"), 2) << "both strokes landed";
    // Stopped mid-action: the sword pose and the flag stay.
    app.StepSeconds(1);
    EXPECT_EQ(app.PoseOf(kRed), "Sword");
    EXPECT_TRUE(app.RedButtons()->IsRedSword);
    // Blue's flag is stuck too: its button does nothing; a stroke forced through lands
    // on a decided match.
    ASSERT_TRUE(app.Press(kBlue, kShield));
    EXPECT_EQ(app.PoseOf(kBlue), "Sword");
    app.Gm()->OnBlueAttack.Raise(true);
    app.StepSeconds(0.5);
    EXPECT_EQ(app.GameOvers(), 1);
    EXPECT_EQ(app.Scores().size(), 2u);
    EXPECT_EQ(app.Gm()->ScoreRed, 1);
    testing::ExpectResultPanelThenHome(app, "RED WIN");
}

// The shared exit button and score line keep off both sides' buttons and fighters, on
// a tall and on a wide screen.
TEST(DuelMatch, TheShellKeepsOffTheButtons) {
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1080, 2340}, std::pair{1440, 1920}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        DuelApp app(1, w, h);
        ASSERT_TRUE(app.StartPvp());
        for (bool red : {kRed, kBlue}) {
            for (bool sword : {kSword, kShield}) {
                const engine::Rect button =
                    app.Find(DuelApp::ButtonPath(red, sword))->rectTransform()->WorldRect();
                for (const engine::Rect& shell : {app.ExitRect(), app.ScoreLineRect()})
                    EXPECT_FALSE(shell.Overlaps(button)) << DuelApp::ButtonPath(red, sword);
                // Whole on screen.
                const float top = 5, side = 5.0f * float(w) / float(h);
                EXPECT_LE(button.yMax(), top);
                EXPECT_GE(button.yMin(), -top);
                EXPECT_LE(button.xMax(), side);
                EXPECT_GE(button.xMin(), -side);
            }
            const std::string fighter = red ? "Duel/RedFighter" : "Duel/BlueFighter";
            for (const engine::Rect& shell : {app.ExitRect(), app.ScoreLineRect()})
                EXPECT_GT(DuelApp::Distance(shell, app.At(fighter)), 0.8f);
        }
    }
}

}  // namespace
}  // namespace games
