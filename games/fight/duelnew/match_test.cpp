// Whole DuelNew matches through the menu: the handshake before play, the lives on the
// score line, hits that freeze both swordsmen, rounds that start again half a second
// later, and the last life that ends the match.
#include <gtest/gtest.h>

#include "engine/time.h"
#include "games/fight/duelnew/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using engine::Vector3;
using testing::DuelNewApp;

TEST(DuelNewMatch, FiveHitsOnRedAndBlueWins) {
    DuelNewApp app;
    app.Step(2);
    // Before any countdown the swordsmen have found their controls and each other.
    DuelNew_Player* red = app.Player(true);
    DuelNew_Player* blue = app.Player(false);
    EXPECT_TRUE(red->IsAlive && blue->IsAlive);
    EXPECT_EQ(red->Joystick, app.Stick(true));
    EXPECT_EQ(red->AttackButton, app.Button(true));
    EXPECT_EQ(blue->Joystick, app.Stick(false));
    EXPECT_EQ(red->Opponent, blue->transform());
    EXPECT_EQ(blue->Opponent, red->transform());
    EXPECT_FLOAT_EQ(red->SqrHitDistance, red->HitDistance * red->HitDistance);
    EXPECT_EQ(red->transform()->LocalPosition(), Vector3(0, -3, -2));
    EXPECT_EQ(blue->transform()->LocalPosition(), Vector3(0, 3, -2));

    ASSERT_TRUE(app.StartPvp());
    EXPECT_TRUE(app.Find("BlueJoystick")->ActiveSelf());
    // The lives come on the score line with the countdown, before play.
    ASSERT_EQ(app.Hub().Count("OnSetScore"), 1);
    EXPECT_EQ(app.Hub().Last("OnSetScore")->Args, "5 5");
    EXPECT_LT(app.Hub().Last("OnSetScore")->GameTime, app.Hub().Last("OnNewGame")->GameTime);
    std::vector<std::string> scores;
    for (int hit = 1; hit <= 5; ++hit) {
        // Blue walks down at red, stops close, and swings.
        app.Hold(testing::BlueStick, testing::kDuelBlueStick, {0, -0.5f});
        EXPECT_EQ(blue->FaceDirection, Vector2(0, -1));
        ASSERT_TRUE(app.StepUntil([&] { return app.Apart() < 1.1f; }, 4)) << hit;
        app.Lift(testing::BlueStick);
        EXPECT_FALSE(blue->IsMoving);
        app.Tap(testing::BlueButton, testing::kDuelBlueButton);
        scores.push_back(app.Hub().Last("OnSetScore")->Args);
        EXPECT_FALSE(red->IsAlive) << hit;
        EXPECT_FALSE(blue->IsAlive) << hit;
        EXPECT_EQ(red->BodySpriteRenderer->GetSprite(), red->DeadSprite) << hit;
        EXPECT_NE(blue->BodySpriteRenderer->GetSprite(), blue->DeadSprite) << hit;
        if (hit < 5) {
            // Half a second later both stand at their places, facing each other.
            ASSERT_TRUE(app.StepUntil([&] { return red->IsAlive; }, 0.6)) << hit;
            EXPECT_EQ(red->transform()->LocalPosition(), Vector3(0, -3, -2));
            EXPECT_EQ(blue->transform()->LocalPosition(), Vector3(0, 3, -2));
            EXPECT_FLOAT_EQ(blue->transform()->LocalEulerAngles().z, 180);
            EXPECT_EQ(blue->FaceDirection, Vector2(0, -1));
            EXPECT_EQ(red->BodySpriteRenderer->GetSprite(), red->StandSprite);
            app.StepSeconds(1.5);  // the button recharges
        }
    }
    EXPECT_EQ(scores, (std::vector<std::string>{"4 5", "3 5", "2 5", "1 5", "0 5"}));
    EXPECT_EQ(app.Winner(), "Blue");
    // No round follows the last hit: they stay frozen where they stood.
    const Vector3 at = blue->transform()->LocalPosition();
    app.StepSeconds(0.45);
    EXPECT_FALSE(red->IsAlive);
    EXPECT_EQ(blue->transform()->LocalPosition(), at);
    EXPECT_EQ(app.CountSound("DuelNew_Hit"), 5);
    ExpectResultPanelThenHome(app, "BLUE WIN");
}

TEST(DuelNewMatch, TheNextRoundComesInRealTimeEvenWithTheClockStopped) {
    DuelNewApp app;
    ASSERT_TRUE(app.StartPvp());
    app.Hold(testing::RedStick, testing::kDuelRedStick, {0, 0.5f});
    ASSERT_TRUE(app.StepUntil([&] { return app.Apart() < 1.1f; }, 4));
    app.Lift(testing::RedStick);
    app.Tap(testing::RedButton, testing::kDuelRedButton);
    ASSERT_FALSE(app.Player(true)->IsAlive);
    EXPECT_EQ(app.Hub().Last("OnSetScore")->Args, "5 4");
    engine::Time::SetTimeScale(0);
    app.StepSeconds(0.55);
    const bool back = app.Player(true)->IsAlive;
    engine::Time::SetTimeScale(1);
    EXPECT_TRUE(back);
}

// The shared exit button and score line keep off the controls (0.75 across their centre)
// and the actors' places.
TEST(DuelNewMatch, TheShellKeepsOffTheControls) {
    DuelNewApp app;
    ASSERT_TRUE(app.StartPvp());
    for (const engine::Rect& shell : {app.ExitRect(), app.ScoreLineRect()}) {
        for (const char* control :
             {"RedJoystick", "BlueJoystick", "RedAttackButton", "BlueAttackButton"})
            EXPECT_GT(DuelNewApp::Distance(shell, app.At(control)), 0.75f) << control;
        EXPECT_GT(DuelNewApp::Distance(shell, app.At("Players/Red")), 0.5f) << "Players/Red";
        EXPECT_GT(DuelNewApp::Distance(shell, app.At("Players/Blue")), 0.5f) << "Players/Blue";
    }
}

}  // namespace
}  // namespace games
