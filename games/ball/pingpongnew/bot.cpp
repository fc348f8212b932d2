/*
 * Plays blue's side against a player by turning a red hit into a timed pad move and a chosen
 * return. SetBall links the bot to the ball and its pad; after that the work is driven by two
 * events, a new turn (for blue's serve) and a collision (for rallies). A rally shot is planned
 * once, at the moment red hits, and the results pass between the steps through members, so their
 * order matters. The hit itself is the ball's: it tests the distance to the pad and uses the
 * velocity the bot has given that pad.
 */
#include "games/ball/pingpongnew/bot.h"

#include <algorithm>
#include <cmath>

#include "engine/random.h"
#include "games/ball/pingpongnew/ball.h"
#include "games/ball/pingpongnew/game_manager.h"
#include "games/ball/pingpongnew/pads.h"

namespace games {

using engine::Ease;
using engine::Tween;
using engine::Vector2;
using engine::Vector3;
using framework::GameConfig;
using framework::SideEnum;

// The table size and fly time are copied once, so later changes to them on the ball don't reach
// the bot; speed limits and camera measures are read from the ball at each plan.
void PingpongNew_Bot::SetBall(PingpongNew_Ball* ball) {
    Ball = ball;
    PushPositionConfig = PositionConfig[GameConfig::BotLevel()];
    if (!ball) return;
    subs_.Add(ball->OnCollision, this, &PingpongNew_Bot::OnCollision);
    FlyUpTime = ball->GetFlyUpTime();
    TableHalfHeight = ball->GetTableHalfHeight();
    TableHalfWidth = ball->GetTableHalfWidth();
    Pad = GetComponent<PingpongNew_Pad>();
    if (auto* gm = PingpongNew_GameManager::Instance())
        subs_.Add(gm->OnNewTurn, this, &PingpongNew_Bot::OnNewTurn);
}

void PingpongNew_Bot::OnNewTurn(SideEnum server) {
    if (server != SideEnum::Blue || !Pad) return;
    // Through the ball waiting at blue's serving place, from behind it.
    transform()->SetLocalPosition({0, PadStartPositionY, 0});
    const float r = engine::Random::Range(-0.2f, 0.2f);
    CurrentMoveTween.Kill();
    CurrentMoveTween =
        Tween::LocalMove(transform(), {r, kServeY, 0}, kServeSeconds).SetEase(Ease::Linear);
    // A resting ball adds nothing to this. Blue's hit must go down the table, so the hit rule
    // replaces the 9 with -MinVelocityY, and the speed floor then raises the serve to MinVelocity;
    // r sets the slant.
    Pad->SetVelocityForBotPad({2 * r, 9});
}

void PingpongNew_Bot::OnCollision(SideEnum hitter) {
    if (!Ball || !Pad) return;
    if (hitter == SideEnum::Blue) {
        CurrentMoveTween.Kill();
        CurrentMoveTween =
            Tween::LocalMove(transform(), {0, PadStartPositionY, 0}, kHomeAfterHitSeconds);
        return;
    }
    // The ball raises this event after storing its new velocity, so the plan sees the flight red
    // has just started. The aim needs the meeting point, the velocity needs both, and the pad
    // target needs that velocity.
    CalculateBallTargetPos();
    CalculatePosOnOpponentSide();
    Pad->SetVelocityForBotPad(GetPadVelocityBeforeCollision());
    CalculatePadTarget();
    // The whole plan is the move under way, so a later plan, or the bot's own hit,
    // stops its swing and its way home.
    CurrentMoveTween.Kill();
    engine::Sequence plan = engine::Sequence::Create();
    plan.Append(Tween::LocalMove(transform(), {PadPosStep_1.x, PadPosStep_1.y, 0},
                                 std::max(0.0f, PadMoveTimeStep_1)))
        .Append(
            Tween::LocalMove(transform(), {BallTargetPos.x, BallTargetPos.y, 0}, PadMoveTimeStep_2)
                .SetEase(Ease::Linear))
        .Append(Tween::LocalMove(transform(), {0, PadStartPositionY, 0}, kHomeAfterPlanSeconds));
    plan.SetTarget(gameObject());
    CurrentMoveTween = plan;
}

void PingpongNew_Bot::CalculateBallTargetPos() {
    const Vector2 p = Ball->Position();
    const float vx = Ball->FlyVelocity.x, vy = Ball->FlyVelocity.y;
    const float cw = Ball->CameraWidth, ch = Ball->CameraHeight;
    // A nearly straight ball gets 10 seconds, in effect never reaching the side, which also avoids
    // dividing by almost zero.
    const float toSide = std::fabs(vx) < 0.1f ? 10.0f : ((vx >= 0 ? cw : -cw) - p.x) / vx;
    const float toHome = (PadStartPositionY - p.y) / vy;
    const float t = std::min(toSide, toHome);
    // With FlyUpTime 0.5 the bounce comes at 1 second: t = 1.5 gives a meeting at 1.15, t = 0.8
    // one at 0.64.
    const float bounce = 2 * FlyUpTime;
    // Met after its bounce, or short of the line it would cross first.
    BallFlyTimeToTarget = bounce > t ? 0.8f * t : bounce + 0.3f * (t - bounce);
    BallTargetPos = {p.x + vx * BallFlyTimeToTarget,
                     std::clamp(p.y + vy * BallFlyTimeToTarget, 0.4f * ch, ch - 0.8f)};
}

// The weights are tenths of the draw, and what they leave over is a deliberate miss. With 5, 3 and
// 1, n = 8 goes to the middle and n = 9 misses; an empty list misses every time.
void PingpongNew_Bot::CalculatePosOnOpponentSide() {
    const int n = engine::Random::Range(0, 10);
    const int w0 = PushPositionConfig.size() > 0 ? PushPositionConfig[0] : 0;
    const int w1 = PushPositionConfig.size() > 1 ? PushPositionConfig[1] : 0;
    const int w2 = PushPositionConfig.size() > 2 ? PushPositionConfig[2] : 0;
    if (n < w0)
        HitPosOnRedSide = CalculatePos_FarCorner();
    else if (n - w0 < w1)
        HitPosOnRedSide = CalculatePos_NearCorner();
    else if (n - w0 - w1 < w2)
        HitPosOnRedSide = CalculatePos_Middle();
    else
        HitPosOnRedSide = CalculateForMissing();
}

Vector2 PingpongNew_Bot::CalculatePos_FarCorner() {
    // The corner on the side the ball travels to.
    const float x = (Ball->FlyVelocity.x >= 0 ? TableHalfWidth : -TableHalfWidth) *
                    engine::Random::Range(0.5f, 0.9f);
    const float y = -TableHalfHeight * engine::Random::Range(0.5f, 0.9f);
    return {x, y};
}

Vector2 PingpongNew_Bot::CalculatePos_NearCorner() {
    // The signs are the reverse of the far corner's, so this sends the ball back toward the side
    // it came from.
    const float x = (Ball->FlyVelocity.x >= 0 ? -TableHalfWidth : TableHalfWidth) *
                    engine::Random::Range(0.5f, 0.9f);
    const float y = -TableHalfHeight * engine::Random::Range(0.5f, 0.9f);
    return {x, y};
}

Vector2 PingpongNew_Bot::CalculatePos_Middle() {
    const float x = TableHalfWidth * engine::Random::Range(-0.5f, 0.5f);
    const float y = -TableHalfHeight * engine::Random::Range(0.3f, 0.9f);
    return {x, y};
}

Vector2 PingpongNew_Bot::CalculateForMissing() {
    // Beside the table: red has the point.
    const float factor = engine::Random::Range(1.1f, 1.35f);
    const int k = engine::Random::Range(0, 2);
    const float x = (k - 0.5f > 0 ? 1.0f : -1.0f) * TableHalfWidth * factor;
    const float y = -TableHalfHeight * engine::Random::Range(0.6f, 1.2f);
    return {x, y};
}

Vector2 PingpongNew_Bot::GetPadVelocityBeforeCollision() {
    const Vector2 d = HitPosOnRedSide - BallTargetPos;
    // With FlyUpTime 0.5 and a half-length of 5.5 the limits are 6.6 and 8.8, so an aim 9.9 units
    // away lands 1.1 short, on the same line.
    const float length = d.Magnitude();
    // The speed that lands it there after 2 x FlyUpTime, within the ball's limits.
    const float s = std::clamp(length / FlyUpTime * 0.5f, Ball->MinVelocity, Ball->MaxVelocity);
    const Vector2 u = length > 0 ? d * (s / length) : Vector2(0, -s);
    // The ball's hit rule turns this back into u.
    return {u.x - Ball->FlyVelocity.x, u.y + Ball->FlyVelocity.y};
}

void PingpongNew_Bot::CalculatePadTarget() {
    PadMoveTimeStep_2 = kSwingSeconds;
    const float cw = Ball->CameraWidth, ch = Ball->CameraHeight;
    // Behind the meeting point by a fifth of a second of the swing the ball will read.
    Vector2 p = BallTargetPos - (Pad ? Pad->CurrentVelocity : Vector2()) * kSwingSeconds;
    p.x = std::clamp(p.x, -cw, cw);
    p.y = std::clamp(p.y, 0.4f * ch, ch - 0.8f);
    // Too short a run-up is moved back: 4.6 becomes 6, while 5.2 stays. Coming after the clamp,
    // the 6 holds whatever the camera height.
    if (p.y < 5) p.y = 6;
    PadPosStep_1 = p;
    // Negative when the ball arrives sooner than a full swing; OnCollision then uses 0 and the
    // swing starts after an immediate first step.
    PadMoveTimeStep_1 = BallFlyTimeToTarget - kSwingSeconds;
}

}  // namespace games
