// Whole ShipBattle matches through the menu, as players play them, and the match's own
// rules: health from the start of play, the damage looks, one result with the game's
// end before the hub's, the wrap-around at the walls and the stop at the end.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "games/fight/shipbattle/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using framework::SideEnum;
using testing::ShipBattleApp;

// Red sails up under the blue ship, turns its side to it and fires five broadsides:
// each hit shows on the score line and on the blue ship, the fifth sinks it.
TEST(ShipBattleMatch, TwoPlayersBroadsideToBroadside) {
    ShipBattleApp app;
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/PVPButton"));
    ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnStartCountdown") > 0; }, 1));
    EXPECT_NEAR(std::fabs(app.Heading("BlueShip")), 180, 1e-3f) << "blue faces down";
    ASSERT_TRUE(app.WaitForPlay());
    EXPECT_TRUE(app.Find("BlueJoystick")->ActiveSelf());
    EXPECT_TRUE(app.Find("BlueFireButton")->ActiveSelf());
    // The score line shows both health values from the start of play.
    ASSERT_EQ(app.Scores(), std::vector<std::string>{"5 5"});
    EXPECT_EQ(app.Hub().First("OnSetScore")->Frame, app.Hub().First("OnNewGame")->Frame);

    app.Hold(ShipBattleApp::RedStickFinger, ShipBattleApp::kRedStick, {0, 1});
    EXPECT_NEAR(app.Heading("RedShip"), 0, 1e-3f);
    ASSERT_TRUE(app.StepUntil([&] { return app.At("RedShip").y > 1.45f; }, 3));
    app.Touch(ShipBattleApp::RedStickFinger).MoveToWorld(ShipBattleApp::kRedStick + Vector2(1, 0));
    app.Step();
    app.Lift(ShipBattleApp::RedStickFinger);
    // Released: it stops at once and keeps its heading (its left side to blue).
    const Vector2 stopped = app.At("RedShip");
    app.Step(5);
    EXPECT_EQ(app.At("RedShip"), stopped);
    EXPECT_NEAR(app.Heading("RedShip"), -90, 1e-3f);

    ShipBattle_Blue* blue = app.Blue();
    const auto whole = blue->SelfSpriteRenderer->GetSprite();
    std::vector<std::string> looks;
    for (int shot = 0; shot < 5 && app.GameOvers() == 0; ++shot) {
        app.Fire(ShipBattleApp::RedFireFinger, ShipBattleApp::kRedFire);
        app.StepSeconds(1);
        const auto sprite = blue->SelfSpriteRenderer->GetSprite();
        looks.push_back(sprite == whole ? "whole" : sprite == blue->ListSpriteShip[1] ? "damaged" : "wreck");
        looks.back() += std::to_string(blue->ListFire[0]->ActiveSelf() + blue->ListFire[1]->ActiveSelf());
    }
    EXPECT_EQ(looks, (std::vector<std::string>{"whole0", "damaged0", "wreck1", "wreck2", "wreck2"}));
    EXPECT_EQ(app.Scores(), (std::vector<std::string>{"5 5", "5 4", "5 3", "5 2", "5 1", "5 0"}));
    EXPECT_EQ(app.Hub().Last("OnGameOver")->Args, "Red");
    // One press: every gun of both ships sounds, one hit sound a hit.
    EXPECT_EQ(app.CountSound("ShipBattle_Fire"), 5 * 4);
    EXPECT_EQ(app.CountSound("ShipBattle_HitShip"), 5);
    // Both ships stop for good; red still turns with its stick.
    EXPECT_EQ(app.Red()->Speed, 0);
    EXPECT_EQ(blue->Speed, 0);
    testing::ExpectResultPanelThenHome(app, "RED WIN");
    EXPECT_TRUE(app.Analytics().Has("play_PVP_ShipBattle"));
}

