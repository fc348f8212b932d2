/*
 * Moves the two paddles along their fixed lines. Red's follows touches on its side; blue's follows
 * touches in a two-player match and otherwise chases a ball by itself in Update.
 */
#include "games/ball/blockbreaker/paddles.h"

#include "framework/custom_event_manager.h"
#include "framework/touch_controller.h"
#include "games/ball/blockbreaker/balls.h"
#include "games/ball/blockbreaker/game_manager.h"
#include "games/common/paddle_bot.h"

namespace games {

using framework::GameConfig;

void BlockBreaker_RedPlayer::Start() {
    if (auto* touch = framework::TouchController::Instance())
        subs_.Add(touch->OnTouching_RedSide, this, &BlockBreaker_RedPlayer::OnTouching);
}

// Only the finger's x counts, and the paddle jumps there at once: a touch at (-1.2, -1) puts it at
// (-1.2, -4.25).
void BlockBreaker_RedPlayer::OnTouching(engine::Vector2 touch) {
    transform()->SetPosition({touch.x, -kLineY, 0});
}

void BlockBreaker_BluePlayer::Start() {
    if (auto* hub = framework::Hub()) {
        subs_.Add(hub->OnStartCountdown, this, &BlockBreaker_BluePlayer::OnStartCountdown);
        subs_.Add(hub->OnNewGame, this, &BlockBreaker_BluePlayer::OnNewGame);
    }
    if (auto* gm = BlockBreaker_GameManager::Instance())
        subs_.Add(gm->OnEndGame, this, &BlockBreaker_BluePlayer::OnEndGame);
}

void BlockBreaker_BluePlayer::OnStartCountdown() {
    // The mode is read when the countdown starts, so against the bot blue's paddle never listens
    // for touches.
    if (!GameConfig::IsPVPMode()) return;
    if (auto* touch = framework::TouchController::Instance())
        subs_.Add(touch->OnTouching_BlueSide, this, &BlockBreaker_BluePlayer::OnTouching);
}

void BlockBreaker_BluePlayer::OnTouching(engine::Vector2 touch) {
    transform()->SetPosition({touch.x, BlockBreaker_RedPlayer::kLineY, 0});
}

void BlockBreaker_BluePlayer::Update() {
    if (GameConfig::IsPVPMode() || !IsNewTurn) return;
    // The highest ball on the table, of either colour.
    if (SpawnBall) HighestShownBallX(SpawnBall->BallList, TargerX);
    // The level sets the speed in units a second: at Normal's 5, twelve frames at 60 a second move
    // the paddle by 1.
    MovePaddleToward(transform(), TargerX, BotSpeed.at(GameConfig::BotLevel()));
}

}  // namespace games
