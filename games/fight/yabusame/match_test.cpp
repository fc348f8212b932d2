// Whole Yabusame matches through the menu, and the score to WinScore.
#include <gtest/gtest.h>

#include "framework/custom_event_manager.h"
#include "games/fight/yabusame/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using engine::Vector3;
using framework::SideEnum;
using testing::YabusameApp;

bool HoofBeats(YabusameApp& app, const std::string& rider) {
    for (const auto& v : app.SoundsPlaying())
        if (v.Clip == "Yabusame_FootStep" && v.Source == rider) return true;
    return false;
}

TEST(YabusameMatch, TwoArchersShootUntilFiveArrowsStrike) {
    YabusameApp app(4);
    app.Step(2);
    // Before play they stand at their starting places and already aim at each other.
    Yabusame_Red* red = app.Red();
    Yabusame_Blue* blue = app.Blue();
    EXPECT_EQ(red->StartPos, Vector2(-1.95f, -2.7f));
    EXPECT_EQ(blue->StartPos, Vector2(1.95f, 2.7f));
    const Vector2 redToBlue{3.9f, 5.4f};
    EXPECT_NEAR(red->Angle, Vector2::Angle({0, 1}, -redToBlue), 0.01f);
    EXPECT_NEAR(blue->Angle, red->Angle, 0.01f);
    ASSERT_NE(red->WaitingArrow(), nullptr);
    ASSERT_NE(blue->WaitingArrow(), nullptr);
    EXPECT_FALSE(HoofBeats(app, "RedRider"));

    ASSERT_TRUE(app.StartPvp());
    EXPECT_TRUE(app.Find("BlueShootButton")->ActiveSelf());
    EXPECT_TRUE(red->IsStartGame && blue->IsStartGame);
    app.Step();
    EXPECT_TRUE(HoofBeats(app, "RedRider"));
    EXPECT_TRUE(HoofBeats(app, "BlueRider"));
    EXPECT_EQ(app.Hub().Count("OnSetScore"), 0) << "nothing on the score line before a point";
    // Both hold their buttons down: a shot whenever the button is ready and open.
    app.Touch(testing::RedShootFinger).DownWorld(testing::kRedShoot);
    app.Touch(testing::BlueShootFinger).DownWorld(testing::kBlueShoot);
    ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 300));
    const Yabusame_GameManager* gm = app.Gm();
    EXPECT_TRUE(gm->RedScore == 5 || gm->BlueScore == 5);
    EXPECT_EQ(app.Winner(), gm->RedScore == 5 ? "Red" : "Blue");
    EXPECT_EQ(app.Hub().Count("OnSetScore"), gm->RedScore + gm->BlueScore);
    EXPECT_EQ(app.CountSound("Yabusame_Hit"), gm->RedScore + gm->BlueScore);
    // The riders stay where they stopped, without hoof beats; the buttons refuse.
    const Vector3 at = red->transform()->Position();
    app.StepSeconds(0.4);
    EXPECT_EQ(red->transform()->Position(), at);
    EXPECT_FALSE(HoofBeats(app, "RedRider"));
    EXPECT_FALSE(HoofBeats(app, "BlueRider"));
    EXPECT_TRUE(app.Button(true)->IsGameOver);
    app.Touch(testing::RedShootFinger).Up();
    app.Touch(testing::BlueShootFinger).Up();
    ExpectResultPanelThenHome(app, testing::ResultText(app.Winner()));
}

TEST(YabusameMatch, TheScoreThatReachesWinScoreEndsItAndLaterPointsChangeNothing) {
    YabusameApp app;
    ASSERT_TRUE(app.StartPvp());
    Yabusame_GameManager* gm = app.Gm();
    gm->WinScore = 3;
    std::vector<std::string> order;
    gm->OnGameOver.Add(
        gm, [&](bool) { order.push_back(app.GameOvers() == 1 ? "game after hub" : "game first"); });
    gm->SetScore(1, 0);
    gm->SetScore(0, 1);
    gm->SetScore(1, 0);
    EXPECT_EQ(app.GameOvers(), 0);
    gm->SetScore(1, 0);
    EXPECT_EQ(app.GameOvers(), 1);
    EXPECT_EQ(app.Winner(), "Red");
    EXPECT_EQ(order, std::vector<std::string>{"game after hub"});
    EXPECT_TRUE(gm->IsGameOver);
    gm->SetScore(0, 1);
    EXPECT_EQ(gm->BlueScore, 1);
    EXPECT_EQ(app.Hub().Count("OnSetScore"), 4);
    EXPECT_EQ(app.Hub().Last("OnSetScore")->Args, "3 1");
    ExpectResultPanelThenHome(app, "RED WIN");
}

TEST(YabusameMatch, LeavingByTheExitButtonStopsTheRidersAndTheirHoofBeats) {
    YabusameApp app;
    ASSERT_TRUE(app.StartPvp());
    app.StepSeconds(0.5);
    ASSERT_TRUE(HoofBeats(app, "RedRider"));
    // What the riders do as the exit is heard (the scene goes at the end of that frame).
    bool beats = true, moving = true;
    auto* hub = framework::CustomEventManager::Instance();
    hub->OnExitGame.Add(app.Gm(), [&] {
        beats = HoofBeats(app, "RedRider") || HoofBeats(app, "BlueRider");
        moving = app.Red()->MoveTween.IsActive() || app.Blue()->MoveTween.IsActive();
    });
    ASSERT_TRUE(app.ClickButton("GameShell/ExitButton"));
    EXPECT_FALSE(beats);
    EXPECT_FALSE(moving);
}

// The shared exit button and score line keep off the controls (0.75 across their centre)
// and the actors' places.
TEST(YabusameMatch, TheShellKeepsOffTheControls) {
    YabusameApp app;
    ASSERT_TRUE(app.StartPvp());
    for (const engine::Rect& shell : {app.ExitRect(), app.ScoreLineRect()}) {
        for (const char* control : {"RedShootButton", "BlueShootButton"})
            EXPECT_GT(YabusameApp::Distance(shell, app.At(control)), 0.75f) << control;
        // Nor do they cover either track, end to end.
        for (float x : {-1.95f, 1.95f})
            for (float y = -3.3f; y <= 3.3f; y += 0.1f)
                EXPECT_GT(YabusameApp::Distance(shell, {x, y}), 0.31f) << x << " " << y;
    }
}

}  // namespace
}  // namespace games