// The game's end comes before the hub's result, the score line after it, and nothing
// at all after the deciding hit.
TEST(ShipBattleMatch, HitsAfterTheDecidingOneChangeNothing) {
    ShipBattleApp app;
    ASSERT_TRUE(app.StartPvp());
    auto* gm = app.Gm();
    std::vector<std::string> order;
    gm->OnEndGame.Add(gm, [&] { order.push_back("end"); });
    gm->OnSetHealth.Add(gm, [&] { order.push_back("health"); });
    auto* hub = framework::CustomEventManager::Instance();
    hub->OnGameOver.Add(gm, [&](SideEnum s) { order.push_back("over " + framework::ToString(s)); });
    hub->OnSetScore.Add(gm, [&](engine::Vector2Int v) { order.push_back(v.ToString()); });
    gm->InitScoreBlue = 1;
    gm->SetScore(SideEnum::Blue);
    gm->SetScore(SideEnum::Blue);  // a cannonball still in the air
    gm->SetScore(SideEnum::Red);
    EXPECT_EQ(order, (std::vector<std::string>{"health", "end", "over Red", "(5, 0)"}));
    EXPECT_EQ(gm->InitScoreRed, 5);
    EXPECT_EQ(gm->InitScoreBlue, 0);
    EXPECT_EQ(app.GameOvers(), 1);
}

// The damage looks by the health left: a start of 3 or less skips the looks above it.
TEST(ShipBattleMatch, DamageLooksByHealth) {
    struct Case {
        int Start;
        std::vector<std::string> Looks;  // after each hit but the last
    };
    for (const Case& c : {Case{4, {"damaged0", "wreck1", "wreck2"}}, Case{3, {"wreck1", "wreck2"}},
                          Case{2, {"wreck2"}}, Case{6, {"whole0", "whole0", "damaged0", "wreck1", "wreck2"}}}) {
        ShipBattleApp app;
        app.Gm()->InitScoreRed = c.Start;
        ASSERT_TRUE(app.StartPvp());
        ShipBattle_Red* red = app.Red();
        const auto whole = red->SelfSpriteRenderer->GetSprite();
        std::vector<std::string> looks;
        for (int hit = 1; hit < c.Start; ++hit) {
            app.Gm()->SetScore(SideEnum::Red);
            app.Step();
            const auto s = red->SelfSpriteRenderer->GetSprite();
            looks.push_back((s == whole ? "whole" : s == red->ListSpriteShip[1] ? "damaged" : "wreck") +
                            std::to_string(red->ListFire[0]->ActiveSelf() + red->ListFire[1]->ActiveSelf()));
        }
        EXPECT_EQ(looks, c.Looks) << "starting health " << c.Start;
        EXPECT_EQ(red->Health, 1);
    }
}

// A ship that touches a wall comes back at the opposite one: 0.2 inside across, 0.5 up
// and down, with its speed and heading; a corner moves it twice.
TEST(ShipBattleMatch, TheSeaWrapsAround) {
    struct Case {
        const char* Wall;
        Vector2 Drag;
        Vector2 From;  // where the ship is put first
    };
    for (const Case& c : {Case{"left", {-1, 0}, {-1.5f, -1}}, Case{"right", {1, 0}, {1.5f, -1}},
                          Case{"top", {0, 1}, {0.5f, 3.5f}}, Case{"bottom", {0, -1}, {0.5f, -3.5f}}}) {
        SCOPED_TRACE(c.Wall);
        ShipBattleApp app;
        ASSERT_TRUE(app.StartPvp());
        ShipBattle_Red* red = app.Red();
        red->SelfRigidbody->SetPosition(c.From);
        app.Hold(ShipBattleApp::RedStickFinger, ShipBattleApp::kRedStick, c.Drag);
        Vector2 before = app.At("RedShip"), after = before;
        ASSERT_TRUE(app.StepUntil(
            [&] {
                before = after;
                after = app.At("RedShip");
                return (after - before).Magnitude() > 1;
            },
            3));
        const float step = red->Speed / 60 * 2;  // what it sails in a frame or two
        if (c.Drag.x != 0) {
            EXPECT_NEAR(after.x, (c.Drag.x < 0 ? -0.2f : 0.2f) - before.x, step);
            EXPECT_NEAR(after.y, before.y, 1e-3f);
        } else {
            EXPECT_NEAR(after.y, (c.Drag.y > 0 ? 0.5f : -0.5f) - before.y, step);
            EXPECT_NEAR(after.x, before.x, 1e-3f);
        }
        const float heading = app.Heading("RedShip");
        app.Step(10);
        EXPECT_NEAR(red->SelfRigidbody->Velocity().Magnitude(), red->Speed, 1e-3f) << "sails on";
        EXPECT_EQ(app.Heading("RedShip"), heading);
        // It does not bounce back: well inside the sea, moving away from the far wall.
        EXPECT_LT(std::fabs(app.At("RedShip").x), 2.5f);
        EXPECT_LT(std::fabs(app.At("RedShip").y), 4.7f);
        app.Lift(ShipBattleApp::RedStickFinger);
    }
    // Into the bottom-left corner: both walls in one step, both moves.
    ShipBattleApp app;
    ASSERT_TRUE(app.StartPvp());
    ShipBattle_Red* red = app.Red();
    red->SelfRigidbody->SetPosition({-2.3f, -4.5f});
    app.Hold(ShipBattleApp::RedStickFinger, ShipBattleApp::kRedStick, {-1, -1});
    ASSERT_TRUE(app.StepUntil([&] { return app.At("RedShip").x > 0 && app.At("RedShip").y > 0; }, 1));
    EXPECT_GT(app.At("RedShip").x, 2);
    EXPECT_GT(app.At("RedShip").y, 3.5f);
}

