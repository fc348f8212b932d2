// Road crossing: the move buttons as fingers press them: the square hit test on every
// frame of a touch, one finger in each quarter, the held finger's repeat, the wipe, the
// end of the match, the blue buttons against the bot, and the canvas kind's clicks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render.h"
#include "engine/scene.h"
#include "games/chase/crossyroad/test_field.h"
#include "games/common/action_button.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using testing::CrossyRoadField;

// The hops the buttons ask for, per side.
struct Moves {
    std::vector<int> Red, Blue;
    engine::Subscriptions Subs;
    explicit Moves(CrossyRoad_GameManager* gm) {
        Subs.Add(gm->OnRedMove, gm, [this](int d) { Red.push_back(d); });
        Subs.Add(gm->OnBlueMove, gm, [this](int d) { Blue.push_back(d); });
    }
};

// A finger that lands beside the square and slides in presses the button on its first
// frame inside; anywhere else on the half presses nothing. Each accepted press writes
// "ClickButton" and "1" to the log.
TEST(CrossyRoadButtons, AFingerSlidingIntoTheSquarePressesIt) {
    CrossyRoadField f;
    f.StopTraffic();
    ASSERT_TRUE(f.StartTwoPlayers());
    Moves moves(f.Manager);
    const Vector2 at = CrossyRoadField::ButtonAt(true, true);
    const float r = kCrossyRoadButtonRadius;
    f.App.Touch(1).DownWorld(at + Vector2(r + 0.3f, r + 0.05f));
    f.App.Step(3);
    f.App.Touch(1).MoveToWorld(at + Vector2(r + 0.02f, 0));  // still outside
    f.App.Step(2);
    EXPECT_TRUE(moves.Red.empty());
    f.App.Touch(1).MoveToWorld(at + Vector2(r - 0.02f, -r + 0.02f));  // a corner of the square
    f.App.Step();
    EXPECT_EQ(moves.Red, std::vector<int>{1});
    f.App.Touch(1).Up();
    f.App.Step();
    EXPECT_EQ(f.App.CountLog("ClickButton"), 1);
    EXPECT_EQ(f.App.CountLog("1"), 1);
    // Between the buttons, on the crosser, on the lanes: nothing.
    for (Vector2 p : {Vector2(0, -4.3f), Vector2(0, -3.24f), Vector2(1.35f, -2.5f)}) {
        f.App.Touch(1).DownWorld(p);
        f.App.Step(3);
        f.App.Touch(1).Up();
        f.App.Step();
    }
    EXPECT_EQ(moves.Red.size(), 1u);
}

// One finger in each quarter of a half: the back and forward buttons answer each their own.
TEST(CrossyRoadButtons, TwoFingersServeBothButtonsOfAHalf) {
    CrossyRoadField f;
    f.StopTraffic();
    ASSERT_TRUE(f.StartTwoPlayers());
    f.Put(f.Red, 0, -2.52f);
    f.Hop(true, true);  // off the start: the back button is free
    Moves moves(f.Manager);
    f.App.Touch(1).DownWorld(CrossyRoadField::ButtonAt(true, true));
    f.App.Touch(2).DownWorld(CrossyRoadField::ButtonAt(true, false));
    f.App.Step(2);
    // The left quarter is served first: the back button.
    EXPECT_EQ(moves.Red, (std::vector<int>{-1, 1}));
    f.App.Touch(1).Up();
    f.App.Touch(2).Up();
    f.App.Step();
}

// A held finger presses again each time the cooldown runs out; the wipe shows what is
// left of it: none of the circle just after a press, half of it half-way, all of it when
// ready. A cooldown of 0 leaves the button ready, its wipe whole.
TEST(CrossyRoadButtons, AHeldFingerRepeatsAfterEachCooldown) {
    CrossyRoadField f;
    f.StopTraffic();
    ASSERT_TRUE(f.StartTwoPlayers());
    CrossyRoad_ButtonBaseNew* forward = f.Button(true, true);
    EXPECT_EQ(forward->Renderer, forward->CooldownLayer);
    EXPECT_FLOAT_EQ(forward->MoveCooldown, 0.3f);
    f.Place(2, 0);  // a log waiting on the first river: four hops without a fall
    Moves moves(f.Manager);
    f.App.Touch(1).DownWorld(CrossyRoadField::ButtonAt(true, true));
    f.App.Step(2);
    ASSERT_EQ(moves.Red.size(), 1u);
    EXPECT_NEAR(forward->Renderer->material().GetFloat(kClipAngle), 360.0f / 18, 1e-3)
        << "a frame after";
    f.App.StepSeconds(0.15 - 1.0 / 60);
    EXPECT_NEAR(forward->Renderer->material().GetFloat(kClipAngle), 180, 1e-2);
    f.App.Step(66 - 11);  // 1.1 s held in all
    EXPECT_EQ(moves.Red.size(), 4u) << "at 0, 0.3, 0.6 and 0.9 s";
    EXPECT_FALSE(f.Red->IsDead);
    f.App.Touch(1).Up();
    f.App.StepSeconds(0.5);
    EXPECT_LT(forward->CooldownTimer, 0) << "it keeps falling while ready";
    EXPECT_FLOAT_EQ(forward->Renderer->material().GetFloat(kClipAngle), 360);

    forward->MoveCooldown = 0;
    moves.Red.clear();
    f.App.Touch(1).DownWorld(CrossyRoadField::ButtonAt(true, true));
    for (int i = 0; i < 4; ++i) {
        f.App.Step();
        const float wipe = forward->Renderer->material().GetFloat(kClipAngle);
        EXPECT_TRUE(std::isfinite(wipe));
        EXPECT_FLOAT_EQ(wipe, 360);
    }
    EXPECT_EQ(moves.Red.size(), 3u) << "ready in every frame of the touch";
    f.App.Touch(1).Up();
    f.App.Step();
}

