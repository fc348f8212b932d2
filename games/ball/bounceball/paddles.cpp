/*
 * Moves both paddles along their lines and narrows them as a point goes on. Blue builds on red's
 * behaviour and adds its own control: a finger with two players, otherwise a bot that steps toward
 * a ball in Update. The manager's turn events start and reset the narrowing.
 */
#include "games/ball/bounceball/paddles.h"

#include "framework/custom_event_manager.h"
#include "framework/touch_controller.h"
#include "games/ball/bounceball/balls.h"
#include "games/ball/bounceball/game_manager.h"
#include "games/common/paddle_bot.h"

namespace games {

using framework::GameConfig;

void BounceBall_Red::Start() {
    if (auto* gm = BounceBall_GameManager::Instance()) {
        subs_.Add(gm->OnNewTurn, this, &BounceBall_Red::OnNewTurn);
        subs_.Add(gm->OnEndTurn, this, &BounceBall_Red::OnEndTurn);
    }
    BindTouch();
}

void BounceBall_Red::BindTouch() {
    if (auto* touch = framework::TouchController::Instance())
        subs_.Add(touch->OnTouching_RedSide, this, &BounceBall_Red::MoveRed);
}

void BounceBall_Red::MoveRed(engine::Vector2 touch) {
    transform()->SetPosition({touch.x, -kLineY, 0});
}

void BounceBall_Red::OnNewTurn() {
    // Four separate timers, at 10, 20, 30 and 40 seconds, each take off kShrink once, so the width
    // goes from 1.81 to 1.41 and stays there.
    for (int i = 1; i <= 4; ++i) StartCoroutine(ShrinkAfter(10.0f * static_cast<float>(i)));
}

engine::Routine BounceBall_Red::ShrinkAfter(float seconds) {
    co_await engine::Wait(seconds);
    if (SelfSpriteRenderer) SelfSpriteRenderer->Size.x -= kShrink;
}

void BounceBall_Red::OnEndTurn() {
    // Without this, timers left from a short point would narrow the paddle too early in the next
    // one.
    StopAllCoroutines();
    if (SelfSpriteRenderer) SelfSpriteRenderer->Size = {kWidth, kHeight};
}

void BounceBall_Blue::Start() {
    // Red's Start also subscribes the narrowing and its reset, so both paddles keep the same
    // width.
    BounceBall_Red::Start();
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnStartCountdown, this, &BounceBall_Blue::OnStartCountdown);
    if (auto* gm = BounceBall_GameManager::Instance()) {
        subs_.Add(gm->OnNewTurn, this, &BounceBall_Blue::OnBlueNewTurn);
        subs_.Add(gm->OnEndTurn, this, &BounceBall_Blue::OnBlueEndTurn);
    }
}

void BounceBall_Blue::OnStartCountdown() {
    if (!GameConfig::IsPVPMode()) return;
    if (auto* touch = framework::TouchController::Instance())
        subs_.Add(touch->OnTouching_BlueSide, this, &BounceBall_Blue::MoveBlue);
}

void BounceBall_Blue::MoveBlue(engine::Vector2 touch) {
    transform()->SetPosition({touch.x, kLineY, 0});
}

void BounceBall_Blue::CheckTarget() {
    if (SpawnBall) HighestShownBallX(SpawnBall->BallList, TargerX);
}

void BounceBall_Blue::Update() {
    if (GameConfig::IsPVPMode() || !IsNewTurn) return;
    CheckTarget();
    MovePaddleToward(transform(), TargerX, BotSpeed.at(GameConfig::BotLevel()));
}

}  // namespace games