// The shared exit button and score line keep off the joysticks (pads 0.65 across their
// centre), the fire buttons' squares and the ships' start places.
TEST(ShipBattleMatch, TheShellKeepsOffTheControls) {
    ShipBattleApp app;
    ASSERT_TRUE(app.StartPvp());
    for (const engine::Rect& shell : {app.ExitRect(), app.ScoreLineRect()}) {
        for (const char* stick : {"RedJoystick", "BlueJoystick"})
            EXPECT_GT(ShipBattleApp::Distance(shell, app.At(stick)), 0.75f) << stick;
        for (const char* name : {"RedFireButton", "BlueFireButton"}) {
            const float r = app.Find<ShipBattle_ButtonSkill>(name)->ButtonRadius;
            const Vector2 c = app.At(name);
            EXPECT_FALSE(shell.Overlaps(engine::Rect(c.x - r, c.y - r, 2 * r, 2 * r))) << name;
        }
        for (const char* ship : {"RedShip", "BlueShip"}) EXPECT_GT(ShipBattleApp::Distance(shell, app.At(ship)), 0.5f);
    }
}

class ShipBattleBotMatch : public ::testing::TestWithParam<BotLevel> {};

// Against the bot the blue controls hide, the blue ship faces down at the countdown and
// then turns with the bot; a red ship that never fires sinks.
TEST_P(ShipBattleBotMatch, ARedShipThatNeverFiresSinks) {
    ShipBattleApp app(3);
    ASSERT_TRUE(app.StartBot(GetParam()));
    EXPECT_FALSE(app.Find("BlueJoystick")->ActiveSelf());
    EXPECT_FALSE(app.Find("BlueFireButton")->ActiveSelf());
    // Touches on the blue half fire nothing and steer nothing.
    app.Hold(ShipBattleApp::BlueStickFinger, ShipBattleApp::kBlueStick, {1, 0});
    app.Fire(ShipBattleApp::BlueFireFinger, ShipBattleApp::kBlueFire);
    EXPECT_EQ(app.CountSound("ShipBattle_Fire"), 0);
    app.Lift(ShipBattleApp::BlueStickFinger);
    // Red sails slowly round in a square.
    const Vector2 ways[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    int leg = 0;
    app.Hold(ShipBattleApp::RedStickFinger, ShipBattleApp::kRedStick, ways[0]);
    ASSERT_TRUE(app.StepUntil(
        [&] {
            if (engine::Time::FrameCount() % 90 == 0)
                app.Touch(ShipBattleApp::RedStickFinger).MoveToWorld(ShipBattleApp::kRedStick + ways[++leg % 4]);
            return app.GameOvers() > 0;
        },
        900));
    app.Lift(ShipBattleApp::RedStickFinger);
    EXPECT_EQ(app.Hub().Last("OnGameOver")->Args, "Blue");
    EXPECT_EQ(app.Gm()->InitScoreRed, 0);
    // The bot stops with the match.
    const Vector2 at = app.At("BlueShip");
    app.StepSeconds(0.5);
    EXPECT_EQ(app.At("BlueShip"), at);
    testing::ExpectResultPanelThenHome(app, "BLUE WIN");
    EXPECT_TRUE(app.Analytics().Has("play_BOT_ShipBattle"));
}

INSTANTIATE_TEST_SUITE_P(ShipBattle, ShipBattleBotMatch,
                         ::testing::Values(BotLevel::Easy, BotLevel::Normal, BotLevel::Hard),
                         [](const auto& info) { return framework::ToString(info.param); });

}  // namespace
}  // namespace games
