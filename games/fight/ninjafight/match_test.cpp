// Whole NinjaFight matches through the menu, as players play them, and the match's own
// rules: health from the countdown, one result, the hub's result before the game's end,
// the camera shaking around its resting place, the sticks and the walls.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera.h"
#include "engine/physics.h"
#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "framework/tutorial.h"
#include "games/fight/ninjafight/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using framework::SideEnum;
using testing::NinjaFightApp;
using State = NinjaFight_Red::NinjaFight_PlayerState;

// Red stands below blue with nothing between them and holds the aim stick up: a
// shuriken at once and then one every cooldown, ten hits, and red wins.
TEST(NinjaFightMatch, TwoPlayersTenHitsEndIt) {
    NinjaFightApp app;
    ASSERT_TRUE(app.StartPvp());
    EXPECT_TRUE(app.Find("BlueMoveJoystick")->ActiveSelf());
    EXPECT_TRUE(app.Find("BlueAttackJoystick")->ActiveSelf());
    // Health is on the score line from the countdown on.
    const auto* first = app.Hub().First("OnSetScore");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Args, "10 10");
    EXPECT_LT(first->Frame, app.Hub().First("OnNewGame")->Frame);

    auto* camera = engine::Camera::Main();
    const engine::Vector3 rest = camera->transform()->Position();
    int throws = 0;
    float last = app.Red()->AttackTimeCountDown;
    double firstThrow = -1, lastThrow = -1;
    float shaken = 0;
    app.Hold(NinjaFightApp::RedAimFinger, NinjaFightApp::kRedAim, {0, 1.2f});
    ASSERT_TRUE(app.StepUntil(
        [&] {
            const float now = app.Red()->AttackTimeCountDown;
            if (now > last) {
                ++throws;
                lastThrow = engine::Time::Now();
                if (firstThrow < 0) firstThrow = lastThrow;
            }
            last = now;
            shaken = std::max(shaken, engine::Vector3::Distance(camera->transform()->Position(), rest));
            return app.GameOvers() > 0;
        },
        12));
    app.StepSeconds(0.3);  // shurikens still in the air change nothing
    app.Lift(NinjaFightApp::RedAimFinger);

    EXPECT_EQ(app.Hub().Last("OnGameOver")->Args, "Red");
    const std::vector<std::string> expect{"10 10", "10 9", "10 8", "10 7", "10 6", "10 5",
                                          "10 4",  "10 3", "10 2", "10 1", "10 0"};
    EXPECT_EQ(app.Scores(), expect);
    // A throw every half second while the stick is held.
    EXPECT_GE(throws, 10);
    EXPECT_NEAR((lastThrow - firstThrow) / (throws - 1), 0.5, 1.5 / 60);
    EXPECT_EQ(app.Red()->PLAYER_STATE, State::Idle);
    EXPECT_EQ(app.Blue()->PLAYER_STATE, State::Dead);
    EXPECT_EQ(app.Blue()->SelfSpriteRendere->GetSprite(), app.Blue()->DeadSprite);
    EXPECT_EQ(app.Red()->SelfSpriteRendere->GetSprite(), app.Red()->MoveRedSpriteList[0]);
    EXPECT_EQ(app.CountSound("NinjaFight_HitNinja"), 10);
    // Every hit shook the camera, which is back where it rests.
    EXPECT_GT(shaken, 0.01f);
    EXPECT_EQ(camera->transform()->Position(), rest);
    testing::ExpectResultPanelThenHome(app, "RED WIN");
    EXPECT_TRUE(app.Analytics().Has("play_PVP_NinjaFight"));
}

class NinjaFightBotMatch : public ::testing::TestWithParam<BotLevel> {};