// Once a side has won, no button asks for a hop, ready or not.
TEST(CrossyRoadButtons, NoHopsAfterTheMatchIsWon) {
    CrossyRoadField f;
    f.StopTraffic();
    ASSERT_TRUE(f.StartTwoPlayers());
    Moves moves(f.Manager);
    f.Manager->OnGameOver.Raise(true);
    for (bool red : {true, false}) {
        EXPECT_TRUE(f.Button(red, true)->IsGameOver);
        f.App.Touch(1).DownWorld(CrossyRoadField::ButtonAt(red, true));
        f.App.StepSeconds(0.5);
        f.App.Touch(1).Up();
        f.App.Step();
    }
    EXPECT_TRUE(moves.Red.empty());
    EXPECT_TRUE(moves.Blue.empty());
}

// Against the bot the blue buttons hide at the countdown and never hear a finger.
TEST(CrossyRoadButtons, BlueButtonsHideAgainstTheBot) {
    CrossyRoadField f;
    f.StopTraffic();
    ASSERT_TRUE(f.StartBot(BotLevel::Normal));
    Moves moves(f.Manager);
    for (bool forward : {true, false}) {
        EXPECT_FALSE(f.Button(false, forward)->gameObject()->ActiveSelf());
        EXPECT_FALSE(f.Button(false, forward)->IsBound());
        f.App.Touch(3).DownWorld(CrossyRoadField::ButtonAt(false, forward));
        f.App.StepSeconds(0.5);
        f.App.Touch(3).Up();
        f.App.Step();
    }
    EXPECT_TRUE(moves.Blue.empty());
    EXPECT_TRUE(f.Button(true, true)->gameObject()->ActiveSelf());
}

constexpr const char* kCanvasScene = "CrossyRoadCanvasButtons";

// The canvas kind: clicks count from the start of play, with the same blocks and
// cooldown; against the bot the button manager hides the blue ones.
TEST(CrossyRoadButtons, CanvasButtonsTakeClicksOnceTheGameStarts) {
    engine::SceneManager::Register(kCanvasScene,
                                   [] { BuildCrossyRoadScene({.CanvasButtons = true}); });
    for (bool pvp : {true, false}) {
        SCOPED_TRACE(pvp ? "two players" : "against the bot");
        CrossyRoadField f(kCanvasScene);
        f.StopTraffic();
        Moves moves(f.Manager);
        const std::string red = "CrossyRoadButtons/RedButtonUp",
                          back = "CrossyRoadButtons/RedButtonDown";
        auto* button = f.App.Find<CrossyRoad_RedButton>(red);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(f.App.ClickButton(red));
        EXPECT_TRUE(moves.Red.empty()) << "before play";
        ASSERT_TRUE(pvp ? f.StartTwoPlayers() : f.StartBot(BotLevel::Easy));
        ASSERT_TRUE(f.App.ClickButton(red));
        ASSERT_TRUE(f.App.ClickButton(red));  // within the cooldown
        EXPECT_EQ(moves.Red, std::vector<int>{1});
        f.App.StepSeconds(0.4);
        ASSERT_TRUE(f.App.ClickButton(back));
        EXPECT_EQ(moves.Red, (std::vector<int>{1, -1}));
        for (const char* b : {"CrossyRoadButtons/BlueButtonUp", "CrossyRoadButtons/BlueButtonDown"})
            EXPECT_EQ(f.App.Find(b)->ActiveSelf(), pvp) << b;
        if (pvp) {
            ASSERT_TRUE(f.App.ClickButton("CrossyRoadButtons/BlueButtonUp"));
            EXPECT_EQ(moves.Blue, std::vector<int>{-1});
        }
        f.Manager->OnGameOver.Raise(true);
        f.App.StepSeconds(0.4);
        ASSERT_TRUE(f.App.ClickButton(red));
        EXPECT_EQ(moves.Red.size(), 2u) << "after the match";
    }
}

}  // namespace
}  // namespace games
