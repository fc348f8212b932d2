#pragma once
// Test support: the table tennis scene opened as from the home list, started through
// its menu, and players who place their pads by finger in canvas units.
#include <string>

#include "engine/object.h"
#include "engine/scene.h"
#include "framework/game_config.h"
#include "framework/testing/game_test_app.h"
#include "games/ball/pingpong/ball.h"
#include "games/ball/pingpong/game_manager.h"
#include "games/ball/pingpong/pads.h"
#include "games/ball/pingpong/scene.h"

namespace games::testing {

class PingPongTable {
  public:
    static constexpr int kRedFinger = 1, kBlueFinger = 2;

    framework::testing::GameTestApp App;
    PingPong_GameManager* Manager = nullptr;
    PingPong_BallScripts* Ball = nullptr;
    PingPong_PlayerScripts* Red = nullptr;
    PingPong_BotScripts* Blue = nullptr;

    PingPongTable() {
        RegisterPingPongScene();
        App.OpenGame(kPingPongScene);
        Manager = PingPong_GameManager::Instance();
        Ball = engine::FindObjectOfType<PingPong_BallScripts>();
        Red = engine::FindObjectOfType<PingPong_PlayerScripts>();
        Blue = engine::FindObjectOfType<PingPong_BotScripts>();
    }

    // Two players, through the menu, until play starts.
    bool StartTwoPlayers() {
        if (!App.ClickButton("GameShell/MainMenu/PVPButton")) return false;
        return UntilPlay();
    }
    // Against the bot at a level, through the menu and the level choice.
    bool StartBot(framework::BotLevel level) {
        static const char* buttons[3] = {"EasyButton", "NormalButton", "HardButton"};
        const std::string popup = "GameShell/HardModeSelection/SelfPopup/";
        return App.ClickButton("GameShell/MainMenu/PVEButton") &&
               App.ClickButton(popup + buttons[static_cast<int>(level)]) &&
               App.ClickButton(popup + "PlayButton") && UntilPlay();
    }

    engine::Vector3 BallPos() const { return Ball->transform()->LocalPosition(); }
    bool RedServes() const { return BallPos().y < 0; }

    // A finger that puts the side's pad at a canvas point (red sits half a world unit
    // ahead of its finger, blue under it).
    engine::Vector2 FingerFor(bool red, engine::Vector2 canvas) const {
        float f = Red->Factor;
        return red ? engine::Vector2(canvas.x / f, canvas.y / f - 0.5f)
                   : engine::Vector2(canvas.x / f, canvas.y / f);
    }
    void Hold(bool red, engine::Vector2 canvas) {
        App.Touch(red ? kRedFinger : kBlueFinger).DownWorld(FingerFor(red, canvas));
    }
    void MoveTo(bool red, engine::Vector2 canvas) {
        App.Touch(red ? kRedFinger : kBlueFinger).MoveToWorld(FingerFor(red, canvas));
    }
    void Lift(bool red) { App.Touch(red ? kRedFinger : kBlueFinger).Up(); }

    // The resting ball is hit by the server's pad from `offset` (canvas units from the
    // ball, for red; mirrored lengthwise for blue), the pad coming straight along the
    // table's length so that its movement bends nothing: in one jump (a hard hit), or
    // `gently`, slower than a hard hit. The finger lifts at once.
    bool Serve(engine::Vector2 offset, bool gently = false) {
        bool red = RedServes();
        engine::Vector3 b = BallPos();
        float sign = red ? 1.0f : -1.0f;
        engine::Vector2 at{b.x + offset.x, b.y + sign * offset.y};
        // From out of reach, along the length of the table.
        float away = offset.y <= 0 ? -1.0f : 1.0f;
        engine::Vector2 from{at.x, b.y + sign * away * 300};
        int hits = App.CountSound("PingPongPad");
        Hold(red, from);
        App.Step(2);
        bool hit = false;
        if (gently) {
            // 20 units a frame: 1200 units a second.
            engine::Vector2 p = from, step = (at - from).Normalized() * 20;
            for (int i = 0; i < 40 && !hit; ++i) {
                p = (at - p).Magnitude() <= 20 ? at : p + step;
                MoveTo(red, p);
                App.Step();
                hit = App.CountSound("PingPongPad") > hits;
            }
        } else {
            MoveTo(red, at);
            hit = App.StepUntil([&] { return App.CountSound("PingPongPad") > hits; }, 1);
        }
        Lift(red);
        App.Step();
        return hit;
    }

    // Steps until the next point is scored; false when none comes in time.
    bool UntilPoint(double seconds = 8) {
        int scores = App.Hub().Count("OnSetScore");
        return App.StepUntil([&] { return App.Hub().Count("OnSetScore") > scores; }, seconds);
    }
    // Steps past the pads' block after a point.
    void AfterPoint() { App.StepSeconds(0.6); }

    std::string LastScore() {
        const auto* e = App.Hub().Last("OnSetScore");
        return e ? e->Args : "";
    }

  private:
    bool UntilPlay() {
        return App.StepUntil([&] { return App.Hub().Count("OnNewGame") > 0; }, 6) &&
               App.StepUntil([&] { return Red->Factor > 0 && Blue->Factor > 0; }, 1);
    }
};

}  // namespace games::testing