// Against the bot the blue sticks hide, touches on the blue half do nothing the bot
// uses, and a red player who only walks loses.
TEST_P(NinjaFightBotMatch, ARunningRedLosesToTheBot) {
    NinjaFightApp app(5);
    ASSERT_TRUE(app.StartBot(GetParam()));
    EXPECT_FALSE(app.Find("BlueMoveJoystick")->ActiveSelf());
    EXPECT_FALSE(app.Find("BlueAttackJoystick")->ActiveSelf());
    app.Hold(NinjaFightApp::BlueAimFinger, NinjaFightApp::kBlueAim, {0, -1});
    app.Hold(NinjaFightApp::BlueMoveFinger, NinjaFightApp::kBlueMove, {1, 0});
    const Vector2 dir = app.Blue()->MoveDir;
    app.Step(5);
    EXPECT_EQ(app.Blue()->MoveDir, dir) << "the sticks are not the bot's";
    app.Lift(NinjaFightApp::BlueAimFinger);
    app.Lift(NinjaFightApp::BlueMoveFinger);
    app.Hold(NinjaFightApp::RedMoveFinger, NinjaFightApp::kRedMove, {1, 0});
    ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 120));
    EXPECT_EQ(app.Hub().Last("OnGameOver")->Args, "Blue");
    EXPECT_EQ(app.Red()->PLAYER_STATE, State::Dead);
    EXPECT_EQ(app.Red()->SelfRigidbody->Velocity(), Vector2(0, 0));
    const Vector2 blueAt = app.At("Blue");
    app.StepSeconds(0.5);
    EXPECT_EQ(app.At("Blue"), blueAt) << "the bot stops at the end";
    app.Lift(NinjaFightApp::RedMoveFinger);
    testing::ExpectResultPanelThenHome(app, "BLUE WIN");
    EXPECT_TRUE(app.Analytics().Has("play_BOT_NinjaFight"));
}

INSTANTIATE_TEST_SUITE_P(NinjaFight, NinjaFightBotMatch,
                         ::testing::Values(BotLevel::Easy, BotLevel::Normal, BotLevel::Hard),
                         [](const auto& info) { return framework::ToString(info.param); });

// One hit at a time: the shake before the health, the hub's result before the game's
// own end, and nothing at all once a ninja is down.
TEST(NinjaFightMatch, HitsAfterTheDecidingOneChangeNothing) {
    NinjaFightApp app;
    ASSERT_TRUE(app.StartPvp());
    auto* gm = app.Gm();
    std::vector<std::string> order;
    gm->OnStartTouchingOpponent.Add(gm, [&] { order.push_back("shake"); });
    gm->OnEndGame.Add(gm, [&] { order.push_back("end"); });
    framework::CustomEventManager::Instance()->OnGameOver.Add(
        gm, [&](SideEnum s) { order.push_back("over " + framework::ToString(s)); });
    framework::CustomEventManager::Instance()->OnSetScore.Add(
        gm, [&](engine::Vector2Int v) { order.push_back(v.ToString()); });
    gm->OnHitOpponent(-1, SideEnum::None);  // no side: a shake and the same health
    gm->CurrentScore = {1, 4};
    gm->OnHitOpponent(-1, SideEnum::Blue);  // the deciding hit on red
    gm->OnHitOpponent(-1, SideEnum::Blue);  // a second shuriken in the same frame
    gm->OnHitOpponent(-1, SideEnum::Red);
    const std::vector<std::string> expect{"shake", "(10, 10)", "shake", "(0, 4)", "over Blue", "end"};
    EXPECT_EQ(order, expect);
    EXPECT_EQ(gm->CurrentScore, engine::Vector2Int(0, 4));
    EXPECT_EQ(app.GameOvers(), 1);
}

// A still finger gives no direction; the dot shows the drag up to the stick's reach in
// every direction.
TEST(NinjaFightMatch, SticksMeasureTheDragFromTheLanding) {
    NinjaFightApp app;
    ASSERT_TRUE(app.StartPvp());
    auto* stick = app.Find<NinjaFight_Joystick>("RedMoveJoystick");
    struct Case {
        Vector2 Drag;
        float Dot;
    };
    for (Case c : {Case{{0, 0}, 0}, Case{{0.2f, 0}, 0.2f}, Case{{0, 2}, 0.36f}, Case{{0, -2}, 0.36f},
                   Case{{-1.4f, 1.4f}, 0.36f}}) {
        app.Hold(NinjaFightApp::RedMoveFinger, NinjaFightApp::kRedMove, c.Drag);
        const engine::Vector3 dot = stick->JoystickDotTransform->LocalPosition();
        EXPECT_NEAR(Vector2(dot.x, dot.y).Magnitude(), c.Dot, 1e-3f) << c.Drag.ToString();
        const float length = stick->NormalizeJoyStickDragVector.Magnitude();
        EXPECT_NEAR(length, c.Dot > 0 ? 1 : 0, 1e-4f) << c.Drag.ToString();
        app.Step(3);
        EXPECT_EQ(app.Red()->PLAYER_STATE, c.Dot > 0 ? State::Moving : State::Idle);
        app.Lift(NinjaFightApp::RedMoveFinger);
        EXPECT_EQ(stick->NormalizeJoyStickDragVector, Vector2(0, 0));
    }
    // A still thumb on the aim stick throws nothing.
    const float count = app.Red()->AttackTimeCountDown;
    app.Hold(NinjaFightApp::RedAimFinger, NinjaFightApp::kRedAim, {0, 0});
    app.Step(20);
    EXPECT_LT(app.Red()->AttackTimeCountDown, count);
    EXPECT_EQ(app.CountSound("NinjaFight_Throw"), 0);
}

