/*
 * Turns one side's touches into a pad's position and velocity. A pad announces itself to the match
 * a frame after its start, and listens to touches only from a new game on.
 */
#include "games/ball/pingpongnew/pads.h"

#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "framework/touch_controller.h"
#include "games/ball/pingpongnew/game_manager.h"

namespace games {

using framework::GameConfig;
using framework::SideEnum;

void PingpongNew_Pad::Start() {
    StartCoroutine(SetUp());
}

engine::Routine PingpongNew_Pad::SetUp() {
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &PingpongNew_Pad::OnNewGame);
    // The ball hears the announcements from its own start on.
    co_await engine::NextFrame();
    if (auto* gm = PingpongNew_GameManager::Instance())
        (Side == SideEnum::Red ? gm->OnSetRedPad : gm->OnSetBluePad).Raise(this);
}

// The check for existing touch subscriptions keeps a repeated new game from adding them twice; a
// second drag call in the same frame would find LastPos already at the finger and measure zero.
void PingpongNew_Pad::OnNewGame() {
    IsGameStarted = true;
    auto* touch = framework::TouchController::Instance();
    // Blue's finger steers it in a two-player match only.
    if (!touch || (Side == SideEnum::Blue && !GameConfig::IsPVPMode()) || !touchSubs_.Empty())
        return;
    const bool red = Side == SideEnum::Red;
    touchSubs_.Add(red ? touch->OnStartTouching_RedSide : touch->OnStartTouching_BlueSide, this,
                   &PingpongNew_Pad::OnStartTouching);
    touchSubs_.Add(red ? touch->OnTouching_RedSide : touch->OnTouching_BlueSide, this,
                   &PingpongNew_Pad::OnDragging);
    touchSubs_.Add(red ? touch->OnStopTouching_RedSide : touch->OnStopTouching_BlueSide, this,
                   &PingpongNew_Pad::OnStopTouching);
}

void PingpongNew_Pad::MoveTo(engine::Vector2 touch) {
    transform()->SetLocalPosition({touch.x + Offset.x, touch.y + Offset.y, 0});
}

void PingpongNew_Pad::OnStartTouching(engine::Vector2 touch) {
    CurrentVelocity = {0, 0};
    MoveTo(touch);
    // The first drag then measures from this contact, not from where the last touch ended.
    LastPos = touch;
}

void PingpongNew_Pad::OnDragging(engine::Vector2 touch) {
    MoveTo(touch);
    // A finger moving 0.5 units in a 1/60 s frame gives 30 units a second; Offset plays no part.
    const float dt = engine::Time::DeltaTime();
    // A paused frame measures nothing rather than dividing by zero.
    if (dt > 0) CurrentVelocity = (touch - LastPos) / dt;
    LastPos = touch;
}

// The pad stays where it was left, but adds no swing.
void PingpongNew_Pad::OnStopTouching() {
    CurrentVelocity = {0, 0};
}

}  // namespace games