// The shared exit button and score line keep off the sticks (pads 0.65 across their
// centre), the rocks and the ninjas' start places.
TEST(NinjaFightMatch, TheShellKeepsOffTheSticksAndTheArena) {
    NinjaFightApp app;
    ASSERT_TRUE(app.StartPvp());
    for (const engine::Rect& shell : {app.ExitRect(), app.ScoreLineRect()}) {
        for (const char* stick : {"RedMoveJoystick", "RedAttackJoystick", "BlueMoveJoystick", "BlueAttackJoystick"})
            EXPECT_GT(NinjaFightApp::Distance(shell, app.At(stick)), 0.75f) << stick;
        for (auto* rock : engine::FindObjectsOfType<engine::CircleCollider2D>()) {
            if (rock->name().rfind("Rock_", 0) != 0) continue;
            const engine::Vector3 c = rock->transform()->Position();
            EXPECT_GT(NinjaFightApp::Distance(shell, {c.x, c.y}), rock->Radius());
        }
        for (const char* ninja : {"Red", "Blue"}) EXPECT_GT(NinjaFightApp::Distance(shell, app.At(ninja)), 0.5f);
    }
}

// The side walls stand half a unit outside the view whatever the screen's shape.
TEST(NinjaFightMatch, WallsFollowTheScreen) {
    engine::testing::TestOptions o;
    o.Width = 1080;
    o.Height = 2160;
    framework::testing::GameTestApp app(o);
    RegisterNinjaFightScene();
    app.OpenGame(kNinjaFightScene);
    EXPECT_NEAR(app.Find("NinjaFight_FitBorder/Border_Left")->transform()->Position().x, -3.0f, 1e-5f);
    EXPECT_NEAR(app.Find("NinjaFight_FitBorder/Border_Right")->transform()->Position().x, 3.0f, 1e-5f);
}

// The tutorial's ninja flips through its walking pictures every quarter second while
// its step plays; Next stops it, and opening again shows its first look.
TEST(NinjaFightMatch, TutorialNinjaWalksThroughItsPictures) {
    NinjaFightApp app;
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/TutorialButton"));
    auto* pictures = app.Find<NinjaFight_AnimTutorial>("NinjaFight_TutorialStage/TutorialNinja");
    ASSERT_NE(pictures, nullptr);
    ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnStartTutorialStep") > 0; }, 4));
    std::vector<engine::SpritePtr> shown;
    for (int i = 0; i < 60; ++i) {
        engine::SpritePtr now = pictures->SelfSpriteRenderer->GetSprite();
        if (shown.empty() || shown.back() != now) shown.push_back(now);
        app.Step();
    }
    // A second: the three pictures in turn, round again.
    ASSERT_GE(shown.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(shown[i], pictures->SpriteList[i % 3]) << i;
    ASSERT_TRUE(app.ClickButton("GameShell/TutorialPanel/SelfPopup/NextButton"));
    const engine::SpritePtr still = pictures->SelfSpriteRenderer->GetSprite();
    const int index = pictures->IndexSprite;
    app.StepSeconds(1);
    EXPECT_EQ(pictures->SelfSpriteRenderer->GetSprite(), still);
    ASSERT_TRUE(app.ClickButton("GameShell/TutorialPanel/SelfPopup/CloseButton"));
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/TutorialButton"));
    EXPECT_EQ(pictures->SelfSpriteRenderer->GetSprite(), pictures->BeforeSwapSprite);
    EXPECT_EQ(pictures->IndexSprite, index);
}

}  // namespace
}  // namespace games
